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
/// is logged, and status() tells it. A thread of the user interface waits only a moment for a writer of another
/// process: its changes then wait, and are written as soon as that writer is done. Every settings file of the suite is
/// opened through this class.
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
    /// a write failed. The first that is not NoError stays.
    Status status() const { return m_status; }

    /// Writes this process's changes of the file now, and sees what other processes wrote. False when they are not in
    /// place: when the write failed, which is logged and makes the status AccessError, or when a thread of the user
    /// interface found another process writing, after which they are written as soon as it is done.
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
    bool m_changed = false; ///< by this object, since its last write
};

} // namespace nxl
