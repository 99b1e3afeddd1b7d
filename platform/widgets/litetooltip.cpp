/*
 * Places a bubble above or below its anchor and paints an arrow that points back at it.
 * positionAt() settles the side and the arrow's x together with the position, and paintEvent()
 * draws from these two, so the arrow fits the latest placement. popup() sets the anchor, watches
 * it through an event filter and shows the bubble. hideEvent() starts the clock by which popup()
 * turns down calls that come too soon after.
 */
#include "widgets/litetooltip.h"

#include "widgets/litestyle.h"
#include "widgets/placement.h"

#include <QEvent>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScreen>

using namespace KDrawHelper;

namespace {

constexpr int kQuietMsec = 200;
constexpr int kFadeMsec = 150;

/// Where a bubble of `size` may go near `anchor`: inside the anchor's outermost window where it fits there, along
/// each direction by itself, else anywhere on the screen.
QRect roomFor(const QWidget *anchor, const QSize &size)
{
    const QRect screen = anchor->screen()->availableGeometry();
    const QRect window = placement::windowRoomOf(anchor);
    const bool fitsAcross = size.width() <= window.width();
    const bool fitsDown = size.height() <= window.height();
    // A bubble of 300 by 40 at a window of 200 by 600 gets the screen's left and right but the
    // window's top and bottom.
    return QRect(QPoint(fitsAcross ? window.left() : screen.left(), fitsDown ? window.top() : screen.top()),
                 QPoint(fitsAcross ? window.right() : screen.right(), fitsDown ? window.bottom() : screen.bottom()));
}

} // namespace

KLiteToolTip::KLiteToolTip(QWidget *parent)
    : KLiteWidgetContainerWindow(parent, Qt::ToolTip | Qt::WindowDoesNotAcceptFocus | Qt::WindowTransparentForInput)
    , m_arrowSize(KLiteStyle::dpiScaledSize(12, 5))
{
    setContentsMargins(KLiteStyle::dpiScaledMargins(10, 6, 10, 6));
    setActivatePolicy(ActivatePolicy::KeepFocus);
}

void KLiteToolTip::setPopupDirection(Direction direction, bool flipToFit)
{
    m_direction = direction;
    m_flipToFit = flipToFit;
}

void KLiteToolTip::setActivatePolicy(ActivatePolicy policy)
{
    setAttribute(Qt::WA_ShowWithoutActivating, policy == ActivatePolicy::KeepFocus);
}

void KLiteToolTip::popup(QWidget *target, bool hideOnLeave)
{
    // The clock is invalid before the first hide and after invalidateHiddenTimeDetection(), and
    // the call then goes through.
    if (!target || (m_sinceHidden.isValid() && !m_sinceHidden.hasExpired(kQuietMsec)))
        return;
    presetPopupAnchor(target, anchorAlignment());
    m_hideOnLeave = hideOnLeave;
    target->installEventFilter(this);

    // A bubble that is already up must not blink back to transparent.
    if (m_animated && !isVisible()) {
        auto *fade = new QPropertyAnimation(this, "windowOpacity", this);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        fade->setDuration(kFadeMsec);
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
    show();
    // Showing a visible bubble brings no repaint, yet its arrow may have to change.
    update();
}

QPoint KLiteToolTip::positionAt(const QRect &anchorRect)
{
    const QRect room = roomFor(anchor(), size());
    // The card lies inside the window by the shadow's width, so that is taken off. With a spacing
    // of 4, an arrow 5 high and a shadow of 8, the window starts 1 pixel from the anchor and the
    // card 9.
    const int gap = m_anchorSpacing + (m_arrowVisible ? m_arrowSize.height() : 0) - shadowWidth();
    const int below = anchorRect.bottom() + 1 + gap + anchorOffset().y();
    const int above = anchorRect.top() - gap - height() + anchorOffset().y();
    m_below = m_direction == Direction::Below;
    if (m_flipToFit && (m_below ? below + height() > room.bottom() + 1 : above < room.top()))
        m_below = !m_below;

    // However far the bubble is shifted, its arrow still has to reach the anchor.
    const int center = anchorRect.center().x();
    // With a shadow of 8 and an arrow 12 wide this is 26: the arrow's centre stays 18 pixels
    // inside the card, clear of its corners.
    const int reach = shadowWidth() + m_arrowSize.width() * 3 / 2;
    int left = KLitePopupWidget::positionAt(anchorRect).x();
    left = qMax(center + reach - width(), qMin(left, center - reach));
    // The room is applied after the arrow's reach and so has the last word; the left edge wins if
    // both cannot be kept. The arrow is then bounded to the card: with its anchor's centre at 10,
    // a left of 0 and a reach of 26, it stands at 26.
    left = qMax(room.left(), qMin(left, room.right() + 1 - width()));
    m_arrowX = qBound(reach, center - left, width() - reach);
    return {left, m_below ? below : above};
}

void KLiteToolTip::paintEvent(QPaintEvent *event)
{
    KLiteWidgetContainerWindow::paintEvent(event);
    if (!m_arrowVisible)
        return;

    // Drawn pointing up from the origin, and mirrored for a bubble above its anchor.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(m_arrowX, m_below ? cardRect().top() : cardRect().bottom() + 1);
    painter.scale(1, m_below ? 1 : -1);
    const QRect place(QPoint(-m_arrowSize.width() / 2, -m_arrowSize.height()), m_arrowSize);
    if (!m_arrowIcon.isNull())
        return m_arrowIcon.paint(&painter, place);
    painter.setPen(Qt::NoPen);
    painter.setBrush(themeColor(Prop_Background));
    // For an arrow of 12 by 5 the corners are (-6, 0), (0, -5) and (6, 0), with the base on the
    // card's edge.
    painter.drawPolygon(QPolygon({{place.left(), 0}, {0, place.top()}, {-place.left(), 0}}));
}

void KLiteToolTip::hideEvent(QHideEvent *event)
{
    m_sinceHidden.start();
    KLiteWidgetContainerWindow::hideEvent(event);
}

bool KLiteToolTip::eventFilter(QObject *watched, QEvent *event)
{
    // Earlier targets keep their filter, so the event has to come from the present anchor.
    if (watched == anchor() && (event->type() == QEvent::Hide || (m_hideOnLeave && event->type() == QEvent::Leave)))
        close();
    return KLiteWidgetContainerWindow::eventFilter(watched, event);
}
