#pragma once

#include "os/descriptor.h"

#include <QHash>
#include <QString>

#include <condition_variable>
#include <mutex>
#include <optional>

namespace os {

/// The file that a write of `path` lands in: the end of its chain of symbolic links, which need not be there yet. None
/// where the chain has no end, as with a link that leads back to itself.
std::optional<QString> writtenFile(const QString &path);

/// Keeps every other writer of one file out, in this process and in any other, while it lives. It is the kernel's
/// lock of a file of its own beside the file that is written, "<name>.writer", open for writing, which ends with its
/// holder, also when that is killed, and which network file systems grant too, where a folder's lock is not to be had.
/// The lock file is never removed: a writer that locked a new one while another held the old would not be kept out.
/// Readers take no lock: a writer replaces the file whole, by a rename.
class WriterLock
{
public:
    /// Whether to wait while another holds the lock. Only a thread that no window waits for should.
    enum class Wait { ForHolder, NotAtAll };
    enum class State { Held, Busy, Failed };

    /// Locks the writers of `file`, the file that a write lands in (see writtenFile).
    WriterLock(const QString &file, Wait wait);
    WriterLock(const WriterLock &) = delete;
    WriterLock &operator=(const WriterLock &) = delete;

    State state() const { return m_state; }
    /// Tries again where another held the lock. The lock file stays open while the lock is busy, so that tries
    /// close nothing that a watch of releases would hear of.
    void tryAgain();
    bool isHeld() const { return m_state == State::Held; }
    /// Why the lock could not be had, where it failed.
    QString whyNot() const { return m_whyNot; }

    /// The name of the lock file of `file`.
    static QString lockFileOf(const QString &file);

private:
    void take(Wait wait);

    QString m_file;
    Descriptor m_lock; ///< while held or busy
    State m_state = State::Failed;
    QString m_whyNot;
};

/// A thread's wait for other processes to let the writers' locks of some files go, or for a wake of its own. The
/// kernel tells each close of a lock file that was open for writing, and a holder's lock ends with such a close, also
/// when the holder is killed. A holder on another machine of a network file system closes unseen: a wait with a limit
/// tries again after it. It holds descriptors only while it watches a lock.
class LockReleaseWait
{
public:
    LockReleaseWait() = default;
    LockReleaseWait(const LockReleaseWait &) = delete;
    LockReleaseWait &operator=(const LockReleaseWait &) = delete;

    /// Watches the lock of `file`'s writers (see writtenFile) from now on; a release before this is not told. Only
    /// the thread that waits watches and forgets.
    void watch(const QString &file);
    void forget(const QString &file);
    /// Ends a wait of now or the next one early. Any thread may.
    void wake();
    /// Waits until a watched lock file is closed, a wake, or `ms` by the system's clock (-1: no limit).
    void wait(int ms);

private:
    std::mutex m_mutex; ///< of the members below but the watches, for wake()
    std::condition_variable m_woken;
    bool m_wake = false;
    Descriptor m_wakeEvent; ///< while a lock is watched
    Descriptor m_changes;
    QHash<QString, int> m_watched; ///< of each file, the number of its watch
};

} // namespace os
