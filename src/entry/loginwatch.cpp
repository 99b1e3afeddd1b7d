#include "account/loginmonitor.h"
#include "account/logintipwidget.h"
#include "account/logintipwidgetxa.h"
#include "entry/export.h"
#include "modalwindow/triggerdotmonitor.h"

#include "runtime/switches.h"
#include "shell/centralarea.h"
#include "shell/headerbar.h"
#include "shell/mainwindow.h"

namespace {

bool usesLargeTip()
{
    return nxl::kcmc::support("NubodeskLaunchFailTip");
}

bool isShown(const QWidget *tip)
{
    return tip && tip->isVisible();
}

} // namespace

void KNuboDlg::showNuboErrNotice(QWidget *parent, bool showTipNow, const QString &source)
{
    if (showTipNow) {
        // While its record is open, the monitor decides when the tip is due.
        if (!m_loginMonitor || !m_loginMonitor->isRecordOpen())
            onShowTipWidget(parent);
        return;
    }

    if (!m_loginMonitor) {
        m_loginMonitor = new KZephLoginMonitor(parent ? static_cast<QObject *>(parent) : this);
        connect(m_loginMonitor, &KZephLoginMonitor::sigShowTipWidget, this, &KNuboDlg::onShowTipWidget);
        connect(m_loginMonitor, &KZephLoginMonitor::sigHideTipWidget, this, &KNuboDlg::onHideTipWidget);
    }
    if (!m_triggerDotMonitor)
        m_triggerDotMonitor = new KTriggerDotMonitor;
    m_loginMonitor->startMonitor(source);
    m_triggerDotMonitor->startMonitor(source);
}

void KNuboDlg::stopLoginWatch()
{
    delete m_triggerDotMonitor;
    // These belong to the host's widgets. Left there, the monitor would go on probing and start a diagnosis, and
    // nobody would take the tip away.
    delete m_loginMonitor;
    onHideTipWidget();
    // Closing only hides the small tip, which would report every later sign-in.
    if (m_loginTip)
        m_loginTip->deleteLater();
}

void KNuboDlg::onShowTipWidget(QWidget *widget)
{
    const bool large = usesLargeTip();
    if (large ? isShown(m_loginTipXa) : isShown(m_loginTip))
        return;

    KZephMainWindow *window = KZephApplication::findRelativeZephMainWindow(widget);
    const KZephPage *page = window ? window->centralArea()->currentPage() : nullptr;
    if (!page || !window->isVisible() || window->isMinimized())
        return;
    const bool inHeader = page->headerWidget();
    const auto placement = inHeader ? LoginTipPlacement::HeaderBar : LoginTipPlacement::StartPage;
    QWidget *anchor =
        inHeader ? window->headerBar()->userInfoWidget() : window->findChild<QWidget *>("KStartPage_UserInfoWidget");
    if (!anchor)
        return;

    if (large) {
        // An earlier one has closed, and only awaits its deletion.
        m_loginTipXa = new KZephLoginTipWidgetXa(anchor);
        connect(m_loginTipXa, &KZephLoginTipWidgetXa::sigLoginTipDlgShow, window, &KZephMainWindow::onLoginTipDlgShow);
        m_loginTipXa->showTip(placement);
    } else {
        if (!m_loginTip)
            m_loginTip = new KZephLoginTipWidget(widget);
        m_loginTip->showTip(placement, anchor);
    }
}

void KNuboDlg::onHideTipWidget()
{
    const bool large = usesLargeTip();
    if (large && m_loginTipXa)
        m_loginTipXa->closeTip();
    else if (!large && m_loginTip)
        m_loginTip->closeTip();
}

KNUBO_EXPORT void ShowNuboErrNotice(QWidget *parent, bool showTipNow)
{
    withSingleton([&](KNuboDlg &dlg) { dlg.showNuboErrNotice(parent, showTipNow, {}); });
}

KNUBO_EXPORT void ShowNuboErrNoticeWithSource(QWidget *parent, bool showTipNow, const QString &source)
{
    withSingleton([&](KNuboDlg &dlg) { dlg.showNuboErrNotice(parent, showTipNow, source); });
}
