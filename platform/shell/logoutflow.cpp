#include "shell/logoutflow.h"

#include "messages/ipc.h"
#include "shell/accountsdk.h"
#include "shell/cloudsvrproxy.h"
#include "shell/mainwindow.h"
#include "widgets/litecontentdlg.h"

namespace kacctoutsdk {
namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("Logout", text);
}

/// Empty when the request asks for no dialog.
QString questionFor(const QVariantMap &request)
{
    if (request["bShowLogoutTempLoginTypeDlg"].toBool())
        return tr("You signed in on a device that is not your own. Closing this window signs you out.");
    if (request["bShowLogoutClearDlg"].toBool())
        return tr("Your cloud documents cannot be reached from this device until you sign in again.");
    return {};
}

/// A sign-out that works ends the request by itself, as the account changes.
void signOut(KAccountSdkProxy *sdk, KZephCloudSvrProxy *proxy)
{
    if (!proxy->isLoggedIn())
        return forgetAccount(sdk);
    proxy->request("logout", {}, sdk, [sdk](bool ok, const NuboIpcResult &result) {
        if (!messages::succeeded(ok, result))
            sdk->finishLogout({{"result", "failed"}});
    });
}

} // namespace

void forgetAccount(KAccountSdkProxy *sdk)
{
    AccountInfo info;
    if (const AccountPtr account = sdk->getAccount())
        info.kind = account->kind();
    sdk->setAccount(info);
}

void startLogout(KAccountSdkProxy *sdk, KZephCloudSvrProxy *proxy, const QVariantMap &request)
{
    const QString question = questionFor(request);
    if (question.isEmpty())
        return signOut(sdk, proxy);

    auto *dialog = new KZephMessageContentDlg(KZephApplication::instance()->currentMainWindow(),
                                              KLiteContentDlg::IconType::Question);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitle(tr("Sign out?"));
    dialog->setContent(question);
    dialog->setButtonText(KLiteContentDlg::AcceptButton, tr("Sign out"));
    QObject::connect(dialog, &QDialog::finished, proxy, [sdk, proxy](int result) {
        if (result == KLiteContentDlg::AcceptResult)
            signOut(sdk, proxy);
        else
            sdk->finishLogout({{"result", "ok"}, {"bConfirmLogout", false}});
    });
    dialog->open();
}

} // namespace kacctoutsdk
