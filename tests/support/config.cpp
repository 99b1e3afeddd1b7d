#include "support/config.h"

#include "runtime/settings.h"
#include "runtime/zullite.h"

using nxl::ConfigFile;
namespace keys = nxl::configkeys;

namespace test {

void supportModules(const QStringList &modules)
{
    nxl::Configuration file(ConfigFile::Modules);
    for (const QString &module : modules)
        file.setValue(module + '/' + keys::kEnabled, true);
}

void removeModule(const QString &module)
{
    nxl::Configuration(ConfigFile::Modules).remove(module);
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
    const unsigned mask = file.value(keys::kCapabilities, unsigned(zullite::CloudDocuments)).toUInt();
    file.setValue(keys::kCapabilities, on ? mask | capability : mask & ~capability);
}

void resetCapabilities()
{
    nxl::Configuration(ConfigFile::Product).remove(keys::kCapabilities);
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
    nxl::KTYXCloudSettings().setValue(key, value);
}

void setPluginSetting(const QString &key, const QVariant &value)
{
    nxl::KPluginsSettings().setValue(key, value);
}

void setCommonSetting(const QString &key, const QVariant &value)
{
    nxl::KCommonSettings().setValue(key, value);
}

void setConfig(ConfigFile file, const QString &key, const QVariant &value)
{
    nxl::Configuration(file).setValue(key, value);
}

} // namespace test
