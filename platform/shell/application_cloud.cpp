// How the rest of the suite follows the cloud-service proxy.

#include "shell/application.h"

#include "shell/accountsdk.h"
#include "shell/centralarea.h"
#include "shell/cloudsvrproxy.h"
#include "shell/logoutflow.h"
#include "shell/mainwindow.h"
#include "shell/openrequest.h"
#include "shell/startpage.h"

using namespace kacctoutsdk;

namespace {

// Call it only for a signed-in user: `loggedIn` is set whatever `user.signedIn` says.
AccountInfo accountOf(const NuboUserInfo &user)
{
    AccountInfo info;
    info.loggedIn = true;
    // An id that is empty, "0" or not a number converts to 0 and means a personal account; "4711"
    // means a company account.
    info.kind = user.companyId.toULongLong() != 0 ? CompanyAccount : PersonalAccount;
    info.userId = user.userId;
    info.userName = user.userName;
    info.companyId = user.companyId;
    info.loginType = user.temporaryLogin ? TemporaryDeviceLogin : TrustedDeviceLogin;
    info.logoutKind = user.temporaryLogin ? LogoutAsksLoginType : LogoutAsksToClear;
    return info;
}

} // namespace

// Ties the account SDK and the proxy together in both directions: sign-in state flows to the SDK,
// and the SDK's requests flow back to the proxy. Each connection has one of the two as sender and
// the other as context, so it ends when either is deleted. That is why the lambdas can hold plain
// pointers, and why a later proxy can be connected without doubling the old connections.
void KZephApplication::connectAccount()
{
    KAccountSdkProxy *sdk = getAccountSDK();
    KZephCloudSvrProxy *proxy = m_proxy;
    if (!sdk)
        return;

    // Connected before anybody else can be, so that the account is current when they hear of a sign-in.
    connect(proxy, &KCloudSvrProxy::loginStatusChanged, sdk, [sdk, proxy] {
        // The state is read from the proxy when the signal arrives, so sign-in, sign-out and a
        // change of user all take this one path.
        const NuboUserInfo user = proxy->currentUser();
        if (user.signedIn)
            sdk->setAccount(accountOf(user));
        else
            forgetAccount(sdk);
    });
    connect(proxy, &KCloudSvrProxy::userInfoChanged, sdk, [sdk, proxy] {
        if (!proxy->isLoggedIn()) // the account outlasts the sync process
            return;
        sdk->setAccount(accountOf(proxy->currentUser()));
        emit sdk->privilegeInfoChanged();
    });
    // The signals report changes only. A proxy that is already signed in when it is handed over
    // would otherwise leave the SDK without an account until the next change.
    if (proxy->isLoggedIn())
        sdk->setAccount(accountOf(proxy->currentUser()));

    connect(sdk, &KAccountSdkProxy::loginRequested, proxy,
            [proxy](const QVariantMap &request) { proxy->requestLogin(0, request["bizSrcDetail"].toString()); });
    // Unlike a plain login request, this one passes on the id of the user whose account is wanted.
    connect(sdk, &KAccountSdkProxy::ownerAccountRequested, proxy, [proxy](const QVariantMap &owner) {
        proxy->requestLogin(0, owner["source"].toString(), owner["userId"].toString());
    });
    connect(sdk, &KAccountSdkProxy::upgradeRequested, proxy, [this, proxy](const QVariantMap &request) {
        // The window is looked up when the request comes, not when the connection is made, and is
        // null if none is open then.
        proxy->openPaymentPage(request["src"].toString(), {}, true, currentMainWindow());
    });
    connect(sdk, &KAccountSdkProxy::logoutRequested, proxy,
            [sdk, proxy](const QVariantMap &request) { startLogout(sdk, proxy, request); });
}

void KZephApplication::connectPageRequests()
{
    connect(m_proxy, &KCloudSvrProxy::pageRequested, this, [this](const QString &url, const QString &title) {
        // Without a main window the request is dropped, not kept for later.
        if (const KZephMainWindow *window = currentMainWindow()) {
            window->centralArea()->addBrowserPage(url, KZephCentralArea::InForeground, KZephPage::Browser, nullptr, {},
                                                  title);
        }
    });
    connect(m_proxy, &KCloudSvrProxy::eventReceived, this,
            [this](const QString &name, const QMap<QString, QString> &file) {
                if (name != "openCloudFile" || !currentMainWindow())
                    return;
                // Fields missing from the event stay empty. An empty `historyId` counts too when
                // an open tab is looked for, so a file and one of its old versions get separate
                // tabs.
                KZephOpenRequest request;
                request.cloudFile.fileId = file["fileId"];
                request.cloudFile.groupId = file["groupId"];
                request.cloudFile.fileName = file["fileName"];
                request.cloudFile.historyId = file["historyId"];
                currentMainWindow()->centralArea()->openDocument(request);
            });
    connect(m_proxy, &KZephCloudSvrProxy::cloudDiskRequested, this, [this](const QString &fileId) {
        // Both the window and its start page may be missing. The page is reopened before it gets
        // the command, which carries the file id behind the separator, as in
        // "loadCloudFiles&&&42".
        if (KZephStartPage *page = currentMainWindow() ? currentMainWindow()->startPage() : nullptr) {
            page->reopen();
            page->execCommand("loadCloudFiles&&&" + fileId);
        }
    });
}

void KZephApplication::removeRequestWorkspaceStatusBlock()
{
    // A removal too many is ignored. If the counter went below zero, the next block added would
    // not count as one.
    if (m_workspaceStatusBlocks == 0)
        return;
    if (--m_workspaceStatusBlocks > 0)
        return;
    // With two blocks held, the first removal goes from 2 to 1 and returns above; the second
    // reaches 0 and gets here. The counter is already 0, so a start page that reacts at once finds
    // the block gone.
    for (const KZephMainWindow *window : mainWindows()) {
        if (KZephStartPage *page = window->startPage())
            emit page->cloudEntriesWanted();
    }
}
