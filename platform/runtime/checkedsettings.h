#pragma once

#include <QSettings>

namespace nxl {

/// An INI file of settings that a full disk cannot empty or cut: each write goes through os::syncSettings, whether it
/// comes when the object goes, in the next turn of the event loop, or from sync().
class CheckedSettings : public QSettings
{
public:
    explicit CheckedSettings(const QString &path);
    ~CheckedSettings() override;

    /// Writes the changes out now; false, and logged, when the disk refused them.
    bool syncChecked();

protected:
    bool event(QEvent *event) override;
};

} // namespace nxl
