#pragma once

#include "os/writerlock.h"

#include <QSettings>

#include <optional>

namespace nxl {

namespace detail {
/// Holds the lock of a settings file's writers while QSettings first reads it: it reads the file and then looks at its
/// size and time, and takes a file of another writer that came in between for the one that it read.
struct FirstRead
{
    explicit FirstRead(const QString &path) { m_firstRead.emplace(path, os::WriterLock::Use::Reading); }
    std::optional<os::WriterLock> m_firstRead;
};
} // namespace detail

/// An INI file of settings that no full disk, kill or second process can cut. Each write holds the writer lock of the
/// file's folder, which no other writer can take from it, and QSettings hands it, under its lock file, to a write
/// function of ours, which fills the temporary file up to the disk; only a whole file takes the old one's place, and
/// any process reads the old file or the new one. A write that the system did not put in place is logged, its changes
/// stay for the next, and status() tells it. Every settings file of the suite is opened through this class.
class CheckedSettings : private detail::FirstRead, public QSettings
{
public:
    explicit CheckedSettings(const QString &path);
    ~CheckedSettings() override;

    /// Writes the changes out now, under the lock of the file's writers; false, and logged, when the system did not
    /// put them in place.
    bool syncChecked();
    /// The same: QSettings' own would write without that lock.
    void sync() { syncChecked(); }

    // As QSettings' own, and noted, so that a write that QSettings refuses before it begins is logged too, whatever
    // its status said before.
    void setValue(const QString &key, const QVariant &value);
    void remove(const QString &key);

    /// Sets the value unless the settings hold it already, so that what changes nothing writes no file. The object
    /// must be new, or its view of the file may be older than the file.
    void setValueIfChanged(const QString &key, const QVariant &value);

    /// The format of these files: the text of IniFormat, written whole.
    static Format wholeIniFormat();

protected:
    bool event(QEvent *event) override;

private:
    bool m_changed = false; ///< by this object, since its last write
};

} // namespace nxl
