#include "shell/accountsdk.h"

#include "runtime/settings.h"

#include <QTimer>
#include <QUuid>

namespace kacctoutsdk {
namespace {

constexpr char kLastAccountGroup[] = "account/last";
constexpr char kFeaturesGroup[] = "account/features/";

AccountCallbackTask taskOf(const QVariantMap &request)
{
    return request.value("callbackTask").value<AccountCallbackTask>();
}

} // namespace

AccountManager::AccountManager(KAccountSdkProxy &sdk)
    : m_sdk(sdk)
{
}

AccountPtr AccountManager::getAccount(int index) const
{
    nxl::KCommonSettings settings;
    settings.beginGroup(kLastAccountGroup);
    AccountInfo info;
    info.loggedIn = settings.value("loggedIn").toBool();
    info.kind = settings.value("kind").toInt();
    info.userId = settings.value("userId").toString();
    info.userName = settings.value("userName").toString();
    info.companyId = settings.value("companyId").toString();
    return index == 0 && !info.userId.isEmpty() ? std::make_shared<IAccount>(info) : nullptr;
}

void AccountManager::setLastAccount(const AccountInfo &info)
{
    nxl::KCommonSettings settings;
    settings.beginGroup(kLastAccountGroup);
    // Each start signs the same account in again.
    settings.setValueIfChanged("loggedIn", info.loggedIn);
    settings.setValueIfChanged("kind", info.kind);
    settings.setValueIfChanged("userId", info.userId);
    settings.setValueIfChanged("userName", info.userName);
    settings.setValueIfChanged("companyId", info.companyId);
}

bool AccountManager::switchToOwnerAccount(const QVariantMap &owner)
{
    if (owner.value("userId").toString().isEmpty())
        return false;
    emit m_sdk.ownerAccountRequested(owner);
    return true;
}

KAccountSdkProxy::KAccountSdkProxy(QObject *parent)
    : QObject(parent)
    , m_service(*this)
{
}

AccountPtr KAccountSdkProxy::getAccount(const QString &name) const
{
    const QMutexLocker lock(&m_mutex);
    const bool current = name.isEmpty() || name == "common" || (m_account && name == m_account->userId());
    return current ? m_account : nullptr;
}

bool KAccountSdkProxy::isEnable(const QString &feature) const
{
    return nxl::KCommonSettings().value(kFeaturesGroup + feature).toBool();
}

bool KAccountSdkProxy::connectToMemberInfoChanged(const QString &, QObject *receiver, const char *slot)
{
    return connect(this, SIGNAL(privilegeInfoChanged()), receiver, slot);
}

QString KAccountSdkProxy::generateConfirmId() const
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

bool KAccountSdkProxy::login(const QVariantMap &request)
{
    m_loginTasks.append(taskOf(request));
    const AccountPtr account = getAccount();
    emit loginRequested(request);
    if (account && account->isLogin())
        finishLogin({{"result", "ok"}});
    return true;
}

bool KAccountSdkProxy::logout(const QVariantMap &request)
{
    const AccountPtr account = getAccount();
    if (!account || !account->isLogin())
        return false;
    m_logoutTasks.append(taskOf(request));
    emit logoutRequested(request);
    return true;
}

void KAccountSdkProxy::setAccount(const AccountInfo &info)
{
    const AccountInfo before = getAccount() ? getAccount()->accountInfo() : AccountInfo();
    {
        const QMutexLocker lock(&m_mutex);
        m_account = std::make_shared<IAccount>(info);
    }
    m_service.accountManager()->setLastAccount(info);
    if (info == before)
        return;

    if (info.loggedIn != before.loggedIn || info.userId != before.userId || info.companyId != before.companyId)
        emit currentAccountChanged();
    emit accountInfoReady();
    if (info.loggedIn)
        finishLogin({{"result", "ok"}});
    else
        finishLogout({{"result", "ok"}, {"bConfirmLogout", true}});
}

void KAccountSdkProxy::finishLogin(const QVariantMap &result)
{
    finish(m_loginTasks, result);
}

void KAccountSdkProxy::finishLogout(const QVariantMap &result)
{
    finish(m_logoutTasks, result);
}

void KAccountSdkProxy::finish(QList<AccountCallbackTask> &tasks, const QVariantMap &result)
{
    for (const AccountCallbackTask &task : std::exchange(tasks, {})) {
        if (task.callback)
            QTimer::singleShot(0, this, [task, result] { task.callback(result); });
    }
}

} // namespace kacctoutsdk
