#include "shell/accountnotices.h"

#include "runtime/settings.h"
#include "shell/addin.h"
#include "shell/cloudsvrproxy.h"
#include "shell/mainwindow.h"

namespace {

QWidget *currentWindow()
{
    return KZephApplication::instance()->currentMainWindow();
}

void welcome(const NuboUserInfo &user)
{
    if (!user.signedIn)
        return;
    NuboDlgAddin::instance().checkIfShowProtocolUpdateDlg();
    if (!nxl::KTYXCloudSettings().value(QString("usercenter/%1/autoRoamingModeNoticed").arg(user.userId)).toBool())
        NuboDlgAddin::instance().showAutoRoamingModeNotice(currentWindow());
}

} // namespace

void offerAccountNotices(KZephCloudSvrProxy *proxy)
{
    QObject::connect(proxy, &KCloudSvrProxy::startNuboCheck, proxy, [proxy] {
        if (!proxy->isLoggedIn() && currentWindow())
            NuboDlgAddin::instance().showNuboErrNotice(currentWindow(), false, "kaccountsdk");
    });
    QObject::connect(proxy, &KCloudSvrProxy::loginRequestFailed, proxy,
                     [] { NuboDlgAddin::instance().showNuboErrNotice(currentWindow(), true); });
    QObject::connect(proxy, &KCloudSvrProxy::loginStatusChanged, proxy, [proxy] { welcome(proxy->currentUser()); });
    welcome(proxy->currentUser());
}
