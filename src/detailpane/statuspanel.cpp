#include "detailpane/statuspanel.h"

#include "controls/keyboard.h"
#include "controls/panelook.h"
#include "core/featureswitches.h"
#include "core/filetaskmgr.h"
#include "core/mousehook.h"
#include "detailpane/basedetailpane.h"
#include "detailpane/delegatecontroller.h"
#include "shell/tab.h"
#include "shell/tyxsubpage.h"
#include "widgets/infocollector.h"
#include "widgets/liteshadowborder.h"
#include "widgets/litestyle.h"

#include <QHBoxLayout>
#include <QResizeEvent>

using namespace KDrawHelper;

namespace knubodlg {

namespace {

constexpr char kShadowThemeClass[] = "MainTabStatusPane::Shadow";
constexpr Qt::WindowFlags kWindowFlags = Qt::Tool | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint;
constexpr int kRefitDelayMs = 1;
constexpr int kShowReportRate = 10;

int shadowLength(const char *property)
{
    return KLiteStyle::px(getHintFromTheme(kShadowThemeClass, property));
}

/// Whether the page's document is being fetched, and has no place on the disk yet.
bool isStillFetching(KZephSubPage *subPage)
{
    const auto *document = qobject_cast<KZephTyxSubPage *>(subPage);
    const QVariantMap download = document ? document->getDownloadInfo() : QVariantMap();
    return !download.isEmpty() && download.value("fullpath").toString().isEmpty();
}

} // namespace

MainTabStatusPanel::MainTabStatusPanel(QWidget *parent)
    : KLiteWidget(parent)
    , m_layout(new QHBoxLayout(this))
    , m_taskManager(new KNuboDlgFileTaskMgr(this))
    , m_controller(std::make_shared<TabStatusDelegateController>(m_taskManager))
{
    m_layout->setContentsMargins({});
    applyThemeClass(KNuboDlgHelper::isTabPanel2024Enabled() ? "MainTabStatusPane::MainPane2024"
                                                            : "MainTabStatusPane::MainPane");
    m_slideController = std::make_shared<KSlideAnimationWidgetController>(this);
    createShadow();

    m_updateTimer.setSingleShot(true);
    m_updateTimer.setInterval(kRefitDelayMs);
    connect(&m_updateTimer, &QTimer::timeout, this, &MainTabStatusPanel::onUpdateUITimeout);

    KLiteStyle::stylizePopup(this, style(), false, 0, 0, kWindowFlags);
    KStylization::createGlassEffectView(this, shadowLength(Prop_ShadowRadius), KStylization::PopupMaterial,
                                        KStylization::BehindWindow);
    // Pointing at a tab must not take the keyboard from the document.
    leaveKeyboardToDocument(this);
}

MainTabStatusPanel::~MainTabStatusPanel()
{
    // The panes are the controller's: they have to go before Qt would delete them as children.
    setPane(nullptr);
    m_controller.reset();
    m_slideController.reset();
}

void MainTabStatusPanel::createShadow()
{
    m_shadow = new KLiteShadowBorder(this, this, true, 10);
    m_shadow->setRetainZOrderToParent(true);
    m_shadow->setFundamentalStyle(KLiteShadowBorder::SoftShadow);
    m_shadow->setNeedShadowGrabToHostCorner(true);
    m_shadow->setRadius(shadowLength(Prop_ShadowRadius));
    m_shadow->setFundamentalShadowOffset(shadowLength(Prop_ShadowX), shadowLength(Prop_ShadowY));
    m_shadow->setFundamentalShadowWidth(shadowLength(Prop_ShadowBlurRadius));
    m_shadow->setWindowFlag(Qt::WindowTransparentForInput);
    connectSkinChanged(this, &MainTabStatusPanel::onSkinChanged);
    onSkinChanged();
}

void MainTabStatusPanel::onSkinChanged()
{
    m_shadow->setFundamentalShadowColor(getColorFromTheme(kShadowThemeClass, Prop_Shadow));
}

void MainTabStatusPanel::setLayoutMargins(const QMargins &margins)
{
    m_layout->setContentsMargins(margins);
}

bool MainTabStatusPanel::isRenameMode() const
{
    return m_mode == "rename";
}

// Binding

bool MainTabStatusPanel::bindTab(KZephTab *tab, bool delayed)
{
    if (tab && tab == m_currentTab) {
        m_slideController->cancelHide();
        if (m_currentPane)
            m_currentPane->scheduleMenuRename();
        return false;
    }
    KZephSubPage *subPage = tab ? tab->subPage() : nullptr;
    if (!subPage || isStillFetching(subPage))
        return false;
    const auto [delegate, pane] = m_controller->getDelegate(subPage, subPage->widgetType());
    if (!delegate || !pane)
        return false;

    disconnect(m_closeConnection);
    m_closeConnection =
        connect(tab, &KZephTab::tabWannaHideForClose, this, &MainTabStatusPanel::onTabWannaHideForClose);
    disconnect(m_pageGoneConnection);
    m_pageGoneConnection = connect(subPage, &QObject::destroyed, this, [this, tab = QPointer(tab)] {
        // Once the tab has its next page, if it goes on with one.
        QMetaObject::invokeMethod(
            this, [this, tab] { onPageReplaced(tab); }, Qt::QueuedConnection);
    });
    setPane(pane.get());
    m_currentTab = tab;
    // A pane that is on the screen already, as while the panel fades out, gets no show event to start a rename with.
    const bool onScreen = pane->isVisible();
    pane->show();

    pane->setPanel(this);
    pane->resetContent();
    delegate->setTab(tab);
    pane->setDelegate(delegate);
    m_slideController->attachTo(tab, delayed);
    if (onScreen)
        pane->scheduleMenuRename();
    return true;
}

// A document that opens online does so in the tab of its opening: a panel under that tab shows the online page.
void MainTabStatusPanel::onPageReplaced(const QPointer<KZephTab> &tab)
{
    if (!tab || tab != m_currentTab)
        return;
    m_currentTab.clear();
    if (!bindTab(tab, false))
        requestHideNow();
}

void MainTabStatusPanel::setPane(KBaseTabDetailPane *pane)
{
    if (pane == m_currentPane)
        return;
    if (m_currentPane) {
        disconnect(m_currentPane, &KBaseTabDetailPane::sigNotifyAction, this, &MainTabStatusPanel::onNotifyAction);
        m_layout->removeWidget(m_currentPane);
        m_currentPane->hide();
    }
    m_currentPane = pane;
    if (pane) {
        connect(pane, &KBaseTabDetailPane::sigNotifyAction, this, &MainTabStatusPanel::onNotifyAction);
        m_layout->addWidget(pane);
    }
}

QPointer<KZephTab> MainTabStatusPanel::getTab()
{
    return m_currentTab;
}

// What the pane answers

void MainTabStatusPanel::officeSpaceNotify(const QMap<QString, QString> &notice)
{
    if (m_currentPane)
        m_currentPane->officeSpaceNotify(notice);
}

bool MainTabStatusPanel::isUploading()
{
    return m_currentPane && m_currentPane->isRenameBlocked();
}

bool MainTabStatusPanel::isRenameSupported()
{
    return m_currentPane && m_currentPane->canRename();
}

void MainTabStatusPanel::updateData(QObject *receiver, const char *member)
{
    if (!m_currentPane)
        return;
    m_currentPane->refreshData();
    connect(m_currentPane, SIGNAL(sigNotifyAction(NotifyActionType)), receiver, member, Qt::UniqueConnection);
}

void MainTabStatusPanel::onTryFinishRename()
{
    if (m_currentPane)
        m_currentPane->tryFinishRename();
}

void MainTabStatusPanel::reportShow()
{
    if (m_currentPane && DUdInfoCDetail::randomHit(1, kShowReportRate))
        m_currentPane->showReport({{"version", "2"}, {"auto_show", m_autoShow ? "true" : "false"}});
}

// Showing

QRect MainTabStatusPanel::targetGeometry(QWidget *anchor, bool useSizeHint)
{
    if (!anchor)
        return {};
    const QSize size = useSizeHint ? fittedSize() : this->size();
    const QPoint under = anchor->mapToGlobal(QPoint(KLiteStyle::px(3), anchor->height()));
    // Under a tab at the far right, the panel moves left as far as it must to stay in the window.
    return {QPoint(keptWithinWindow(under.x(), size.width(), anchor), under.y()), size};
}

QWidget *MainTabStatusPanel::shadowWidget()
{
    return m_shadow;
}

bool MainTabStatusPanel::canShow()
{
    const QWidget *active = QApplication::activeWindow();
    return m_currentTab && (isRenameMode() || (active && active->isActiveWindow()));
}

void MainTabStatusPanel::showWidget()
{
    m_hideRequested = false;
    // Qt would go on blocking the host after a window that was shown modal has stopped being so.
    if (!isVisible())
        setWindowModality(Qt::NonModal);
    show();
}

void MainTabStatusPanel::beforeAnimation(AnimationKind kind)
{
    if (kind == AnimationKind::Hide)
        m_currentTab.clear();
    else if (m_currentPane)
        m_currentPane->refreshData();
}

void MainTabStatusPanel::afterAnimation(AnimationKind kind)
{
    if (kind == AnimationKind::Slide)
        reportShow();
}

void MainTabStatusPanel::showEvent(QShowEvent *event)
{
    m_mouseLeft = false;
    KNuboDlgMouseHook::unhook();
    KNuboDlgMouseHook::hook(this, true);
    KLiteWidget::showEvent(event);
    reportShow();
}

bool MainTabStatusPanel::event(QEvent *event)
{
    // A path finds out that it needs a second line only once it has been given its width.
    if (event->type() == QEvent::LayoutRequest)
        m_updateTimer.start();
    // A dialog that opens over the window goes as a click outside: the panel would cover it otherwise.
    if (event->type() == QEvent::WindowBlocked)
        requestHideNow();
    return KLiteWidget::event(event);
}

void MainTabStatusPanel::resizeEvent(QResizeEvent *event)
{
    if (m_resizeHandler)
        m_resizeHandler(event->oldSize(), event->size());
    KLiteWidget::resizeEvent(event);
}

void MainTabStatusPanel::onUpdateUITimeout()
{
    // adjustSize() would squeeze the pane into two thirds of the screen.
    m_layout->activate();
    resize(fittedSize());
}

QSize MainTabStatusPanel::fittedSize() const
{
    const QSize hint = sizeHint();
    return hasHeightForWidth() ? QSize(hint.width(), heightForWidth(hint.width())) : hint;
}

// Hiding

/// The editor's context menu counts as a part of the panel, wherever it has room.
bool MainTabStatusPanel::covers(const QPoint &position) const
{
    const QWidget *menu = QApplication::activePopupWidget();
    const bool onOwnMenu = menu && isAncestorOf(menu->parentWidget()) && menu->frameGeometry().contains(position);
    return onOwnMenu || frameGeometry().contains(position);
}

bool MainTabStatusPanel::canHide()
{
    if (m_hideRequested || !isVisible())
        return true;
    if (windowModality() == Qt::ApplicationModal)
        return false;
    return m_mouseLeft || !covers(QCursor::pos());
}

void MainTabStatusPanel::hideWidget()
{
    m_hideRequested = false;
    hide();
}

void MainTabStatusPanel::hidePane()
{
    m_currentTab.clear();
    m_slideController->requestHide(true);
}

void MainTabStatusPanel::onHidePane()
{
    m_currentTab.clear();
    m_slideController->requestHide(false);
}

void MainTabStatusPanel::requestHideNow()
{
    m_hideRequested = true;
    m_slideController->requestHide(false);
}

void MainTabStatusPanel::onTabWannaHideForClose()
{
    requestHideNow();
}

void MainTabStatusPanel::onNotifyAction(NotifyActionType type)
{
    switch (type) {
    case NotifyActionType::Hide:
        requestHideNow();
        break;
    case NotifyActionType::Refit:
        m_updateTimer.start();
        break;
    case NotifyActionType::HideUnlessHovered:
        if (!covers(QCursor::pos()))
            m_slideController->requestHide(false);
        break;
    }
}

// No widget work runs inside the hook.
void MainTabStatusPanel::onHookeMouseMsg(int, WPARAM message, LPARAM data)
{
    if (!KNuboDlgMouseHook::isButtonPress(message))
        return;
    if (!covers(data ? os::MouseHookInfo::from(data)->position : QCursor::pos()))
        QMetaObject::invokeMethod(this, &MainTabStatusPanel::requestHideNow, Qt::QueuedConnection);
    QMetaObject::invokeMethod(this, &MainTabStatusPanel::onTryFinishRename, Qt::QueuedConnection);
}

void MainTabStatusPanel::enterEvent(QEvent *event)
{
    m_mouseLeft = false;
    KLiteWidget::enterEvent(event);
}

void MainTabStatusPanel::leaveEvent(QEvent *event)
{
    m_mouseLeft = true;
    if (m_currentPane && m_currentPane->canHideOnLeave())
        m_slideController->requestHide(true);
    KLiteWidget::leaveEvent(event);
}

void MainTabStatusPanel::hideEvent(QHideEvent *event)
{
    KNuboDlgMouseHook::unhook();
    // What the pointer rested on never hears that it has left, and would look hovered the next time.
    for (QWidget *child : findChildren<QWidget *>())
        child->setAttribute(Qt::WA_UnderMouse, false);
    KLiteWidget::hideEvent(event);
}

} // namespace knubodlg
