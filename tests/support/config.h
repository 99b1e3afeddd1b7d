#pragma once

#include "runtime/checkedsettings.h"
#include "runtime/configfiles.h"

#include <QVariant>

// One line sets any switch, setting or value. A test starts with none: no module is supported, and every reader
// gets its default. Keys take their groups with them: "usercenter/42/totalsize".

namespace test {

/// Makes the modules supported and enabled.
void supportModules(const QStringList &modules);
void removeModule(const QString &module);
/// Also makes the module supported.
void setModuleValue(const QString &module, const QString &key, const QVariant &value);

/// For `getFuncSwitchState` and `getFuncRegSwitchState`.
void setSwitch(const QString &name, bool on);
/// Adds to, or takes from, what `zullite::isSupported` answers, until the test ends.
void setCapability(unsigned capability, bool on = true);
/// Back to the standard edition; every test program does that after each test.
void resetCapabilities();
void setDriveMode(bool on);
void setLanguage(const QString &language);
/// The address of a web service as an installation sets it; an empty one takes the service away.
void setDomainUrl(const QString &key, const QString &url);
void setIntranet(bool on);

void setCloudSetting(const QString &key, const QVariant &value);
void setPluginSetting(const QString &key, const QVariant &value);
void setCommonSetting(const QString &key, const QVariant &value);

/// Waits until the settings file at `path` holds this process's changes, or their write failed, as a thread that no
/// window waits for does (the window's thread hands its writes over and waits for none); whether it holds them.
bool settingsWritten(const QString &path);
/// syncChecked() of `settings`, waited for in that way.
bool synced(nxl::CheckedSettings &settings);

/// Anything else: `setConfig(nxl::ConfigFile::Online, "group/key", "on")`.
void setConfig(nxl::ConfigFile file, const QString &key, const QVariant &value);

} // namespace test
