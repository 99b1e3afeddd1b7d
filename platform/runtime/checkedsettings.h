#pragma once

#include <QSettings>
#include <QStringList>
#include <QVariant>

namespace nxl {

namespace detail {
class SettingsFile;
}

/// An INI file of settings that no full disk, kill or second process can cut, read and written as QSettings'
/// IniFormat reads and writes it. The objects of one file in a process share what was read of it, which is read again
/// only when the file changed, and their changes that are not written yet. A value is decoded only when it is asked
/// for, and goes back to the file as it stood when nobody changed it. Readers wait for nobody: writers replace the
/// file whole by a rename. Each write holds the lock of the file's writers, reads the file again under it and puts this
/// process's changes over what is there, so that no writer undoes another's; a write that cannot have that lock fails,
/// is logged, and status() tells it. One thread of the process writes: each change of an object that lives on is handed
/// to it in the next turn of the event loop, and the thread of the user interface waits for no write at all. Every
/// settings file of the suite is opened through this class.
class CheckedSettings
{
public:
    using Status = QSettings::Status;
    static constexpr Status NoError = QSettings::NoError;
    static constexpr Status AccessError = QSettings::AccessError;
    static constexpr Status FormatError = QSettings::FormatError;

    explicit CheckedSettings(const QString &path);
    /// Writes the changes that this object made, if any.
    virtual ~CheckedSettings();
    CheckedSettings(const CheckedSettings &) = delete;
    CheckedSettings &operator=(const CheckedSettings &) = delete;

    QVariant value(const QString &key, const QVariant &defaultValue = QVariant()) const;
    bool contains(const QString &key) const;
    void setValue(const QString &key, const QVariant &value);
    /// Removes the key and every key below it; an empty key removes all of the current group.
    void remove(const QString &key);
    /// Sets the value unless the settings hold it already, so that what changes nothing writes no file.
    void setValueIfChanged(const QString &key, const QVariant &value);

    QStringList childGroups() const;
    QStringList childKeys() const;
    QStringList allKeys() const;

    void beginGroup(const QString &prefix);
    void endGroup();
    QString group() const;

    QString fileName() const;
    /// NoError, FormatError where QSettings would find the file malformed, AccessError where it could not be read or
    /// a write of the file failed, also one of its writing thread. The first that is not NoError stays.
    Status status() const;

    /// Hands this process's changes of the file to its writing thread, and sees what other processes wrote. False when
    /// they are not in place: when the write failed, which is logged once for each cause and makes the status
    /// AccessError until a later write succeeds, or, on the thread of the user interface, which never waits for a
    /// write, while the write is still to be done.
    bool syncChecked();
    void sync() { syncChecked(); }

private:
    QString keyOf(const QString &key) const;
    void note(Status status) const;
    void noteChange();
    QStringList children(bool groups, bool keys) const;

    detail::SettingsFile &m_file;
    QString m_prefix;          ///< the group with a '/' after it, or empty
    QList<int> m_groupLengths; ///< of the prefix before each beginGroup
    mutable Status m_status = NoError;
    bool m_changed = false;     ///< by this object, since its last write
    bool m_madeChanges = false; ///< by this object, ever
};

/// While it lives, syncChecked() on this thread, whichever it is, waits for one try of its write, which waits for no
/// other process: for work that has to know whether its changes are on the disk, and must not wait long for that, as a
/// start that writes before it shows its window, or a notice that another process reads the settings for.
class WaitForOneTry
{
public:
    WaitForOneTry();
    ~WaitForOneTry();
    WaitForOneTry(const WaitForOneTry &) = delete;
    WaitForOneTry &operator=(const WaitForOneTry &) = delete;

private:
    bool m_earlier;
};

} // namespace nxl
