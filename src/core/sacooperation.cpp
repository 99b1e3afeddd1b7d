#include "core/sacooperation.h"

#include "config/domainurl.h"
#include "config/funcswitch.h"
#include "config/log.h"
#include "core/addin.h"
#include "core/cloudfolders.h"
#include "core/currentuser.h"
#include "os/process.h"
#include "runtime/settings.h"
#include "runtime/switches.h"
#include "runtime/zullite.h"

#include <QDir>
#include <QStandardPaths>

using kacctoutsdk::AccountPtr;
using KNuboDlgHelper::currentAccount;
using KNuboDlgHelper::userCenterSetting;

namespace {

constexpr qint64 kThirtyDaysMs = 2'592'000'000;

QVariant cooperationSetting(const QString &key, const QVariant &defaultValue)
{
    return nxl::KTYXCloudSettings().value("ShareAndCooperation/" + key, defaultValue);
}

AccountPtr lastAccount()
{
    kacctoutsdk::KAccountSdkProxy *sdk = KNuboDlgHelper::accountSdk();
    return sdk ? sdk->getAccountService()->accountManager()->getAccount(0) : nullptr;
}

QString loggedUserId(const AccountPtr &account, const std::source_location &caller = std::source_location::current())
{
    if (!account)
        return {};
    const QString userId = account->isLogin() ? account->userId() : QString();
    logShareInfo({"userId:%1", caller}, userId);
    return userId;
}

bool loggedLoginState(const AccountPtr &account, const std::source_location &caller = std::source_location::current())
{
    if (!account)
        return false;
    logShareInfo({"bLogin:%1", caller}, account->isLogin());
    return account->isLogin();
}

bool isSignedInToCompany(const AccountPtr &account)
{
    return account && account->isLogin() && !account->companyId().isEmpty() && account->companyId() != "0";
}

bool readSupportShareAndCooperation()
{
    if (KNuboDlgHelper::isIntranetDeployment() || zullite::isSupported(zullite::CollaborationService))
        return false;
    if (nxl::kcmc::boolValue("CooperationSyncAssist", "force"))
        return true;
    return funcSwitch("isSupportShareAndCooperation", true)
           && (funcSwitch("useSyncAssist", true) || funcSwitch("useSyncAssistV2", true));
}

} // namespace

namespace SACooperation {

int getWaitLoginTime()
{
    static const int time = cooperationSetting("SACooperationWaitLoginTime", "300").toInt();
    return time;
}

int getReadDbTime()
{
    static const int time = cooperationSetting("SACooperationReadDbTime", "5000").toInt();
    return time;
}

int getRequestTime()
{
    static const int time = cooperationSetting("SACooperationRequestTime", "5000").toInt();
    return time;
}

int getRequestTimeLocalFileOpen()
{
    static const int time = cooperationSetting("SACooperationRequestTimeLocalFileOpen", "300").toInt();
    return time;
}

quint64 getDataExpiredTime()
{
    static const quint64 time = cooperationSetting("SACooperationDataExpiredTime", kThirtyDaysMs).toULongLong();
    return time;
}

QString getCurrentUserId()
{
    logShareInfo("");
    return loggedUserId(currentAccount());
}

QString getLastUserId()
{
    logShareInfo("");
    return loggedUserId(lastAccount());
}

QString getUserId()
{
    const QString userId = getCurrentUserId();
    return userId.isEmpty() ? getLastUserId() : userId;
}

bool isCurrentUserLogin()
{
    return loggedLoginState(currentAccount());
}

bool isLastUserLogin()
{
    logShareInfo("");
    return loggedLoginState(lastAccount());
}

bool isCurrentOrLastUserLogin()
{
    return isCurrentUserLogin() || isLastUserLogin();
}

bool isCurrentUserCompany()
{
    logShareInfo("");
    return isSignedInToCompany(currentAccount());
}

bool isCurrentOrLastUserCompany()
{
    return isCurrentUserCompany() || isSignedInToCompany(lastAccount());
}

bool isPathInFolder(const QString &path, const QString &folder)
{
    return !folder.isEmpty()
           && KNuboDlgHelper::pathForm(path).contains(KNuboDlgHelper::folderForm(folder), Qt::CaseInsensitive);
}

QString getCacheFileRoot(const QString &userId)
{
    return userCenterSetting(userId, "cacheFileRoot").toString();
}

bool checkIsCloudFile(const QString &userId, const QString &filePath)
{
    if (userId.isEmpty() || filePath.isEmpty())
        return false;
    const auto liesIn = [&](const char *root) {
        return isPathInFolder(filePath, userCenterSetting(userId, root).toString());
    };

    bool match = isPathInFolder(filePath, getCacheFileRoot(userId));
    if (!match && nxl::product::isWin10TyxDriveModeOn())
        match = liesIn("tyxDriveEnterpriseRoot") || liesIn("tyxDrivePersonalRoot");
    else if (!match)
        match = liesIn("syncFileRoot");
    logShareInfo("match:%1", match);
    return match;
}

bool checkIsDeskSyncFile(const QString &filePath)
{
    const QString userId = getUserId();
    if (userId.isEmpty() || userCenterSetting(userId, "desksync/switch", "false").toString() == "false")
        return false;
    return isPathInFolder(filePath, QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
}

QString getModuleDirPath()
{
    const QString path = os::modulePath(reinterpret_cast<const void *>(&getModuleDirPath));
    const int lastSeparator = path.lastIndexOf(QDir::separator());
    return lastSeparator < 0 ? path : path.left(lastSeparator + 1);
}

KNuboDlgQuon::KNubodlgQuonApiProxy *getQuonApiProxy()
{
    IAddIn *addIn = IAddIn::instance();
    return addIn ? addIn->quonApiProxy() : nullptr;
}

} // namespace SACooperation

bool isSupportShareAndCooperation()
{
    static const bool supported = readSupportShareAndCooperation();
    return supported;
}

bool isSupportShareAndCooperationV2()
{
    static const bool supported = !zullite::isSupported(zullite::CollaborationService)
                                  && !zullite::isSupported(zullite::PrivateDeployment)
                                  && funcSwitch("isSupportShareAndCooperationV2", true);
    return supported;
}

bool isSupportGroupType(const QString &groupType, bool includeTemporary)
{
    static const QStringList lasting{"special", "normal", "corpspecial", "corpnormal", "corpdep", "corpindex"};
    static const QStringList temporary{"tmp", "corptmp"};
    return lasting.contains(groupType) || (includeTemporary && temporary.contains(groupType));
}

bool isSupportOfficeFile(const QString &component, const QString &suffix, bool ignoreSuffix)
{
    static const QMap<QString, QStringList> suffixesByComponent{
        {"tyx", {"tyx", "tyxt", "doc", "docx", "docm", "dot", "dotx", "dotm", "mrv"}},
        {"ygo", {"ygo", "ygot", "xls", "xlt", "xlsx", "xltx", "xlsm", "xltm"}},
        {"zov", {"ppt", "pptx", "pptm", "potx", "potm", "mrv", "mrvt", "pot", "pps", "ppsx", "ppsm"}},
    };
    const auto suffixes = suffixesByComponent.find(component.toLower());
    return suffixes != suffixesByComponent.end() && (ignoreSuffix || suffixes->contains(suffix.toLower()));
}
