#pragma once

#include "core/filetasks.h"

#include <QHash>
#include <QObject>
#include <QVariantMap>

#include <atomic>
#include <deque>

/// The drive or share that a path lies on.
struct PathRoot
{
    enum class Kind { Drive = 0, NetworkShare = 1, LongPathDrive = 2, Unrecognised = 3 };

    Kind kind;
    QString root;
};

/// Reads file facts on the host's thread pool, one task at a time for each drive or share, so that a stalled drive
/// holds one thread at most. Of the tasks that wait for a root only the newest is kept.
class KNuboDlgFileTaskMgr : public QObject
{
    Q_OBJECT
public:
    explicit KNuboDlgFileTaskMgr(QObject *parent = nullptr);
    ~KNuboDlgFileTaskMgr() override;

    static PathRoot getPathRoot(const QString &path);
    static bool isKnownPathRoot(const QString &path);

    /// Reads the facts at once, on the calling thread; the keys are in `FileInfoKey`.
    static QVariantMap runFileInfoTaskInDocDelegate(const QString &path, const QVariantMap &parameters);

    /// Returns the id that sig_fileInfoFinished() will carry, or kNoTask once the manager is stopped. A waiting task
    /// that a newer one replaces never reports.
    int addTask(const QString &path, const QVariantMap &parameters);

    /// Drops the waiting tasks, waits for the running ones and refuses new ones from then on.
    void stopAllTasks();

    static constexpr int kNoTask = -1;

signals:
    void sig_fileInfoFinished(int taskId, const QVariantMap &result, const QVariantMap &parameters);

private slots:
    void slots_fileInfoFinished(int taskId, const QVariantMap &result, const QVariantMap &parameters);

private:
    void startNextTask(const QString &root);

    QHash<QString, std::deque<KNuboDlgFileInfoTask *>> m_queuedTasks; ///< by root, newest first; owned
    QHash<QString, KNuboDlgFileInfoTask *> m_runningTasks;            ///< by root; owned
    std::atomic<bool> m_enabled = true;
};
