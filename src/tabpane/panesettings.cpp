#include "tabpane/panesettings.h"

#include "core/currentuser.h"
#include "runtime/settings.h"
#include "runtime/switches.h"

#include <QDir>
#include <QStandardPaths>

namespace knubodlg::panesettings {

namespace {

constexpr char kCustomModule[] = "TabTooltipDialogCustom";

QVariant cloudSetting(const QString &key, const QVariant &defaultValue)
{
    return nxl::KTYXCloudSettings().value(key, defaultValue);
}

QVariant radarSetting(const QString &key, const QVariant &defaultValue)
{
    return KNuboDlgHelper::userCenterSetting("all", "tyxbox/" + key, defaultValue);
}

bool isOnForUser(const QString &key)
{
    const NuboUserInfo user = KNuboDlgHelper::getNuboUserInfo();
    return user.signedIn && KNuboDlgHelper::userCenterSetting(user.userId, key, false).toBool();
}

bool isQQRadarDirModifyEnabled()
{
    static const bool enabled = radarSetting("QQRadarDirModifyEnabled", true).toBool();
    return enabled;
}

bool isWechatRadarDirModifyEnabled()
{
    static const bool enabled = radarSetting("WechatRadarDirModifyEnabled", true).toBool();
    return enabled;
}

QString messengerFolder(const QString &name, bool movable, const QString &key)
{
    const QString standard = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath(name);
    return movable ? radarSetting(key, standard).toString() : standard;
}

} // namespace

bool isSizedToContent()
{
    return nxl::kcmc::support(kCustomModule);
}

bool customOption(const char *key)
{
    return nxl::kcmc::boolValue(kCustomModule, key);
}

bool isStarEnabled()
{
    static const bool enabled = cloudSetting("supportStarTarget", "false").toString() != "false";
    return enabled;
}

bool isShareOffered()
{
    static const bool offered = cloudSetting("SFSupport", 1).toBool();
    return offered;
}

RadarPrompts radarPrompts()
{
    return {radarSetting("ShowTabFilePaneQQBackupPrompt", false).toBool(),
            radarSetting("ShowTabFilePaneWechatBackupPrompt", false).toBool(),
            radarSetting("ShowTabFilePaneDesktopBackupPrompt", false).toBool()};
}

QString qqFolder()
{
    return messengerFolder("Tencent Files", isQQRadarDirModifyEnabled(), "QQRadarMonitorPath");
}

QString wechatFolder()
{
    return messengerFolder("WeChat Files", isWechatRadarDirModifyEnabled(), "WechatRadarMonitorPath");
}

bool isTencentRadarBackupOn()
{
    return isOnForUser("tyxbox/backup/tencentRadarBackup");
}

bool isWechatRadarBackupOn()
{
    return isOnForUser("tyxbox/backup/wechatRadarBackup");
}

bool isDeskSyncOn()
{
    return isOnForUser("desksync/switch");
}

QString desktopSyncToken()
{
    return cloudSetting("launchLink/desktopSyncToken", {}).toString().toUpper();
}

QString showSyncFolderToken()
{
    return cloudSetting("launchLink/showSyncFolderToken", {}).toString().toLower();
}

} // namespace knubodlg::panesettings
