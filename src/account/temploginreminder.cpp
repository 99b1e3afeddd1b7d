/*
 * Delays the close of a main window while a temporary-device login is being signed out. Once
 * registered with a window, the object receives its query event; if a logout starts, it ignores
 * the event and the close stays on hold. The logout's callback then looks up the close handler
 * among the object's children and either finishes or aborts the close. When no logout is needed or
 * none starts, the event is left as it was.
 */
#include "account/temploginreminder.h"

#include "core/currentuser.h"

#include "shell/closehandler.h"
#include "shell/mainwindow.h"

#include <QPointer>

using namespace kacctoutsdk;

namespace {

constexpr int kIpcTimeout = 100;

/// The user may take any time over the logout dialog, so the host must not time this hold.
KZephCloseHandlerMonitorItemBase *createCloseHandlerMonitorItem(KZephCloseHandler *handler)
{
    auto *item = new KZephCloseHandlerMonitorItemBase(handler);
    item->stop();
    return item;
}

bool needsLogout(const IAccount &account)
{
    // All conditions must hold: signed in, a logout on offer, a temporary-device login, and no
    // logout on reboot confirmed already.
    return account.isLogin() && account.logoutKind() != LogoutNotOffered
           && account.accountInfo().loginType == TemporaryDeviceLogin
           && !account.properties().value("bConfirmLogoutOnReboot").toBool();
}

} // namespace

KTempLoginCloseMainWindowRemindObj::KTempLoginCloseMainWindowRemindObj(QObject *parent)
    : QObject(parent)
{
    // The creator is filed under this class's name, so it has to be registered before a close is
    // first held for this object.
    KZephCloseHandlerMonitorManger::instance()->registerItemCreator(staticMetaObject.className(),
                                                                    createCloseHandlerMonitorItem);
}

void KTempLoginCloseMainWindowRemindObj::registerCloseHandler()
{
    const KZephApplication *application = KZephApplication::instance();
    KZephMainWindow *window = application ? application->currentMainWindow() : nullptr;
    if (!window || !window->isVisible() || m_registeredWindows.contains(window))
        return;

    m_registeredWindows.insert(window);
    // A later window may get the same address.
    connect(window, &QObject::destroyed, this, [this, window] { m_registeredWindows.remove(window); });
    window->addCloseHandlerObject(this);
}

bool KTempLoginCloseMainWindowRemindObj::event(QEvent *event)
{
    if (event->type() == KZephCloseHandler::QueryCloseEvent) {
        KZephDoCloseLogHelper::beforeQueryCloseEvent(this, event);
        if (tryLogoutBeforeClose())
            event->ignore();
        KZephDoCloseLogHelper::afterQueryCloseEvent(this, event);
    } else if (event->type() == KZephCloseHandler::DoCloseEvent) {
        KZephDoCloseLogHelper::beforeDoCloseEvent(this, event);
        KZephDoCloseLogHelper::afterDoCloseEvent(this, event);
    }
    return QObject::event(event);
}

bool KTempLoginCloseMainWindowRemindObj::tryLogoutBeforeClose()
{
    const AccountPtr account = KNuboDlgHelper::currentAccount();
    if (!account || !needsLogout(*account))
        return false;

    // The answer may come after this object is gone; the QPointer then is null and the callback
    // returns false.
    const AccountCallbackTask task{
        [self = QPointer(this)](const QVariantMap &result) { return self && self->onLogoutFinished(result); }};
    return KNuboDlgHelper::accountSdk()->logout({
        {"src", "knubodlg"},
        {"bShowReboot", true},
        {"bRemoveAllAccount", true},
        {"bAboutToQuit", true},
        {"ipcTimeout", kIpcTimeout},
        {"logoutSrc", "KTempLoginCloseMainWindow"},
        {"callbackTask", QVariant::fromValue(task)},
        {account->logoutKind() == LogoutAsksLoginType ? "bShowLogoutTempLoginTypeDlg" : "bShowLogoutClearDlg", true},
    });
}

bool KTempLoginCloseMainWindowRemindObj::onLogoutFinished(const QVariantMap &result)
{
    auto *handler = findChild<KZephCloseHandler *>();
    if (!handler)
        return false;

    const bool ok = result.value("result").toString() == "ok";
    // Only a successful answer with neither flag set counts as a refusal and keeps the window
    // open. A failed logout lets the close go on, so an error cannot trap the user in the window.
    const bool declined = ok && !result.value("bConfirmLogout").toBool() && !result.value("bRebootLogout").toBool();
    if (declined)
        handler->abort();
    else
        handler->finish();
    return ok;
}
