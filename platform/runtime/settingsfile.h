#pragma once

#include "os/inifile.h"
#include "os/wait.h"
#include "os/wholefile.h"

#include <QMutex>
#include <QStringList>
#include <QVariant>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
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
    /// The file read, kept open while this is current: the system gives no other file its identity meanwhile.
    os::Descriptor m_held;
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

    /// Writes this process's changes under the lock of the file's writers. A thread of the user interface waits for a
    /// lock that another process holds only a moment; the changes then wait, and a thread of their own writes them
    /// once the lock is free. `why` tells a failure, which is logged.
    WriteOutcome write(QString *why);
    /// Writes the changes in the next turn of the application's event loop, where there is one.
    void writeSoon();

private:
    explicit SettingsFile(const QString &path);
    /// As the application ends: writes what waits where the lock is free now, and logs the changes that are lost.
    static void writeOrTellAtEnd();
    /// Reads the file as it is now; `written` are the values that this process has just written into it.
    void readNow(const QMap<QString, QVariant> &written = {});
    WriteOutcome writeUnderLock(bool mayWait, QString *why);
    void writeLater();

    const QString m_path;
    mutable QMutex m_state; ///< of the two below; held only for a moment, never across a system call that may wait
    std::shared_ptr<const SettingsSnapshot> m_snapshot;
    PendingChanges m_pending;

    std::atomic<bool> m_soon = false;
    std::mutex m_writing; ///< one writer of this process at a time
    std::mutex m_later;   ///< of the three below
    std::condition_variable m_laterChanged;
    bool m_laterStarted = false;
    bool m_laterAsked = false;
    bool m_laterRunning = false;
    /// Set as the thread of its own ends a write, and timed by the kernel, whatever a clock of the process says.
    os::Event m_laterDone;
};

} // namespace nxl::detail
