#include "widgets/threadpool.h"

#include <QCoreApplication>

namespace zullite {

namespace {
// The threads wait on drives, so their number does not follow the processor's cores.
constexpr int kThreadCount = 8;
} // namespace

KThreadPool::KThreadPool()
{
    m_pool.setMaxThreadCount(kThreadCount);
    qAddPostRoutine([] { globalInstance()->waitForDone(); });
}

KThreadPool *KThreadPool::globalInstance()
{
    static auto *const pool = new KThreadPool;
    return pool;
}

void KThreadPool::start(KRunnable *task)
{
    m_pool.start(task);
}

bool KThreadPool::deleteTask(KRunnable *task)
{
    return m_pool.tryTake(task);
}

void KThreadPool::waitForDone()
{
    m_pool.waitForDone();
}

} // namespace zullite
