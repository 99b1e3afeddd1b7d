#pragma once

#include "os/folders.h"
#include "runtime/checkedsettings.h"

namespace nxl {

/// What the suite's programs share about this computer, such as its "deviceid" in the cloud.
class KRoamingDeviceSettings : public CheckedSettings
{
public:
    KRoamingDeviceSettings()
        : CheckedSettings(os::settingsFile("roamingdevice"))
    {
    }
};

} // namespace nxl
