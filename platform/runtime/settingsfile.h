#pragma once

#include "os/inifile.h"
#include "os/wait.h"
#include "os/wholefile.h"
#include "os/writerlock.h"

#include <QMutex>
#include <QStringList>
#include <QVariant>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace nxl::detail {

/// One version of a settings file as this process read it. Its values are decoded when they are first asked for.
class SettingsSnapshot
{
public:
    SettingsSnapshot(const QString &path, os::VersionedFile file);
    /// A file that could not be read, for why.
    SettingsSnapshot(const QString &path, const QString &why);

    const os::IniFile &ini() const { return *m_ini; }
    const os::FileVersion &version() const { return m_version; }
    /// Why the file could not be read; empty where it could.
    const QString &unreadable() const { return m_unreadable; }

    /// The value of `key`: none where the file has none, or where it cannot be decoded, which is logged once.
    std::optional<QVariant> value(const QString &key) const;
    /// What was written from these values, so that a value set stays as it was set, as it does in QSettings.
    void keepWritten(const QMap<QString, QVariant> &values);

private:
    const QString m_path;
    std::unique_ptr<const os::IniFile> m_ini;
    os::FileVersion m_version;
    QString m_unreadable;
    mutable QMutex m_mutex;
    mutable QHash<QString, std::optional<QVariant>> m_decoded;
};

/// The changes that this process made to a file and that are not written yet: keys set, and keys removed, as QSettings
/// removes them: those that the process saw, and none that another process added meanwhile. Each carries the number
/// of the change, so that a write takes away only what it wrote.
struct PendingChanges
{
    struct Set
    {
        QVariant value;
        quint64 number = 0;
    };
    QMap<QString, Set> sets;
    QMap<QString, quint64> removed;
    quint64 last = 0;

    bool isEmpty() const { return sets.isEmpty() && removed.isEmpty(); }
};

/// What a settings object sees: a version of the file and this process's changes over it.
struct SettingsView
{
    std::shared_ptr<const SettingsSnapshot> snapshot;
    PendingChanges pending;

    std::optional<QVariant> value(const QString &key) const;
    /// Every key that begins with `prefix` ("" or "group/"), without it.
    QStringList keysUnder(const QString &prefix) const;
};

/// How a write went.
enum class WriteOutcome { Written, Waiting, Failed };

/// Where the writes of a file stand. The process's settings writer owns them: a change makes the file due, and only the
/// writer's thread takes it on from there.
enum class WriteState {
    Idle,           ///< nothing waits to be written
    Due,            ///< changes wait for the writer's thread
    WaitingForLock, ///< another process holds the lock of the file's writers; tried again as soon as it lets go
    Writing,        ///< the writer's thread holds the lock and writes
    Failed,         ///< the last write failed, which was logged; tried again at the next change
};

class SettingsWriter;

/// One settings file of this process, shared by all its objects of that file, as QSettings shares its own: the
/// version last read, which is read again only when the file changed, and the changes not written yet.
class SettingsFile
{
public:
    /// The one of `path`, which lives as long as the process.
    static SettingsFile &of(const QString &path);

    const QString &path() const { return m_path; }

    /// Brings the version up to date, when the file on the disk is not the one read last, and gives the view.
    SettingsView refreshed();
    /// The view as it is, without a look at the disk.
    SettingsView view() const;

    void set(const QString &key, const QVariant &value);
    /// Removes `tree` and every key below it that this process sees; an empty tree is every key.
    void remove(const QString &tree);
    bool hasPending() const;

    /// Hands this process's changes to the writer's thread, and waits as the calling thread may: a thread of the user
    /// interface not at all, a thread before the application only for a try, which does not wait for another process,
    /// and any other until the changes are written or the write failed. `why` tells a failure.
    WriteOutcome write(QString *why);
    /// Hands the changes to the writer's thread in the next turn of the application's event loop, where there is one.
    void writeSoon();

    WriteState writeState() const;
    /// Why the last write failed, until a later one is written; empty where none failed.
    QString failure() const;

private:
    friend class SettingsWriter;
    /// How far a caller waits for the writer's thread.
    enum class Waiting { None, ForATry, ForTheEnd };

    explicit SettingsFile(const QString &path);
    /// Reads the file as it is now; `written` are the values that this process has just written into it.
    void readNow(const QMap<QString, QVariant> &written = {});
    /// Makes the file due and hands it to the writer's thread; the number of this request. False where the writer has
    /// ended, and the file is written at once.
    bool ask(quint64 *asked, quint64 *last);
    Waiting waitingOfThisThread() const;
    WriteOutcome outcomeNow(quint64 asked, QString *why) const;
    /// One try of the writer's thread. `watch` is called before the lock is tried again where another process holds
    /// it, so that its release is not missed.
    WriteOutcome tryWrite(const std::function<void(const QString &target)> &watch);
    WriteOutcome writeUnderLock(const QString &target, QString *why);
    /// Ends a try in `outcome`, and tells a failure's cause once.
    void settle(WriteOutcome outcome, quint64 asked, const QString &why);
    /// As the program ends with the changes still waiting.
    void tellLost(const QString &why);

    const QString m_path;
    mutable QMutex m_state; ///< of the members below; held only for a moment, never across a system call that may wait
    std::shared_ptr<const SettingsSnapshot> m_snapshot;
    quint64 m_readsBegun = 0; ///< the reads of the file, numbered as they begin
    quint64 m_readShown = 0;  ///< the number of the read whose snapshot is m_snapshot
    PendingChanges m_pending;
    WriteState m_writeState = WriteState::Idle;
    quint64 m_asked = 0;       ///< requests for a write
    quint64 m_answered = 0;    ///< the last request that a try has answered
    quint64 m_writtenUpTo = 0; ///< the number of the last change that is in the file
    quint64 m_justWritten = 0; ///< the same for the write in flight
    QString m_failure;         ///< of the last write, until a later one is written
    QString m_toldFailure;     ///< the cause that was logged last, so that none is logged at each try
    QString m_toldUnreadable;
    QWaitCondition m_answer; ///< a try has ended
    // Of the writer's thread alone: the lock that another process holds, while the file waits for it.
    std::unique_ptr<os::WriterLock> m_busyLock;
    QString m_busyTarget;
    std::atomic<bool> m_soon = false;
};

/// Ends the settings writer of the process: waits for the write in flight, writes what waits, waits for a lock that
/// another process holds for kEndWaitMs at most, and logs what is lost and why. Runs as the application goes, and at
/// exit; after it each write is done at once on the thread that asks for it, and waits for no other process.
void endSettingsWrites();

/// Whether syncChecked() of this thread waits for one try of the writer's thread, whichever thread it is.
bool &waitsForOneTry();

/// How long the end of a program waits for another process to let the lock of a settings file's writers go.
constexpr int kEndWaitMs = 5000;

} // namespace nxl::detail
