/*
 * Combines function switches, online parameters, cloud switches and the configuration centre into
 * one yes or no for each feature. Where the centre is involved, the support checks come first and
 * can settle the answer before KNubodlgDvxMgr is asked. Some answers are fixed at their first
 * reading, while others are worked out on every call and can change during a run.
 */
#include "core/featureswitches.h"

#include "config/cloudswitch.h"
#include "config/dvxmgr.h"
#include "config/funcswitch.h"
#include "core/requests.h"
#include "runtime/switches.h"
#include "runtime/zullite.h"
#include "shell/cloudsvrproxy.h"

#include <QVariant>

namespace KNuboDlgHelper {

namespace {

constexpr char kConfigCenterModule[] = "Dralvex";
constexpr char kOnlineDocumentModule[] = "TurnToOnlineDocument";

constexpr int kDiagnosticToolItem = 58512;
constexpr int kErrorPageButtonItem = 71743;

/// Whether the configuration centre's switches for `module` count in this installation.
bool followsConfigCenter(const char *module)
{
    // All four conditions must hold, and the first that fails ends the check. A supported module
    // therefore still does not count while "Account" is off.
    return nxl::kcmc::support(kConfigCenterModule) && nxl::kcmc::support(module)
           && !zullite::isSupported(zullite::NoConfigCenter) && nxl::kcmc::enable("Account");
}

bool hasOnlineDocumentModule()
{
    return nxl::kcmc::support(kConfigCenterModule) && nxl::kcmc::support(kOnlineDocumentModule);
}

bool onlineDocumentFollowsConfigCenter()
{
    return nxl::kcmc::boolValue(kOnlineDocumentModule, "withDVX");
}

/// A switch that, in these editions, exists, comes from the configuration centre and is on by default.
bool cloudSwitch(const char *key, int item, quint64 editions)
{
    // One mask serves for all three settings, so an edition that has the switch also takes it from
    // the centre and starts with it on. A mask of 0b01 covers one edition bit, 0b11 two.
    KCloudSwitchConfig config;
    config.setSupportMask(editions);
    config.setConfigCenterMask(editions);
    config.setDefaultMask(editions);
    return config.isEnabled({.itemId = item, .key = key});
}

} // namespace

bool isBackupToCloudDriveEnabled()
{
    return followsConfigCenter("ShareUnified") && KNubodlgDvxMgr::instance()->isBackupToCloudDriveEnabled();
}

bool isShareUnifiedTooltipEnabled()
{
    // With the online-document module present, this condition is the exact opposite of
    // isTurnToOnlineDocumentEnabled(), so the two features are never on together. If "withDVX" is
    // off, for instance, turning to online documents is on and the tooltip is off. Without the
    // module only the manager's own switch decides. A change to either condition has to be made in
    // both functions.
    if (hasOnlineDocumentModule()
        && (!onlineDocumentFollowsConfigCenter() || KNubodlgDvxMgr::isShareUnifiedTurnedOff()))
        return false;
    return KNubodlgDvxMgr::isShareUnifiedTooltipEnabled();
}

bool isTurnToOnlineDocumentEnabled()
{
    if (!hasOnlineDocumentModule())
        return false;
    return !onlineDocumentFollowsConfigCenter() || KNubodlgDvxMgr::isShareUnifiedTurnedOff();
}

bool isTabPanel2024Enabled()
{
    // Where the centre is supported it has the last word: if it says no, the online parameter is
    // not tried.
    if (nxl::kcmc::support(kConfigCenterModule))
        return followsConfigCenter("TabPanel2024") && KNubodlgDvxMgr::instance()->isTabPanel2024Enabled();
    const QVariant parameter = nxl::onlineparams::getParam_extra("tabdetailpanel_config", "enable_tabpanel2024");
    // Only "on", in any letter case, enables the panel; a missing parameter converts to an empty
    // text and leaves it off.
    return parameter.toString().compare("on", Qt::CaseInsensitive) == 0;
}

bool isTabPanelWithUploadGuide()
{
    const KZephCloudSvrProxy *proxy = cloudProxy();
    // The proxy is tested first because the last condition calls it.
    return proxy && funcSwitch("isTabPanelWithUploadGuide", false) && nxl::kcmc::support("TabPanelCloudFunction")
           && !proxy->isCloudRestricted();
}

bool isCloudDocReadingModeEnabled()
{
    // Both switches must be on. The result is fixed at the first call, so a later change takes
    // effect after a restart.
    static const bool enabled =
        funcSwitch("TyxCloudDocReadingMode", false) && funcSwitch("TyxCloudDocReadingMode2", false);
    return enabled;
}

bool isSupportDownloadApproval()
{
    return funcSwitchOnce("isSupportDownloadApproval", true);
}

bool isVipPrivilegeInHistoryVersion()
{
    return funcSwitchOnce("vipPrivilegeInHistoryVersion", true);
}

bool isCloudDiagnosticToolEnabled()
{
    return cloudSwitch("cloud_diagnostic_tool_enable", kDiagnosticToolItem, 0b01);
}

bool isSupportCloudLoadErrPageContentBtn()
{
    return cloudSwitch("isSupportCloudLoadErrPageContentBtn", kErrorPageButtonItem, 0b11);
}

} // namespace KNuboDlgHelper
