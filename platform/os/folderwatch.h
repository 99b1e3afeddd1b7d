#pragma once

#include "os/descriptor.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

#include <mutex>

class QSocketNotifier;

namespace os {

/// The process's changes of the files that it listens for, from one inotify instance, of which the system grants each
/// user only a few. A file counts as changed once it is there whole: closed after a write, or moved or linked in, as a
/// file that is replaced or made elsewhere is; and once it is gone. A file written in place is never told of while its
/// writer writes, also when other files of its folder change meanwhile, and stays watched when it is replaced, since
/// it is its folder that is. Only a new file that its writer makes in place may be told of as it appears, before its
/// first write, since the system tells it apart from one linked in only by the writes that follow; it is told of again
/// once it is closed.
/// Thread-safe.
class FileChanges
{
public:
    FileChanges();
    Q_DISABLE_COPY_MOVE(FileChanges)

    /// Readable when there are records to take.
    Handle handle() const { return m_inotify.handle(); }
    bool isValid() const { return m_inotify.isValid(); }

    /// Listens for the file at `path`, which need not exist. False when its folder does not exist or the system
    /// refuses.
    bool add(const QString &path);

    /// Reads away the records that have come, and answers the files listened for that have changed since. When the
    /// system has dropped records, since too many came at once, that is all of them.
    QSet<QString> takeChanges();

    /// Whether the file has been written since it was last closed. What it reads away is kept for takeChanges().
    bool isBeingWritten(const QString &path);

private:
    void readRecords();

    std::mutex m_mutex;
    Descriptor m_inotify;
    QHash<int, QString> m_folders; ///< by the watch's descriptor
    QSet<QString> m_files;         ///< listened for, by path
    QSet<QString> m_written;       ///< since they were last closed
    QSet<QString> m_changed;       ///< since the last takeChanges()
};

/// Tells, in its thread, when the files that it listens for change, as FileChanges() counts a change.
class FolderWatch : public QObject
{
    Q_OBJECT

public:
    /// Watches nothing when a folder does not exist or the system refuses: see isWatching().
    explicit FolderWatch(const QStringList &files, QObject *parent = nullptr);
    ~FolderWatch() override;

    bool isWatching() const { return m_notifier != nullptr; }

signals:
    /// Once for all the changes that have come together.
    void changed();

private:
    void takeChanges();

    FileChanges m_changes;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace os
