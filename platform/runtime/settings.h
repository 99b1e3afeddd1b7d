#pragma once

#include "runtime/checkedsettings.h"

// The user's settings. Each object has its own group stack, and any thread may make one. A new object sees what
// other processes have written; its own writes reach the disk when it goes, or in the next turn of the event loop.

namespace nxl {

class KTYXCloudSettings : public CheckedSettings
{
public:
    KTYXCloudSettings();
};

class KPluginsSettings : public CheckedSettings
{
public:
    KPluginsSettings();
};

class KCommonSettings : public CheckedSettings
{
public:
    KCommonSettings();
};

} // namespace nxl
