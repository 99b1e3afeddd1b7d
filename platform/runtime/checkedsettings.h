#pragma once

#include <QSettings>

namespace nxl {

/// An INI file of settings that no full disk, kill or second process can cut. QSettings hands each write, under its
/// lock file, to a write function of ours, which fills the temporary file up to the disk; only a whole file takes the
/// old one's place, and any process reads the old file or the new one. A failed write is logged, its changes stay for
/// the next, and status() tells it. Every settings file of the suite is opened through this class.
class CheckedSettings : public QSettings
{
public:
    explicit CheckedSettings(const QString &path);
    ~CheckedSettings() override;

    /// Writes the changes out now; false, and logged, when the disk refused them.
    bool syncChecked();

    /// Sets the value unless the settings hold it already, so that what changes nothing writes no file. The object
    /// must be new, or its view of the file may be older than the file.
    void setValueIfChanged(const QString &key, const QVariant &value);

    /// The format of these files: the text of IniFormat, written whole.
    static Format wholeIniFormat();

protected:
    bool event(QEvent *event) override;
};

} // namespace nxl
