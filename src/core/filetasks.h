#pragma once

#include "widgets/threadpool.h"

#include <QObject>
#include <QVariantMap>

#include <atomic>
#include <condition_variable>
#include <mutex>

/// The keys of a file-information task's result, and of the one parameter that it reads.
namespace FileInfoKey {
inline constexpr char kFilePath[] = "filePath";
inline constexpr char kIsDir[] = "isDir";
inline constexpr char kExists[] = "exists";
inline constexpr char kSize[] = "size";
inline constexpr char kLastModified[] = "lastModified";
inline constexpr char kIsBackup[] = "isBackup";
inline constexpr char kBackupFullName[] = "backupFullName";         ///< parameter: the path of the backup file
inline constexpr char kBackupFullNameSize[] = "backupFullNameSize"; ///< only with that parameter
} // namespace FileInfoKey

/// Work for the host's thread pool whose owner can wait for its end, and deletes it.
class KNuboDlgTaskBase : public QObject, public zullite::KRunnable
{
    Q_OBJECT
public:
    KNuboDlgTaskBase();

    int taskId() const { return m_taskId; }

    /// To be called before the task goes to the pool: a thread may hold it for a while before run() begins, and it
    /// must not be deleted in that time either.
    void markRunning() { m_running = true; }

    /// Blocks until the task is not running.
    void waitForFinished();

    void run() override;

protected:
    /// The task's body, on a pool thread.
    virtual void doTask() = 0;

private:
    const int m_taskId;
    std::atomic<bool> m_running = false;
    std::mutex m_mutex;
    std::condition_variable m_finished;
};

/// Reads what the file system knows of one path, which can block on a slow drive.
class KNuboDlgFileInfoTask : public KNuboDlgTaskBase
{
    Q_OBJECT
public:
    KNuboDlgFileInfoTask(const QString &filePath, const QVariantMap &parameters);

    virtual QVariantMap getFileInfo() const;

signals:
    void sig_finished(int taskId, const QVariantMap &result, const QVariantMap &parameters);

protected:
    void doTask() override;

    const QVariantMap m_parameters;
    const QString m_filePath;
};

/// Adds the facts about backup files that the document delegate needs.
class KNuboDlgFileInfoTaskInDocDelegate : public KNuboDlgFileInfoTask
{
    Q_OBJECT
public:
    using KNuboDlgFileInfoTask::KNuboDlgFileInfoTask;

    QVariantMap getFileInfo() const override;
};
