/*
 * Changes the settings that the code under test reads, and waits for the write before returning.
 * The setters open a settings object for one file, change it and hand it to synced(), directly or
 * through setConfig() and setCommonSetting(). They drop the answer of synced(), so a failed write
 * does not show there.
 */
#include "support/config.h"

#include "runtime/settings.h"
#include "runtime/zullite.h"

#include <future>

using nxl::ConfigFile;
namespace keys = nxl::configkeys;

namespace test {

void supportModules(const QStringList &modules)
{
    nxl::Configuration file(ConfigFile::Modules);
    for (const QString &module : modules)
        file.setValue(module + '/' + keys::kEnabled, true);
    synced(file);
}

void removeModule(const QString &module)
{
    nxl::Configuration file(ConfigFile::Modules);
    file.remove(module);
    synced(file);
}

void setModuleValue(const QString &module, const QString &key, const QVariant &value)
{
    setConfig(ConfigFile::Modules, module + '/' + key, value);
}

void setSwitch(const QString &name, bool on)
{
    setConfig(ConfigFile::Product, keys::kFunctions + name, on);
}

void setCapability(unsigned capability, bool on)
{
    nxl::Configuration file(ConfigFile::Product);
    // Starts from the stored mask, or from CloudDocuments alone where none is stored, so that the
    // other bits survive: 0b101 without 0b100 leaves 0b001.
    const unsigned mask = file.value(keys::kCapabilities, unsigned(zullite::CloudDocuments)).toUInt();
    file.setValue(keys::kCapabilities, on ? mask | capability : mask & ~capability);
    synced(file);
}

// Removes the key instead of storing a mask, so that setCapability() starts from its default
// again.
void resetCapabilities()
{
    nxl::Configuration file(ConfigFile::Product);
    file.remove(keys::kCapabilities);
    synced(file);
}

void setDriveMode(bool on)
{
    setConfig(ConfigFile::Product, keys::kDriveMode, on);
}

void setLanguage(const QString &language)
{
    setConfig(ConfigFile::Product, keys::kLanguage, language);
}

void setDomainUrl(const QString &key, const QString &url)
{
    setCommonSetting("domains/" + key, url);
}

void setIntranet(bool on)
{
    setCommonSetting("deployment/intranet", on);
}

void setCloudSetting(const QString &key, const QVariant &value)
{
    nxl::KTYXCloudSettings settings;
    settings.setValue(key, value);
    synced(settings);
}

void setPluginSetting(const QString &key, const QVariant &value)
{
    nxl::KPluginsSettings settings;
    settings.setValue(key, value);
    synced(settings);
}

void setCommonSetting(const QString &key, const QVariant &value)
{
    nxl::KCommonSettings settings;
    settings.setValue(key, value);
    synced(settings);
}

void setConfig(ConfigFile file, const QString &key, const QVariant &value)
{
    nxl::Configuration configuration(file);
    configuration.setValue(key, value);
    synced(configuration);
}

bool settingsWritten(const QString &path)
{
    // get() blocks this thread until the other one has its answer, so `path` outlives the
    // reference captured here.
    return std::async(std::launch::async, [&] { return nxl::CheckedSettings(path).syncChecked(); }).get();
}

bool synced(nxl::CheckedSettings &settings)
{
    // The first call starts the write, the wait on the other thread follows, and the last call
    // asks `settings` itself for the outcome. It is skipped when the wait has already reported a
    // failure.
    settings.syncChecked();
    return settingsWritten(settings.fileName()) && settings.syncChecked();
}

} // namespace test
