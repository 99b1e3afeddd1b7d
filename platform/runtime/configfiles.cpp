#include "runtime/configfiles.h"

#include "os/folders.h"

#include "os/wholefile.h"

#include <QFile>

namespace nxl {

QString configPath(ConfigFile file)
{
    constexpr const char *kNames[] = {"modules.ini", "product.ini", "online.ini", "local.ini", "cloud.ini"};
    return os::configFile(kNames[int(file)]);
}

Configuration::Configuration(ConfigFile file)
    : CheckedSettings(configPath(file))
{
}

void installDefaultConfiguration()
{
    QFile standard(":/runtime/modules.ini");
    const QString path = configPath(ConfigFile::Modules);
    if (!QFile::exists(path) && standard.open(QIODevice::ReadOnly))
        os::writeWholeFile(path, standard.readAll());
}

} // namespace nxl
