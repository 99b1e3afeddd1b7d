#include "runtime/settings.h"

#include "os/folders.h"

namespace nxl {

KTYXCloudSettings::KTYXCloudSettings()
    : QSettings(os::settingsFile("tyxcloud"), IniFormat)
{
}

KPluginsSettings::KPluginsSettings()
    : QSettings(os::settingsFile("plugins"), IniFormat)
{
}

KCommonSettings::KCommonSettings()
    : QSettings(os::settingsFile("common"), IniFormat)
{
}

} // namespace nxl
