/*
 * Answers questions about the user from the host's account SDK, the cloud proxy and the cloud
 * settings. The SDK and the proxy can both be null, and what is built on them turns that into a
 * neutral answer: null, false, 0 or an empty record. Nothing is kept between calls, so two calls
 * in a row may differ when the account changes.
 */
#include "core/currentuser.h"

#include "core/requests.h"
#include "runtime/settings.h"
#include "shell/cloudsvrproxy.h"
#include "shell/coreapplication.h"

namespace KNuboDlgHelper {

namespace {

constexpr qint64 kMiB = 1024 * 1024;
constexpr qint64 kDefaultTotalSize = 1024 * kMiB;

kacctoutsdk::AccountPtr accountNamed(const QString &name)
{
    const kacctoutsdk::KAccountSdkProxy *sdk = accountSdk();
    return sdk ? sdk->getAccount(name) : nullptr;
}

} // namespace

kacctoutsdk::KAccountSdkProxy *accountSdk()
{
    const KCoreApplication *application = KCoreApplication::instance();
    return application ? application->getAccountSDK() : nullptr;
}

kacctoutsdk::AccountPtr currentAccount()
{
    return accountNamed({});
}

bool isAccountLoggedIn()
{
    // Login is asked of the account named "common", not of the one that currentAccount() gives.
    const kacctoutsdk::AccountPtr account = accountNamed("common");
    return account && account->isLogin();
}

bool hasCompanyId()
{
    const kacctoutsdk::AccountPtr account = currentAccount();
    // The id is text: an empty one, "0" and one that is not a number all convert to 0 and mean no
    // company.
    return account && account->companyId().toULongLong() != 0;
}

bool isCompanyAccount()
{
    const kacctoutsdk::AccountPtr account = currentAccount();
    return account && account->kind() == kacctoutsdk::CompanyAccount;
}

NuboUserInfo getNuboUserInfo()
{
    const KZephCloudSvrProxy *proxy = cloudProxy();
    return proxy ? proxy->currentUser() : NuboUserInfo();
}

QVariant userCenterSetting(const QString &userId, const QString &key, const QVariant &defaultValue)
{
    // User "42" and key "totalsize" give "usercenter/42/totalsize". Both parts are filled in by
    // one arg() call, so a '%' in the id is not taken for a placeholder.
    return nxl::KTYXCloudSettings().value(QString("usercenter/%1/%2").arg(userId, key), defaultValue);
}

qint64 getUserTotalSize()
{
    const NuboUserInfo user = getNuboUserInfo();
    return user.signedIn ? userCenterSetting(user.userId, "totalsize", kDefaultTotalSize).toLongLong()
                         : kDefaultTotalSize;
}

qint64 getFileSizeLimitMB()
{
    QMap<QString, kacctoutsdk::_PrivilegeInfo> privileges;
    if (const KZephCloudSvrProxy *proxy = cloudProxy())
        proxy->getPrivileges({kacctoutsdk::kFileSizeLimitPrivilege}, privileges);
    // The amount is in bytes and the division drops the remainder: 314572800 gives 300, while
    // anything below 1 MiB gives 0 and reads as not known.
    return privileges.isEmpty() ? 0 : privileges.first().amount / kMiB;
}

} // namespace KNuboDlgHelper
