/*
 * Keeps one tab for each sub page in a single row that first narrows and then scrolls. Signals
 * from the sub pages lead to addTab(), removeTab() and markCurrent(), which all end in
 * layoutTabs(), the one place that sets the geometry of tabs and arrows. fitTabs() does the
 * arithmetic for both the layout and the size hint. m_offset may be out of range between a change
 * and the next layoutTabs(), which clamps it.
 */
#include "shell/tabbar.h"

#include "shell/looks.h"
#include "shell/rowbutton.h"
#include "shell/subpage.h"
#include "shell/subpages.h"
#include "shell/tab.h"

#include <QAbstractButton>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <limits>
#include <numeric>

namespace {

constexpr int kSpacing = 2;
constexpr int kScrollButtonWidth = 24;
constexpr int kScrollButtonGap = 4;
/// The look of a scroll arrow: a chevron over a band inset from the row's top and bottom.
constexpr int kHoverInset = 4;
constexpr qreal kChevronPen = 1.4;
constexpr qreal kChevronHalfWidth = 2.5;
constexpr qreal kChevronHalfHeight = 5;

/// One of the two arrows that scroll the row.
class ScrollButton : public KZephRowButton
{
public:
    ScrollButton(Qt::ArrowType direction, QWidget *parent)
        : KZephRowButton(parent)
        , m_direction(direction)
    {
        // Holding an arrow down repeats clicked(), so the row keeps scrolling.
        setAutoRepeat(true);
        setAccessibleName(direction == Qt::LeftArrow ? KZephTabBar::tr("Scroll tabs left")
                                                     : KZephTabBar::tr("Scroll tabs right"));
    }

protected:
    QRect hoverBand() const override { return rect().adjusted(0, kHoverInset, 0, -kHoverInset); }

    void drawGlyph(QPainter &painter, const QColor &color) const override
    {
        painter.setPen(QPen(color, kChevronPen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const QPointF centre = QRectF(rect()).center();
        // The sign turns the chevron: for the left arrow the tip lies 2.5 left of the centre and
        // both ends 2.5 right of it.
        const qreal reach = m_direction == Qt::LeftArrow ? -kChevronHalfWidth : kChevronHalfWidth;
        const QPointF chevron[] = {centre + QPointF(-reach, -kChevronHalfHeight), centre + QPointF(reach, 0),
                                   centre + QPointF(-reach, kChevronHalfHeight)};
        painter.drawPolyline(chevron, std::size(chevron));
    }

private:
    Qt::ArrowType m_direction;
};

TabRoom roomOf(const KZephTab *tab)
{
    return {tab->minimumSizeHint().width(), tab->sizeHint().width()};
}

} // namespace

// Example with spacing 2: a fixed tab of 96 and three of 120 to 200 in a room of 500. The gaps
// take 6 and the fixed tab 96, which leaves 398, so each of the three gets 132 and the row is 498
// wide. In a room of 400 the share would be 99, the minimum of 120 holds, and the row of 462
// scrolls.
TabStrip fitTabs(const QList<TabRoom> &tabs, int room, int spacing)
{
    TabStrip strip;
    // The lower bound keeps an empty list from yielding a negative gap.
    const int gaps = spacing * std::max(0, int(tabs.size()) - 1);
    const int preferred =
        std::accumulate(tabs.begin(), tabs.end(), 0, [](int sum, const TabRoom &tab) { return sum + tab.preferred; });
    for (const TabRoom &tab : tabs)
        strip.widths.append(tab.preferred);
    if (preferred + gaps <= room)
        return strip;

    // The room is shared out alike among those that can narrow; one that asks for less than its share keeps its own.
    QList<int> narrowing;
    int left = room - gaps;
    for (int i = 0; i < tabs.size(); ++i) {
        if (tabs[i].minimum < tabs[i].preferred)
            narrowing.append(i);
        else
            left -= tabs[i].preferred;
    }
    // Each tab that is dropped takes no more than the share, so the share of the rest can only
    // grow and they have to be checked again. With 500 left for tabs preferring 130, 200 and 200,
    // the share is 166; the first keeps its 130, and the others then share 370 at 185 each. The
    // loop ends because every further pass has one tab fewer.
    for (bool settled = false; !settled && !narrowing.isEmpty();) {
        settled = true;
        const int share = left / int(narrowing.size());
        for (auto i = narrowing.begin(); i != narrowing.end();) {
            if (tabs[*i].preferred <= share) {
                left -= tabs[*i].preferred;
                i = narrowing.erase(i);
                settled = false;
            } else {
                ++i;
            }
        }
    }
    // When no tab can narrow there is nothing to divide by.
    const int share = narrowing.isEmpty() ? 0 : left / int(narrowing.size());
    // The division rounds down, so a few pixels may stay unused at the end of the row. The minimum
    // wins over a share that is too small or even negative, and that is what makes the row scroll.
    for (const int i : std::as_const(narrowing))
        strip.widths[i] = std::max(tabs[i].minimum, share);
    const int used = std::accumulate(strip.widths.begin(), strip.widths.end(), 0) + gaps;
    strip.scrolls = used > room;
    return strip;
}

KZephTabBar::KZephTabBar(KZephSubPages *subPages, QWidget *parent)
    : QWidget(parent)
    , m_subPages(subPages)
    , m_viewport(new QWidget(this))
    , m_scrollLeft(new ScrollButton(Qt::LeftArrow, this))
    , m_scrollRight(new ScrollButton(Qt::RightArrow, this))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_scrollLeft->hide();
    m_scrollRight->hide();
    connect(m_scrollLeft, &QAbstractButton::clicked, this, [this] { scrollBy(-1); });
    connect(m_scrollRight, &QAbstractButton::clicked, this, [this] { scrollBy(1); });

