// The item data, the binding to a tab, and the sign-in that an action may need first.

#include "delegates/tabstatusdelegate.h"

#include "controls/helper.h"
#include "core/currentuser.h"
#include "core/requests.h"
#include "delegates/starhandler.h"
#include "shell/cloudsvrproxy.h"
#include "shell/tab.h"
#include "shell/tyxsubpage.h"

#include <QFileInfo>

#include <utility>

namespace knubodlg {

TabStatusDelegate::TabStatusDelegate()
    : m_starHandler(std::make_unique<DocumentStarTargetHandler>(this))
{
    // Without a proxy at this moment nothing is connected, and no later login resumes a pending
    // action.
    if (const KZephCloudSvrProxy *proxy = cloudProxy())
        connect(proxy, &KCloudSvrProxy::loginStatusChanged, this, &TabStatusDelegate::onLoginStatusChanged);
}

// Defined here because deleting the star handler needs its complete type.
TabStatusDelegate::~TabStatusDelegate() = default;

void TabStatusDelegate::setTab(KZephTab *tab)
{
    // The order matters: subPage() reads m_tab, and reset() would clear the title that bindTab()
    // sets. With a null tab the widget type becomes NoWidget and the data stays empty.
    m_tab = tab;
    m_widgetType = subPage() ? subPage()->widgetType() : KZephPluginWidget::NoWidget;
    reset();
    bindTab(tab);
}

void TabStatusDelegate::reset()
{
    m_fileSrc = FileSrcType::None;
    m_fileSize = 0;
    m_localFilePath.clear();
    m_title.clear();
    m_itemData.clear();
}

void TabStatusDelegate::bindTab(KZephTab *tab)
{
    if (tab)
        setTitle(tab->text());
}

QPointer<KZephTab> TabStatusDelegate::tab() const
{
    // The cast of a null pointer gives null, so callers have to test the result.
    return qobject_cast<KZephTab *>(m_tab);
}

KZephSubPage *TabStatusDelegate::subPage() const
{
    return tab() ? tab()->subPage() : nullptr;
}

bool TabStatusDelegate::isTabChecked() const
{
    return tab() && tab()->isChecked();
}

QIcon TabStatusDelegate::tabIcon()
{
    return tab() ? tab()->icon() : QIcon();
}

bool TabStatusDelegate::isLoading()
{
    return tab() && tab()->isIconInRunningState();
}

TabStatusDelegate::Subject TabStatusDelegate::subject()
{
    return {m_itemData.fileId(), m_localFilePath, m_tab, tyxSubPage()};
}

void TabStatusDelegate::mergeItemData(const StringMap &source, StringMap &target)
{
    target.insert(source);
}

void TabStatusDelegate::setValue(const QString &key, const QString &value)
{
    setItemData({{key, value}}, false);
}

void TabStatusDelegate::setItemData(const StringMap &map, bool replace)
{
    // Replacing drops the keys that `map` lacks; otherwise they keep their values.
    if (replace)
        m_itemData = map;
    else
        storeValues(map);
    // During an update the values are stored silently, and endUpdate() makes the announcement.
    if (m_updateDepth == 0)
        announceChange(map.keys());
}

void TabStatusDelegate::beginUpdate()
{
    // Each call needs its endUpdate(); until the depth is back at 0, changes are not announced.
    ++m_updateDepth;
}

void TabStatusDelegate::endUpdate(const StringMap &changes)
{
    storeValues(changes);
    // Only the outermost call announces: with two nested updates the depth goes from 2 to 1 in
    // silence, then to 0. Without changes of its own it names all keys of the item data.
    if (--m_updateDepth == 0)
        announceChange(changes.isEmpty() ? m_itemData.keys() : changes.keys());
}

void TabStatusDelegate::setTitle(const QString &title)
{
    m_title = title;
    setValue(itemkey::kTitle, title);
}

void TabStatusDelegate::setFilePath(const QString &path)
{
    setValue(itemkey::kFilePath, path);
}

void TabStatusDelegate::setLocalFilePath(const QString &path)
{
    m_localFilePath = path;
    setValue(itemkey::kLocalFilePath, path);
}

void TabStatusDelegate::setFileSize(qint64 size)
{
    m_fileSize = size;
    setValue(itemkey::kFileSize, QString::number(size));
}

void TabStatusDelegate::setFileSrc(FileSrcType src)
{
    m_fileSrc = src;
    setValue(itemkey::kFileSrc, QString::number(static_cast<int>(src)));
}

void TabStatusDelegate::setRecentDataTime(const QString &time)
{
    setValue(itemkey::kRecentDataTime, time);
}

QString TabStatusDelegate::displayName()
{
    return QFileInfo(filePath()).fileName();
}

bool TabStatusDelegate::onRefreshData()
{
    if (!tabIcon().isNull())
        storeValue(itemkey::kTitleIcon, {});
    // Replacing the data with itself changes no value, but outside an update it announces every
    // key.
    setItemData(m_itemData, true);
    return true;
}

bool TabStatusDelegate::canRename(const QString &, RenameNotSupportType *reason)
{
    if (reason)
        *reason = RenameNotSupportType::None;
    return false;
}

void TabStatusDelegate::reportPaneShow(const StringMap &fields)
{
    emit sigDataReport("filetagattribute_show", fields);
}

bool TabStatusDelegate::isLogin() const
{
    const KZephCloudSvrProxy *proxy = cloudProxy();
    return proxy && proxy->isLoggedIn();
}

bool TabStatusDelegate::checkOwnerAccount()
{
    const QString owner = itemValue(itemkey::kOwnerUserId);
    // True means that the document belongs to another account and that the user has been notified.
    if (!helper::isOtherAccount(owner))
        return false;
    helper::notifyOwnerAccount(owner, itemValue(itemkey::kOwnerCompanyId));
    return true;
}

void TabStatusDelegate::loginWithSource(const QString &source)
{
    kacctoutsdk::KAccountSdkProxy *sdk = KNuboDlgHelper::accountSdk();
    if (!sdk)
        return;

    // Stored before login() is called, so that it is in place however soon the login status
    // changes. The path and the sub page identify the document that the action was meant for.
    m_pendingLogin = {m_localFilePath, source, subPage()};
    // The sign-in may outlast the delegate, so the callback holds a guarded pointer. Any result
    // but "ok" forgets the pending action, so a later, unrelated login doesn't trigger it.
    const kacctoutsdk::AccountCallbackTask task{[self = QPointer(this)](const QVariantMap &result) {
        if (self && result.value("result").toString() != "ok")
            self->m_pendingLogin = {};
        return true;
    }};
    sdk->login({{"bizSrcDetail", source}, {"callbackTask", QVariant::fromValue(task)}});
}

void TabStatusDelegate::hideAndLogin(const QString &source)
{
    emit sigNotifyAction(NotifyActionType::Hide);
    loginWithSource(source);
}

void TabStatusDelegate::onLoginStatusChanged()
{
    // An empty path marks that no action is waiting.
    if (!isLogin() || m_pendingLogin.path.isEmpty())
        return;

    // Cleared before the action runs, because the action may itself ask for a login and store a
    // new one.
    const PendingLogin pending = std::exchange(m_pendingLogin, {});
    // If another document or page has been bound during the sign-in, the action is dropped and not
    // applied to that one.
    if (pending.path != m_localFilePath || pending.subPage != subPage())
        return;

    if (pending.source == kLoginSourceBackup)
        backupAfterLogin();
    else if (pending.source == kLoginSourceStar)
        setStar(true);
    else if (pending.source == kLoginSourceCollaboration)
        convertToOnlineDocument();
}

void TabStatusDelegate::convertToOnlineDocument()
{
    // After the login, onLoginStatusChanged() calls this method again, and it then takes the other
    // branch.
    if (!isLogin())
        loginWithSource(kLoginSourceCollaboration);
    else if (KZephTyxSubPage *page = tyxSubPage())
        page->docShareLink("filetagattribute_convertonlinefile");
}

} // namespace knubodlg
