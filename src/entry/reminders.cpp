/*
 * Shows sign-in and agreement reminders, and asks the user once whether roaming should be
 * automatic. The exports at the end reach the single KNuboDlg through withSingleton(). The roaming
 * notice runs in three steps: showAutoRoamingModeNotice() decides when, queueRoamingNotice()
 * defers it to the event loop, and onShowAutoRoamingModeNotice() runs the dialog and sends the
 * answer. m_roamingNoticeShown is shared by these steps and keeps the notice to one showing for
 * the life of the object.
 */
#include "account/loginprotocolobj.h"
#include "account/roamingnoticedlg.h"
#include "account/temploginreminder.h"
#include "core/addinsettings.h"
#include "core/cloudfolders.h"
#include "core/currentuser.h"
#include "core/requests.h"
#include "entry/export.h"

#include "runtime/settings.h"
#include "shell/cloudsvrproxy.h"
#include "shell/mainwindow.h"
#include "shell/tab.h"
#include "shell/tabbar.h"
#include "shell/tyxsubpage.h"

namespace {

constexpr int kRoamingEnabledByNotice = 5;

/// Empty when nobody is signed in.
QString signedInUserId()
{
    const NuboUserInfo user = KNuboDlgHelper::getNuboUserInfo();
    return user.signedIn ? user.userId : QString();
}

void setUserSetting(const QString &userId, const QString &key, const QVariant &value)
{
    // The two-argument arg() fills both places in one pass, so a percent sign inside the user id
    // is not taken for a placeholder. User 42 and key "autoRoamingModeNoticed" give
    // "usercenter/42/autoRoamingModeNoticed".
    nxl::KTYXCloudSettings().setValue(QString("usercenter/%1/%2").arg(userId, key), value);
}

// False for a null tab, for a sub page of another kind, and for a document that has no path yet.
bool showsLocalDocument(const KZephTab *tab)
{
    const auto *document = tab ? qobject_cast<KZephTyxSubPage *>(tab->subPage()) : nullptr;
    return document && !document->getDocPath().isEmpty() && !KNuboDlgHelper::isInCloudFolders(document->getDocPath());
}

bool canTakeNotice(const KZephMainWindow *window)
{
    return window && window->hasFirstShown() && !window->isFakeHidden() && window->isVisible() && !window->isMinimized()
           && !QApplication::activeModalWidget();
}

} // namespace

void KNuboDlg::registerCloseReminder()
{
    // The object is made once and kept, while the handler is registered on each call.
    if (!m_closeRemind)
        m_closeRemind = new KTempLoginCloseMainWindowRemindObj(this);
    m_closeRemind->registerCloseHandler();
}

void KNuboDlg::checkAgreements()
{
    if (!m_loginProtocol)
        m_loginProtocol = new KNuboLoginProtocolObj(this);
    m_loginProtocol->startCheck();
}

bool KNuboDlg::showAutoRoamingModeNotice(QWidget *parent)
{
    if (!cloudProxy() || m_roamingNoticeShown)
        return false;

    const int method = KNuboDlgHelper::roamingNoticeMethod();
    if (method == kRoamingNoticeAtOnce) {
        queueRoamingNotice(parent);
    } else if (method == kRoamingNoticeOnLocalDocument) {
        const KZephMainWindow *window = KZephApplication::instance()->currentMainWindow();
        if (!window)
            return false;
        // The current tab may already qualify; only if it does not are later tabs watched. The
        // unique connection keeps repeated calls from queueing the notice several times for one
        // tab. The connection stays after the notice, when the flag makes the slot return at once.
        if (!onTabAddFinished(window->tabBar()->currentTab()))
            connect(window->tabBar(), &KZephTabBar::tabAddFinished, this, &KNuboDlg::onTabAddFinished,
                    Qt::UniqueConnection);
    }
    // True means that the attempt was taken up; the notice may still be queued or waiting for a
    // tab.
    return true;
}

bool KNuboDlg::onTabAddFinished(KZephTab *tab)
{
    KZephMainWindow *window = KZephApplication::instance()->currentMainWindow();
    if (m_roamingNoticeShown || !showsLocalDocument(tab) || !canTakeNotice(window))
        return false;
    window->activateWindow();
    queueRoamingNotice(window);
    return true;
}

void KNuboDlg::queueRoamingNotice(QWidget *parent)
{
    // Queued, so that the dialog's own event loop does not run inside the caller or the tab bar's
    // signal. The parent is guarded because its window may be gone by the time the call is
    // delivered.
    QMetaObject::invokeMethod(
        this, [this, parent = QPointer(parent)] { onShowAutoRoamingModeNotice(parent); }, Qt::QueuedConnection);
}

void KNuboDlg::onShowAutoRoamingModeNotice(QWidget *parent)
{
    // The flag is set before the dialog runs: a second queued call can be delivered inside exec()
    // and has to find it set.
    if (std::exchange(m_roamingNoticeShown, true))
        return;

    // exec() processes events, so both this object and the dialog, which its parent owns, can be
    // destroyed before it returns. Deleting through the guarded pointer then does nothing for a
    // dialog that is already gone.
    const QPointer alive(this);
    const QPointer notice(new KZephRoamingModeNoticeDlg(parent));
    // A notice that ends with its window, or as the application quits, counts as closed: manual mode, and asked.
    const bool automatic = notice->exec() == QDialog::Accepted;
    delete notice;
    if (!alive || !cloudProxy())
        return;

    // Read after the dialog, since the sign-in may have changed while it was open. With nobody
    // signed in the answer is dropped, and a login is requested instead.
    const QString userId = signedInUserId();
    if (userId.isEmpty())
        return cloudProxy()->requestLogin(0, {}, {});
    request::callWithList("changeRoamingMode", {automatic ? kRoamingModeAuto : kRoamingModeManual}, this,
                          "onAutoRoamingModeChangeResultByNotice");
    // Written without waiting for the reply, unlike "autoEnabledRoamingFlag", which needs a
    // successful one.
    setUserSetting(userId, "autoRoamingModeNoticed", true);
}

void KNuboDlg::onAutoRoamingModeChangeResultByNotice(bool ok, const QString &, const KRpcResponse &)
{
    if (const QString userId = signedInUserId(); ok && !userId.isEmpty())
        setUserSetting(userId, "autoEnabledRoamingFlag", kRoamingEnabledByNotice);
}

KNUBO_EXPORT bool noitfyLastMainWindowAboutQueryClose()
{
    return withSingleton([](KNuboDlg &dlg) {
        dlg.registerCloseReminder();
        return true;
    });
}

KNUBO_EXPORT bool checkIfShowProtocolUpdateDlg()
{
    return withSingleton([](KNuboDlg &dlg) {
        dlg.checkAgreements();
        return true;
    });
}

KNUBO_EXPORT bool ShowAutoRoamingModeNotice(QWidget *parent)
{
    return withSingleton([&](KNuboDlg &dlg) {
        return KNuboDlgHelper::hasRoamingNoticeMethod() && dlg.showAutoRoamingModeNotice(parent);
    });
}
