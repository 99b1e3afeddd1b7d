#include "runtime/settings.h"

#include "os/folders.h"

namespace nxl {

KTYXCloudSettings::KTYXCloudSettings()
    : CheckedSettings(os::settingsFile("tyxcloud"))
{
}

KPluginsSettings::KPluginsSettings()
    : CheckedSettings(os::settingsFile("plugins"))
{
}

KCommonSettings::KCommonSettings()
    : CheckedSettings(os::settingsFile("common"))
{
}

} // namespace nxl
