#pragma once

#include <QSettings>

// The user's settings. Each object has its own group stack, and any thread may make one. A new object sees what
// other processes have written; its own writes reach the disk when it goes, or in the next turn of the event loop.

namespace nxl {

class KTYXCloudSettings : public QSettings
{
public:
    KTYXCloudSettings();
};

class KPluginsSettings : public QSettings
{
public:
    KPluginsSettings();
};

class KCommonSettings : public QSettings
{
public:
    KCommonSettings();
};

} // namespace nxl