    connect(subPages, &KZephSubPages::subPageAdded, this, &KZephTabBar::addTab);
    connect(subPages, &KZephSubPages::currentSubPageChanged, this, &KZephTabBar::markCurrent);
    // findTab() may return null here; removeTab() then does nothing.
    connect(subPages, &KZephSubPages::subPageRemoved, this,
            [this](const KZephSubPage *subPage) { removeTab(findTab(subPage)); });
}

KZephTab *KZephTabBar::currentTab() const
{
    return findTab(m_subPages->currentSubPage());
}

KZephTab *KZephTabBar::findTab(const KZephSubPage *subPage) const
{
    const auto found = std::ranges::find(m_tabs, subPage, &KZephTab::subPage);
    // Without the check for null, a tab that waits for a sub page would match a null `subPage`.
    return subPage && found != m_tabs.end() ? *found : nullptr;
}

void KZephTabBar::refresh()
{
    // tabs() returns a copy, so removeTab() can change m_tabs during the loop.
    for (KZephTab *tab : tabs()) {
        if (!tab->subPage())
            removeTab(tab);
    }
    markCurrent();
}

QSize KZephTabBar::sizeHint() const
{
    QList<TabRoom> rooms;
    for (const KZephTab *tab : m_tabs)
        rooms.append(roomOf(tab));
    // With unlimited room every tab gets its preferred width.
    const TabStrip strip = fitTabs(rooms, std::numeric_limits<int>::max(), kSpacing);
    const int width =
        std::accumulate(strip.widths.begin(), strip.widths.end(), 0) + kSpacing * std::max(0, int(m_tabs.size()) - 1);
    return {width, KZephTab::narrowest().height()};
}

QSize KZephTabBar::minimumSizeHint() const
{
    // One tab at its narrowest and the arrows, whatever the number of tabs: the window's width is the user's.
    const QSize tab = KZephTab::narrowest();
    return {tab.width() + kScrollButtonGap + 2 * kScrollButtonWidth, tab.height()};
}

void KZephTabBar::resizeEvent(QResizeEvent *)
{
    layoutTabs();
}

void KZephTabBar::wheelEvent(QWheelEvent *event)
{
    const QPoint turn = event->angleDelta();
    const int delta = std::abs(turn.x()) > std::abs(turn.y()) ? turn.x() : turn.y();
    // Hidden arrows mean that the whole row is in view, so the event is left to the base class.
    if (delta == 0 || !m_scrollLeft->isVisible())
        return QWidget::wheelEvent(event);
    scrollBy(delta > 0 ? -1 : 1);
    event->accept();
}

void KZephTabBar::addTab(KZephSubPage *subPage)
{
    // A waiting tab is taken over where it stands, so the new sub page gets its place in the row
    // instead of the end.
    const auto waiting = std::ranges::find_if(
        m_tabs, [](const KZephTab *tab) { return !tab->subPage() && tab->allowReAttachSubwindow(); });
    KZephTab *tab = waiting == m_tabs.end() ? nullptr : *waiting;
    if (tab) {
        tab->setAllowReAttachSubwindow(false);
        tab->reAttachSubPage(subPage);
    } else {
        // The viewport is the parent so that it clips the tabs at its edge and they don't run
        // under the arrows.
        tab = new KZephTab(subPage, m_viewport);
        m_tabs.append(tab);
        updateGeometry();
    }
    markCurrent();
    // Only in its place: shown where it was made, it would take the pointer from the tab that has it.
    tab->show();
    emit tabAddFinished(tab);
}

void KZephTabBar::removeTab(KZephTab *tab)
{
    // Null and a tab that was already removed both end here, so a second call does no harm.
    if (!m_tabs.removeOne(tab))
        return;
    tab->reAttachSubPage(nullptr);
    tab->hide();
    // The removal can start from the tab's own close button or mouse handler, so the tab must
    // outlive this call.
    tab->deleteLater();
    updateGeometry();
    layoutTabs();
}

void KZephTabBar::markCurrent()
{
    const KZephTab *current = currentTab();
    for (KZephTab *tab : std::as_const(m_tabs))
        tab->setChecked(tab == current);
    // Needed even when the current tab stays the same: addTab() relies on it to place the new tab.
    layoutTabs();
}

void KZephTabBar::layoutTabs()
{
    QList<TabRoom> rooms;
    for (const KZephTab *tab : std::as_const(m_tabs))
        rooms.append(roomOf(tab));
    const int buttons = kScrollButtonGap + 2 * kScrollButtonWidth;
    // The full width is used even though the arrows will take 52 of it: once the row scrolls,
    // these tabs are already at their minimum, and less room would not change them.
    const TabStrip strip = fitTabs(rooms, width(), kSpacing);

    const int viewWidth = strip.scrolls ? std::max(0, width() - buttons) : width();
    m_viewport->setGeometry(0, 0, viewWidth, height());
    m_scrollLeft->setVisible(strip.scrolls);
    m_scrollRight->setVisible(strip.scrolls);
    m_scrollLeft->setGeometry(viewWidth + kScrollButtonGap, 0, kScrollButtonWidth, height());
    m_scrollRight->setGeometry(viewWidth + kScrollButtonGap + kScrollButtonWidth, 0, kScrollButtonWidth, height());

    QList<int> starts;
    int x = 0;
    for (const int tabWidth : strip.widths) {
        starts.append(x);
        x += tabWidth + kSpacing;
    }
    // The loop adds a gap after the last tab too, which is taken off again.
    m_rowWidth = std::max(0, x - kSpacing);

    // Only a new current tab is scrolled into view: the user may have scrolled away from the one that stays current.
    KZephTab *current = currentTab();
    if (const qsizetype shown = m_tabs.indexOf(current); shown >= 0 && m_shownCurrent != current) {
        m_shownCurrent = current;
        // The first step brings the tab's left edge into view, the second its right edge. With a
        // view of 348 and a tab of 120 that starts at 342, the offset becomes 114. In a view
        // narrower than the tab the right edge wins.
        m_offset = std::min(m_offset, starts[shown]);
        m_offset = std::max(m_offset, starts[shown] + strip.widths[shown] - viewWidth);
    }
    // Catches steps beyond either end as well as a row that shrank or a bar that grew. When
    // everything fits, the upper bound is 0 and the row returns to its start.
    m_offset = std::clamp(m_offset, 0, std::max(0, m_rowWidth - viewWidth));
    m_scrollLeft->setEnabled(m_offset > 0);
    m_scrollRight->setEnabled(m_offset < m_rowWidth - viewWidth);

    for (int i = 0; i < m_tabs.size(); ++i)
        m_tabs[i]->setGeometry(starts[i] - m_offset, 0, strip.widths[i], height());
}

void KZephTabBar::scrollBy(int steps)
{
    // One step is a narrowest tab and its gap, 122 pixels. m_shownCurrent stays as it is, so the
    // layout doesn't pull the current tab back into view.
    m_offset += steps * (KZephTab::narrowest().width() + kSpacing);
    layoutTabs();
}
