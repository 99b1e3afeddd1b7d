#include "tabpane/tabstatuspane.h"

#include "controls/failurecauses.h"
#include "controls/panelook.h"
#include "shell/tab.h"
#include "widgets/litestyle.h"

#include <QCursor>

namespace knubodlg {

namespace {

constexpr int kShadowMargin = 10;
constexpr int kIndentFromTab = 5;
constexpr int kGapBelowTab = 2;

} // namespace

KZephTabStatusPane::KZephTabStatusPane(QWidget *parent)
    : KDelayShowWidget(parent)
    , m_margin(qRound(KLiteStyle::dpiScaled(kShadowMargin)))
{
    m_afterSaveHideTimer.setSingleShot(true);
    connect(&m_afterSaveHideTimer, &QTimer::timeout, this, &KZephTabStatusPane::onAfterSaveHideTimer);
}

KZephTabStatusPane::~KZephTabStatusPane() = default;

void KZephTabStatusPane::showPane(KZephTab *tab)
{
    if (bindTab(tab))
        delayShow();
}

void KZephTabStatusPane::showPaneNow(KZephTab *tab)
{
    if (bindTab(tab))
        showNow();
}

bool KZephTabStatusPane::bindTab(KZephTab *tab)
{
    if (tab == m_tab)
        return true;

    if (m_tab)
        disconnect(m_tab, &KZephTab::tabWannaHideForClose, this, &KZephTabStatusPane::onTabWannaHideForClose);
    hide();
    m_tab = tab;
    if (tab)
        connect(tab, &KZephTab::tabWannaHideForClose, this, &KZephTabStatusPane::onTabWannaHideForClose);
    return true;
}

void KZephTabStatusPane::hidePane()
{
    delayHide();
}

QPointer<KZephTab> KZephTabStatusPane::getTab()
{
    return m_tab;
}

void KZephTabStatusPane::onContentChanged()
{
    if (isRepairEnabled() && isVisible())
        m_relayoutPending = true;
    else
        fitContent();
}

void KZephTabStatusPane::fitContent()
{
    updateGeometry();
    fitToContent();
}

void KZephTabStatusPane::onTabWannaHideForClose()
{
    hide();
}

void KZephTabStatusPane::onAfterSaveHideTimer()
{
    doHide();
}

bool KZephTabStatusPane::isCursorInside()
{
    return rect().contains(mapFromGlobal(QCursor::pos()));
}

void KZephTabStatusPane::adjustPosition()
{
    if (!m_tab)
        return;
    const QPoint origin = m_tab->mapToGlobal(QPoint());
    // Under a tab at the far right, the card moves left as far as it must to stay in the window.
    const int cardX =
        keptWithinWindow(int(KLiteStyle::dpiScaled(kIndentFromTab) + origin.x()), width() - 2 * m_margin, m_tab);
    move(cardX - m_margin, origin.y() - m_margin + kGapBelowTab + m_tab->height());
}

void KZephTabStatusPane::leaveEvent(QEvent *event)
{
    hidePane();
    KDelayShowWidget::leaveEvent(event);
}

void KZephTabStatusPane::showEvent(QShowEvent *event)
{
    KDelayShowWidget::showEvent(event);
    if (m_relayoutPending && isRepairEnabled())
        QTimer::singleShot(0, this, &KZephTabStatusPane::fitContent);
}

void KZephTabStatusPane::hideEvent(QHideEvent *)
{
    if (m_tab)
        m_tab->setProperty("tempProperty", QVariant());
}

} // namespace knubodlg
