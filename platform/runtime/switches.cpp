#include "runtime/switches.h"

#include "os/folders.h"
#include "runtime/configfiles.h"

namespace nxl {
namespace {

QVariant configured(ConfigFile file, const QString &key, const QVariant &defaultValue = {})
{
    return key.isEmpty() ? defaultValue : Configuration(file).value(key, defaultValue);
}

QVariant productSwitch(const QString &name, const QVariant &defaultValue)
{
    return configured(ConfigFile::Product, configkeys::kFunctions + name, defaultValue);
}

QVariant userSwitch(const QString &name, const product::NXLRegInfo &location, const QVariant &defaultValue)
{
    if (location.application.isEmpty())
        return defaultValue;
    const QSettings settings(os::settingsFile(location.application), QSettings::IniFormat);
    return settings.value(location.subPath.join('/') + '/' + name, defaultValue);
}

} // namespace

bool kcmc::support(const QString &module)
{
    return Configuration(ConfigFile::Modules).childGroups().contains(module);
}

bool kcmc::enable(const QString &module)
{
    return support(module) && boolValue(module, configkeys::kEnabled, true);
}

QString kcmc::value(const QString &module, const QString &key)
{
    return configured(ConfigFile::Modules, module + '/' + key).toString();
}

bool kcmc::boolValue(const QString &module, const QString &key, bool defaultValue)
{
    return configured(ConfigFile::Modules, module + '/' + key, defaultValue).toBool();
}

bool product::getFuncSwitchState(const QString &name, bool defaultValue, const NXLRegInfo &location)
{
    return productSwitch(name, userSwitch(name, location, defaultValue)).toBool();
}

bool product::getFuncRegSwitchState(const QString &name, bool defaultValue, const NXLRegInfo &location)
{
    return userSwitch(name, location, productSwitch(name, defaultValue)).toBool();
}

bool product::isWin10TyxDriveModeOn()
{
    return configured(ConfigFile::Product, configkeys::kDriveMode).toBool();
}

QVariant onlineparams::getParam_extra(const QString &group, const QString &key)
{
    return configured(ConfigFile::Online, group + '/' + key);
}

QVariant configs::getValue(const QString &path, int)
{
    return configured(ConfigFile::Local, path);
}

bool uwp::isUwpVersion()
{
    return configured(ConfigFile::Product, configkeys::kStoreEdition).toBool();
}

bool kentrycontrol::isEntryNeedHide(const QString &entry)
{
    return configured(ConfigFile::Product, configkeys::kHiddenEntries + entry).toBool();
}

} // namespace nxl
