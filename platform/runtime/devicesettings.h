#pragma once

#include "os/folders.h"

#include <QSettings>

namespace nxl {

/// What the suite's programs share about this computer, such as its "deviceid" in the cloud.
class KRoamingDeviceSettings : public QSettings
{
public:
    KRoamingDeviceSettings()
        : QSettings(os::settingsFile("roamingdevice"), IniFormat)
    {
    }
};

} // namespace nxl
