/*
 * Gathers facts about a file and reports them by signal, inside a handshake that tells the owner
 * when the task may be deleted. run() calls doTask(), which emits the signal, and only then clears
 * the running mark. A receiver can thus hold the result while the pool thread is still inside the
 * task, and has to call waitForFinished() before deleting it.
 */
#include "core/filetasks.h"

#include "shell/backupcenterhelper.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

// Atomic, so that tasks created on different threads get different ids; the first is 1.
std::atomic<int> s_lastTaskId = 0;

} // namespace

KNuboDlgTaskBase::KNuboDlgTaskBase()
    : m_taskId(++s_lastTaskId)
{
}

void KNuboDlgTaskBase::waitForFinished()
{
    std::unique_lock lock(m_mutex);
    // The condition is tested before sleeping, so a task that was never marked as running, or has
    // already ended, returns at once.
    m_finished.wait(lock, [this] { return !m_running; });
}

void KNuboDlgTaskBase::run()
{
    doTask();

    // The waiter deletes the task as soon as it has the mutex, so it is woken while that is still held.
    const std::lock_guard lock(m_mutex);
    m_running = false;
    m_finished.notify_one();
}

KNuboDlgFileInfoTask::KNuboDlgFileInfoTask(const QString &filePath, const QVariantMap &parameters)
    : m_parameters(parameters)
    , m_filePath(filePath)
{
}

QVariantMap KNuboDlgFileInfoTask::getFileInfo() const
{
    // All five entries are present even when the path does not exist; the size is then 0 and the
    // date invalid.
    const QFileInfo info(m_filePath);
    return {
        {FileInfoKey::kFilePath, m_filePath},
        {FileInfoKey::kIsDir, info.isDir()},
        {FileInfoKey::kExists, info.exists()},
        {FileInfoKey::kSize, info.size()},
        {FileInfoKey::kLastModified, info.lastModified()},
    };
}

void KNuboDlgFileInfoTask::doTask()
{
    // getFileInfo() is virtual, so a derived task adds its facts without a doTask() of its own.
    emit sig_finished(taskId(), getFileInfo(), m_parameters);
}

QVariantMap KNuboDlgFileInfoTaskInDocDelegate::getFileInfo() const
{
    QVariantMap result = KNuboDlgFileInfoTask::getFileInfo();
    result[FileInfoKey::kIsBackup] = KBackupCenterHelper::isBackupFileName(m_filePath);
    // A missing size entry means that no backup path was given, whereas 0 can also stand for a
    // backup file that does not exist.
    if (m_parameters.contains(FileInfoKey::kBackupFullName)) {
        const QFileInfo backup(m_parameters.value(FileInfoKey::kBackupFullName).toString());
        result[FileInfoKey::kBackupFullNameSize] = backup.size();
    }
    return result;
}
