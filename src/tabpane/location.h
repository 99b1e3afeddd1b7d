#pragma once

// Where a document lies, how that is worded, and what the place suggests.

#include "controls/documenttypes.h"
#include "tabpane/panesettings.h"

namespace knubodlg {

/// `path` is what the location row shows: a folder of the cloud, or the path of a file on this device.
FileSrcType locationTypeFor(const QString &path, bool isLocal, bool isRoaming);

/// A cloud location as the user reads it; other paths stay as they are.
QString displayLocation(const QString &path);

/// What the file-radar row offers for a file.
enum class RadarGuide { None, WeChatBackup, QQBackup, DesktopSync };

RadarGuide radarGuideFor(const QString &path, const panesettings::RadarPrompts &allowed);

bool isInQQReceivedFolder(const QString &path);
bool isInWeChatReceivedFolder(const QString &path);
bool isInDesktopFolder(const QString &path);

} // namespace knubodlg
