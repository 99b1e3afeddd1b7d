/*
 * Keeps at most one running and one waiting task for each path root. addTask() queues a task and
 * startNextTask() hands it to the pool; the task's signal comes back through the event loop to
 * slots_fileInfoFinished(), which reports the result and starts the one that waits. Each task is
 * owned by one of the two maps until the manager deletes it. The maps have no lock, so tasks must
 * be added and stopped on the manager's own thread.
 */
#include "core/filetaskmgr.h"

#include <QPointer>
#include <QRegularExpression>

#include <memory>
#include <utility>

namespace {

constexpr std::size_t kQueueLimit = 1;

} // namespace

KNuboDlgFileTaskMgr::KNuboDlgFileTaskMgr(QObject *parent)
    : QObject(parent)
{
}

KNuboDlgFileTaskMgr::~KNuboDlgFileTaskMgr()
{
    stopAllTasks();
}

PathRoot KNuboDlgFileTaskMgr::getPathRoot(const QString &path)
{
    // The first match wins, so the order matters: the share pattern would also take "\\?\C:\a" and
    // read "?" as the server and "C:" as the share. As it is, "C:\a" and "\\?\C:\a" both give the
    // root "C:" and share one queue.
    static const std::pair<QRegularExpression, PathRoot::Kind> patterns[] = {
        {QRegularExpression(R"(^([A-Za-z]:)\\)"), PathRoot::Kind::Drive},
        {QRegularExpression(R"(^\\\\\?\\([A-Za-z]:))"), PathRoot::Kind::LongPathDrive},
        {QRegularExpression(R"(^(\\\\[^\\]+\\[^\\]+\\))"), PathRoot::Kind::NetworkShare},
        {QRegularExpression("^(/)"), PathRoot::Kind::Drive},
    };
    for (const auto &[pattern, kind] : patterns) {
        if (const QRegularExpressionMatch match = pattern.match(path); match.hasMatch())
            return {kind, match.captured(1)};
    }
    // Paths of no known form, such as relative ones, all get this same root and therefore wait for
    // each other.
    return {PathRoot::Kind::Unrecognised, QStringLiteral("unknow")};
}

bool KNuboDlgFileTaskMgr::isKnownPathRoot(const QString &path)
{
    return getPathRoot(path).kind != PathRoot::Kind::Unrecognised;
}

QVariantMap KNuboDlgFileTaskMgr::runFileInfoTaskInDocDelegate(const QString &path, const QVariantMap &parameters)
{
    return KNuboDlgFileInfoTaskInDocDelegate(path, parameters).getFileInfo();
}

int KNuboDlgFileTaskMgr::addTask(const QString &path, const QVariantMap &parameters)
{
    if (!m_enabled)
        return kNoTask;

    const QString root = getPathRoot(path).root;
    auto &queue = m_queuedTasks[root];
    if (queue.size() >= kQueueLimit) {
        // A waiting task has not been given to the pool yet, so it can be deleted without waiting
        // for it.
        delete queue.back();
        queue.pop_back();
    }
    auto *task = new KNuboDlgFileInfoTaskInDocDelegate(path, parameters);
    queue.push_front(task);
    startNextTask(root);
    // The task may be running on a pool thread by now, but it still exists: the manager deletes a
    // finished one in a slot that is called later, from the event loop.
    return task->taskId();
}

void KNuboDlgFileTaskMgr::startNextTask(const QString &root)
{
    zullite::KThreadPool *pool = zullite::KThreadPool::globalInstance();
    // While the root is busy the new task stays in its queue, and slots_fileInfoFinished() comes
    // back here for it.
    if (!m_enabled || !pool || m_runningTasks.contains(root))
        return;
    auto &queue = m_queuedTasks[root];
    if (queue.empty())
        return;

    KNuboDlgFileInfoTask *task = queue.front();
    queue.pop_front();
    // The signal is emitted on a pool thread. The queued connection moves the slot to the
    // manager's thread; a direct call would change the maps from two threads at once.
    connect(task, &KNuboDlgFileInfoTask::sig_finished, this, &KNuboDlgFileTaskMgr::slots_fileInfoFinished,
            Qt::QueuedConnection);
    m_runningTasks.insert(root, task);
    task->markRunning();
    pool->start(task);
}

void KNuboDlgFileTaskMgr::slots_fileInfoFinished(int taskId, const QVariantMap &result, const QVariantMap &parameters)
{
    if (!m_enabled)
        return;
    // The root is worked out again from the path in the result, so getFileInfo() must return the
    // path exactly as the task received it.
    const QString root = getPathRoot(result.value(FileInfoKey::kFilePath).toString()).root;
    const KNuboDlgFileInfoTask *running = m_runningTasks.value(root);
    if (!running || running->taskId() != taskId)
        return;

    // Ownership moves out of the map, which frees the root for the next task. This one is deleted
    // when the function ends, after the wait at its bottom.
    const std::unique_ptr<KNuboDlgFileInfoTask> task(m_runningTasks.take(root));
    task->disconnect(this);

    // A receiver of the signal may delete the manager. From here on members are touched only if it
    // still exists, and the final wait needs nothing but the local task.
    const QPointer self(this);
    emit sig_fileInfoFinished(taskId, result, parameters);
    if (self)
        startNextTask(root);

    // The task reported from inside its run, which it may not have left yet.
    task->waitForFinished();
}

void KNuboDlgFileTaskMgr::stopAllTasks()
{
    m_enabled = false;
    zullite::KThreadPool *pool = zullite::KThreadPool::globalInstance();
    if (!pool)
        return;

    for (KNuboDlgFileInfoTask *task : std::exchange(m_runningTasks, {})) {
        // The wait is skipped when deleteTask() answers true: a task that never runs keeps the
        // mark from markRunning(), and waitForFinished() would block for good.
        if (!pool->deleteTask(task))
            task->waitForFinished();
        delete task;
    }
    for (const auto &queue : std::exchange(m_queuedTasks, {}))
        qDeleteAll(queue);
}
