/*
 * Runs tasks on the scheduler and the thread pool, and a command through the process launcher, and
 * checks where the work happened and what was left undone. Tasks report through a Trace or
 * semaphores.
 */
#include "support/outside.h"
#include "support/testing.h"

#include "widgets/asyncscheduler.h"
#include "widgets/processlauncher.h"
#include "widgets/threadpool.h"

#include <QPointer>
#include <QSemaphore>
#include <QThread>

#include <array>

namespace {

struct Trace
{
    // Stays null until run() has been called.
    QThread *worker = nullptr;
    QThread *completer = nullptr;
};

class TracedTask : public zullite::KAsyncTask
{
public:
    explicit TracedTask(Trace &trace)
        : m_trace(trace)
    {
    }

    void run() override { m_trace.worker = QThread::currentThread(); }
    void complete() override { m_trace.completer = QThread::currentThread(); }

private:
    // A reference, because the scheduler deletes the task before the test reads the trace.
    Trace &m_trace;
};

// Signals that it has started, then holds its thread until the gate opens.
struct BlockedTask : zullite::KRunnable
{
    void run() override
    {
        started.release();
        gate.acquire();
    }

    QSemaphore started;
    QSemaphore gate;
};

} // namespace

TEST(AsyncScheduler, WorksElsewhereCompletesHereAndDeletesTheTask)
{
    Trace trace;
    zullite::KAsyncScheduler scheduler;
    // Turns null when the task is deleted.
    const QPointer<TracedTask> task = new TracedTask(trace);

    scheduler.runTask(task);

    ASSERT_TRUE(test::waitUntil([&] { return !task; }));
    EXPECT_THAT(trace.worker, testing::AllOf(testing::NotNull(), testing::Ne(QThread::currentThread())));
    EXPECT_EQ(trace.completer, QThread::currentThread());
}

TEST(AsyncScheduler, CompletesNothingAfterItsEnd)
{
    Trace trace;
    const QPointer<TracedTask> task = new TracedTask(trace);

    // The scheduler is a temporary and ends with this statement, before the event loop can deliver
    // a completion.
    zullite::KAsyncScheduler().runTask(task);
    test::settle();

    EXPECT_FALSE(task);
    EXPECT_FALSE(trace.completer);
}

TEST(ThreadPool, TakesBackOnlyWhatHasNotStarted)
{
    zullite::KThreadPool *pool = zullite::KThreadPool::globalInstance();
    // Each started task blocks a thread, so with fewer than 64 threads the last one stays queued.
    std::array<BlockedTask, 64> tasks;
    for (BlockedTask &task : tasks)
        pool->start(&task);
    tasks.front().started.acquire();

    EXPECT_FALSE(pool->deleteTask(&tasks.front()));
    EXPECT_TRUE(pool->deleteTask(&tasks.back()));

    for (BlockedTask &task : tasks)
        task.gate.release();
    // The tasks live on the stack, so the pool must be done before they go.
    pool->waitForDone();
    EXPECT_EQ(tasks.back().started.available(), 0);
}

TEST(ProcessLauncher, PassesItsArgumentsAsAList)
{
    KProcessLauncher("/open \"a b\" x&y=$(z)", "tool", true).run();

    ASSERT_EQ(test::launches().size(), 1);
    // The quotes group a b into one argument, and the shell characters arrive unchanged.
    EXPECT_EQ(test::launches().first().arguments, (QStringList{"/open", "a b", "x&y=$(z)"}));
}
