/*
 * Finds likely causes of a failed upload in a settings switch, the sign-in state, a cloud record
 * and the membership privileges, and words size limits. Nothing is remembered between calls. Sizes
 * are in MB.
 */
#include "controls/failurecauses.h"

#include "config/funcswitch.h"
#include "core/currentuser.h"
#include "core/probes.h"
#include "core/requests.h"
#include "shell/cloudsvrproxy.h"

namespace knubodlg {

namespace {

constexpr qint64 kMiBPerGiB = 1024;
constexpr int kAssistStateUnknown = 3;
constexpr int kMajorStateUnknown = 1;

} // namespace

bool isRepairEnabled()
{
    return funcSwitch("NuboProcessRepairOptimize", true);
}

bool isSyncProcessDown()
{
    // Stops at the first check that fails, so the process is not looked for while repair is
    // switched off or nobody is signed in.
    return isRepairEnabled() && KNuboDlgHelper::isAccountLoggedIn() && !KNuboDlgHelper::checkNuboRunning();
}

bool isCloudStateUnknown(const CloudItemData &item)
{
    if (item.value(itemkey::kIsSupportKCooperateArea) != "true")
        return false;
    // A missing number reads as 0, which matches neither constant, so a record without these keys
    // is not reported as unknown.
    const QJsonObject state =
        JsonHelper::convertStringToQJson(item.value(itemkey::kStateMgrInfo)).value(itemkey::kCloudState).toObject();
    // Its itemkey::kMinorState changes nothing of what the user is told.
    return state[itemkey::kAssistState].toInt() == kAssistStateUnknown
           || state[itemkey::kMajorState].toInt() == kMajorStateUnknown;
}

qint64 topFileSizeLimit()
{
    const KZephCloudSvrProxy *proxy = cloudProxy();
    const auto privileges = proxy ? proxy->getPrivilegeInfoMap(int(VipType::SuperVip), false) : QMap<QString, qint64>();
    return privileges.value(kacctoutsdk::kFileSizeLimitPrivilege, kMiBPerGiB);
}

QString gigabytesText(qint64 megabytes)
{
    // Whole division drops the rest: 2560 gives "2G".
    return QString::number(megabytes / kMiBPerGiB) + "G";
}

QString limitText(qint64 megabytes)
{
    return megabytes < kMiBPerGiB ? QString::number(megabytes) + "MB" : gigabytesText(megabytes);
}

} // namespace knubodlg
