#include "runtime/switches.h"

#include "os/folders.h"
#include "runtime/configfiles.h"

#include <map>
#include <mutex>
#include <optional>

namespace nxl {
namespace {

/// Switches are asked for many times in one event, and making a QSettings costs far more than reading from it. So each
/// file keeps one, which sees this process's changes at once and is brought up to date when the file has changed.
template <typename Read>
auto readFrom(const QString &path, Read read)
{
    struct OpenFile
    {
        std::optional<CheckedSettings> settings;
        os::FileStamp stamp;
    };
    struct OpenFiles
    {
        std::mutex mutex;
        std::map<QString, OpenFile> byPath;
    };
    // Never destroyed: other static objects read switches while the process exits.
    static auto *const files = new OpenFiles;

    const os::FileStamp stamp = os::fileStamp(path);

    const std::lock_guard lock(files->mutex);
    OpenFile &open = files->byPath[path];
    if (!open.settings)
        open.settings.emplace(path);
    else if (open.stamp != stamp)
        open.settings->sync();
    open.stamp = stamp;
    return read(*open.settings);
}

QVariant configured(ConfigFile file, const QString &key, const QVariant &defaultValue = {})
{
    if (key.isEmpty())
        return defaultValue;
    return readFrom(configPath(file), [&](const QSettings &settings) { return settings.value(key, defaultValue); });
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
                    [&](const QSettings &settings) { return settings.value(key, defaultValue); });
}

} // namespace

bool kcmc::support(const QString &module)
{
    return !module.isEmpty() && readFrom(configPath(ConfigFile::Modules), [&](QSettings &modules) {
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
