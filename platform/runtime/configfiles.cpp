#include "runtime/configfiles.h"

#include "os/folders.h"

#include <QFile>
#include <QSaveFile>

namespace nxl {

QString configPath(ConfigFile file)
{
    constexpr const char *kNames[] = {"modules.ini", "product.ini", "online.ini", "local.ini", "cloud.ini"};
    return os::configFile(kNames[int(file)]);
}

Configuration::Configuration(ConfigFile file)
    : QSettings(configPath(file), IniFormat)
{
}

void installDefaultConfiguration()
{
    QFile standard(":/runtime/modules.ini");
    QSaveFile modules(configPath(ConfigFile::Modules));
    if (QFile::exists(modules.fileName()) || !standard.open(QIODevice::ReadOnly) || !modules.open(QIODevice::WriteOnly))
        return;
    modules.write(standard.readAll());
    modules.commit();
}

} // namespace nxl
