#pragma once

#include "shell/notifyregistry.h"

#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QVariantHash>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace kacctoutsdk {

enum AccountKind { NoAccount = 0, PersonalAccount = 1, CompanyAccount = 2, LinkedAccount = 3 };
enum LoginType { TrustedDeviceLogin = 0, TemporaryDeviceLogin = 1 };
/// What signing the account out has to ask first.
enum LogoutKind { LogoutAsksToClear = 0, LogoutAsksLoginType = 1, LogoutNotOffered = 2 };

/// Everything that is known about one account.
struct AccountInfo
{
    bool loggedIn = false;
    int kind = NoAccount;
    int loginType = TrustedDeviceLogin;
    int logoutKind = LogoutAsksToClear;
    QString userId;
    QString userName;
    QString companyId; ///< empty or "0" outside a company
    QVariantHash properties;

    bool operator==(const AccountInfo &) const = default;
};

/// An account as it was when it was asked for. It never changes, so any thread may keep and read it.
class IAccount
{
public:
    explicit IAccount(AccountInfo info)
        : m_info(std::move(info))
    {
    }

    bool isLogin() const { return m_info.loggedIn; }
    QString userId() const { return m_info.userId; }
    QString companyId() const { return m_info.companyId; }
    /// An `AccountKind`.
    int kind() const { return m_info.kind; }
    /// A `LogoutKind`.
    int logoutKind() const { return m_info.logoutKind; }
    QVariantHash properties() const { return m_info.properties; }
    AccountInfo accountInfo() const { return m_info; }

private:
    const AccountInfo m_info;
};

using AccountPtr = std::shared_ptr<const IAccount>;

/// The "callbackTask" of a sign-in or sign-out request. It gets the result, whose "result" is "ok" on success.
struct AccountCallbackTask
{
    std::function<bool(const QVariantMap &result)> callback;
};

class KAccountSdkProxy;

/// The accounts that have been used on this device.
class AccountManager
{
public:
    explicit AccountManager(KAccountSdkProxy &sdk);

    /// Index 0 is the account that was used last, also in an earlier run. Null when there is none.
    AccountPtr getAccount(int index) const;
    void setLastAccount(const AccountInfo &info);

    /// Offers to sign in as the owner of a document, named by "userId" and "companyId". False without a user id.
    bool switchToOwnerAccount(const QVariantMap &owner);

private:
    KAccountSdkProxy &m_sdk;
};

/// The services behind the account SDK.
class AccountService
{
public:
    explicit AccountService(KAccountSdkProxy &sdk)
        : m_accountManager(sdk)
    {
    }

    AccountManager *accountManager() { return &m_accountManager; }
    NotifyRegistry *notifyRegistry() { return &m_notifyRegistry; }

private:
    AccountManager m_accountManager;
    NotifyRegistry m_notifyRegistry;
};

/// Who is signed in. Accounts and features can be asked for from any thread.
class KAccountSdkProxy : public QObject
{
    Q_OBJECT

public:
    explicit KAccountSdkProxy(QObject *parent = nullptr);

    /// The current account, signed in or not, for an empty name, for "common" and for its user id; otherwise null.
    AccountPtr getAccount(const QString &name = {}) const;
    AccountService *getAccountService() { return &m_service; }

    /// Whether the account service has this feature switched on.
    bool isEnable(const QString &feature) const;

    /// Starts a sign-in. The request's "callbackTask" is called when it has ended, never inside this call.
    bool login(const QVariantMap &request);
    /// Starts a sign-out, with a "callbackTask" as for `login`. False when nobody is signed in.
    bool logout(const QVariantMap &request);

    /// Calls the receiver's slot, given as by SLOT(), when the membership changes. `module` names the listener.
    bool connectToMemberInfoChanged(const QString &module, QObject *receiver, const char *slot);
    /// Opens the membership page. The request names its entrance, "src", and carries a "confirmId".
    void upgradeMember(const QVariantMap &request) { emit upgradeRequested(request); }
    QString generateConfirmId() const;
    /// The one who asked for the upgrade with this id has seen it arrive.
    void confirmUpdateVipSuccess(const QString &confirmId) { emit upgradeConfirmed(confirmId); }

    /// Makes this the current account, and the last one. Ends the sign-in or sign-out that it fulfils.
    void setAccount(const AccountInfo &info);
    /// Ends the pending sign-ins and sign-outs with this result.
    void finishLogin(const QVariantMap &result);
    void finishLogout(const QVariantMap &result);

signals:
    void currentAccountChanged();
    void accountInfoReady();
    void privilegeInfoChanged();

    void loginRequested(const QVariantMap &request);
    void logoutRequested(const QVariantMap &request);
    void ownerAccountRequested(const QVariantMap &owner);
    void upgradeRequested(const QVariantMap &request);
    void upgradeConfirmed(const QString &confirmId);

private:
    void finish(QList<AccountCallbackTask> &tasks, const QVariantMap &result);

    mutable QMutex m_mutex;
    AccountPtr m_account;
    AccountService m_service;
    QList<AccountCallbackTask> m_loginTasks;
    QList<AccountCallbackTask> m_logoutTasks;
};

} // namespace kacctoutsdk

Q_DECLARE_METATYPE(kacctoutsdk::AccountCallbackTask)
