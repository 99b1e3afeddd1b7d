#pragma once

#include <QString>

/// The switches and settings of the classic pane.
namespace knubodlg::panesettings {

/// Whether the pane may grow with its texts.
bool isSizedToContent();
/// One of the options of the module that allows that.
bool customOption(const char *key);

/// Off unless it is set. Read once per process.
bool isStarEnabled();
/// Read once per process.
bool isShareOffered();

/// Which prompts of the file-radar row may be shown.
struct RadarPrompts
{
    bool qq = true;
    bool wechat = true;
    bool desktop = true;
};
RadarPrompts radarPrompts();

/// The folders in which the messengers keep what they receive.
QString qqFolder();
QString wechatFolder();

// What the signed-in user has turned on; false when nobody is signed in.
bool isTencentRadarBackupOn();
bool isWechatRadarBackupOn();
bool isDeskSyncOn();

// What the launcher accepts together with each of the two commands.
QString desktopSyncToken();
QString showSyncFolderToken();

} // namespace knubodlg::panesettings
