#include "account/roamingnoticedlg.h"

#include "config/domainurl.h"
#include "core/addinsettings.h"
#include "core/requests.h"

#include "shell/centralarea.h"
#include "shell/cloudcollectinfomgr.h"
#include "shell/cloudsvrproxy.h"
#include "shell/mainwindow.h"
#include "widgets/hittest.h"

#include <QStackedWidget>

KZephRoamingModeNoticeDlg::KZephRoamingModeNoticeDlg(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    initUi();
    showPanel(m_introPanel);
    report("display");
}

// Escape and the system's close both end up here.
void KZephRoamingModeNoticeDlg::done(int result)
{
    if (m_allowClose)
        QDialog::done(result);
}

void KZephRoamingModeNoticeDlg::closeWith(DialogCode result)
{
    m_allowClose = true;
    done(result);
    m_allowClose = false;
}

bool KZephRoamingModeNoticeDlg::event(QEvent *event)
{
    return KLiteHitTestEvent::claimCaption(event, cardRect()) || QDialog::event(event);
}

void KZephRoamingModeNoticeDlg::onOkButtonClicked()
{
    closeWith(Accepted);
    report("i_know");
}

void KZephRoamingModeNoticeDlg::onCancelButtonClicked()
{
    // By this method Cancel leaves the feature on, and leads to a page about it.
    if (KNuboDlgHelper::roamingNoticeMethod() == kRoamingNoticeOnLocalDocument) {
        closeWith(Accepted);
        const KZephMainWindow *window = KZephApplication::findRelativeZephMainWindow(this);
        if (!window)
            return;
        if (const QString url = domainUrlWithPath("pan", "/l/sL5V9J8o5"); !url.isEmpty())
            window->centralArea()->addBrowserPage(url, KZephCentralArea::InForeground, KZephPluginWidget::Browser);
    } else {
        closeWith(Rejected);
    }
    report("i_reject");
}

void KZephRoamingModeNoticeDlg::onViewCloudBackupDetail()
{
    showPanel(m_detailPanel);
    report("data_storage");
}

void KZephRoamingModeNoticeDlg::onReturnToIntro()
{
    showPanel(m_introPanel);
}

void KZephRoamingModeNoticeDlg::showPanel(QWidget *panel)
{
    m_stack->setCurrentWidget(panel);
    m_returnButton->setVisible(panel == m_detailPanel);
}

void KZephRoamingModeNoticeDlg::onViewCloudBackupFolder()
{
    KZephCloudSvrProxy *proxy = cloudProxy();
    if (!proxy)
        return;
    const NuboUserInfo user = proxy->currentUser();
    if (!user.signedIn)
        return proxy->requestLogin(0, {}, {});
    proxy->openVirtualCloudDisk(user.userId, {}, {}, "autoRoamingModeNotice", false);
    report("TYX_cloud");
}

void KZephRoamingModeNoticeDlg::onPrivacyAgreement()
{
    openAgreement("/privacy/privacyprotect/", "privacy_agreement");
}

void KZephRoamingModeNoticeDlg::onOnlineServiceAgreements()
{
    openAgreement("/privacy/account/", "cloud_service");
}

void KZephRoamingModeNoticeDlg::openAgreement(const QString &path, const QString &action)
{
    if (KZephCloudSvrProxy *proxy = cloudProxy())
        proxy->safeOpenUrl(domainUrlWithPath("home", path));
    report(action);
}

void KZephRoamingModeNoticeDlg::report(const QString &action)
{
    reportCollectInfo({"privacy_tab", action});
}

void KZephRoamingModeNoticeDlg::reportCollectInfo(QStringList items)
{
    if (const KZephApplication *application = KZephApplication::instance()) {
        items << QString::number(KNuboDlgHelper::roamingNoticeMethod());
        application->getCloudCollectInfoMgr()->sendStartPageCollectInfo(items);
    }
}
