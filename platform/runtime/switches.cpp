#include "runtime/switches.h"

#include "os/folders.h"
#include "runtime/configfiles.h"

namespace nxl {
namespace {

/// Switches are asked for many times in one event. A settings object of a file that has not changed since this process
/// read it costs only the look at the file, and sees this process's changes at once.
template <typename Read>
auto readFrom(const QString &path, Read read)
{
    CheckedSettings settings(path);
    return read(settings);
}

QVariant configured(ConfigFile file, const QString &key, const QVariant &defaultValue = {})
{
    if (key.isEmpty())
        return defaultValue;
    return readFrom(configPath(file),
                    [&](const CheckedSettings &settings) { return settings.value(key, defaultValue); });
}

QVariant productSwitch(const QString &name, const QVariant &defaultValue)
{
    return configured(ConfigFile::Product, configkeys::kFunctions + name, defaultValue);
}

QVariant userSwitch(const QString &name, const product::NXLRegInfo &location, const QVariant &defaultValue)
{
    if (location.application.isEmpty())
        return defaultValue;
    const QString key = location.subPath.join('/') + '/' + name;
    return readFrom(os::settingsFile(location.application),
                    [&](const CheckedSettings &settings) { return settings.value(key, defaultValue); });
}

} // namespace

bool kcmc::support(const QString &module)
{
    return !module.isEmpty() && readFrom(configPath(ConfigFile::Modules), [&](CheckedSettings &modules) {
        modules.beginGroup(module);
        const bool hasKeys = !modules.allKeys().isEmpty();
        modules.endGroup();
        return hasKeys;
    });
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
