#include "runtime/kcc.h"

#include "runtime/configfiles.h"

namespace nxl::kcc {

QVariant value(const QString &path, const QVariant &defaultValue)
{
    return Configuration(ConfigFile::Cloud).value(path, defaultValue);
}

void setValue(const QString &path, const QVariant &value)
{
    Configuration(ConfigFile::Cloud).setValue(path, value);
}

QVariant flushRead(const QString &path, const QVariant &defaultValue)
{
    return value(path, defaultValue);
}

void flushWrite(const QString &path, const QVariant &value)
{
    setValue(path, value);
}

QString pluginPerfix()
{
    return QStringLiteral("tyxoffice/plugins/");
}

KCCBaseSettings::KCCBaseSettings(const QString &branch)
    : CheckedSettings(configPath(ConfigFile::Cloud))
{
    beginGroup(branch);
}

KCCCommonSettings::KCCCommonSettings()
    : KCCBaseSettings("tyxoffice/common")
{
}

} // namespace nxl::kcc
