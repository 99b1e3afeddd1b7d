/*
 * Adapts KLiteButton in three ways: an icon centred in the height with the text level with it, a
 * height taken from the icon, and an icon that turns. For the turning one, each timer tick
 * advances the angle and requests a repaint, and drawIcon then paints at that angle. A spin that
 * ends by time, by hiding or by request goes through stopRotation, which emits rotationEnded.
 */
#include "controls/buttons.h"

#include <QEvent>
#include <QPainter>
#include <QStyleOptionButton>

#include <cmath>

namespace knubodlg {

namespace {

constexpr int kTickMsec = 33;
constexpr double kFullTurn = 360;

} // namespace

KLiteButtonEx::KLiteButtonEx(QWidget *parent)
    : KLiteButton(parent, SizeType::Custom)
{
}

int KLiteButtonEx::iconTop() const
{
    return (height() - iconSize().height()) / 2;
}

void KLiteButtonEx::drawIcon(QPainter *painter, const QStyleOptionButton &option, const QRect &iconRect)
{
    // Only the left edge of the given rectangle is used; its top and size give way to the centred
    // position and iconSize.
    KLiteButton::drawIcon(painter, option, QRect(QPoint(iconRect.left(), iconTop()), iconSize()));
}

void KLiteButtonEx::drawText(QPainter *painter, const QStyleOptionButton &option, const QRect &textRect)
{
    QRect place = textRect;
    if (!icon().isNull())
        place.moveTop(iconTop());
    KLiteButton::drawText(painter, option, place);
}

KNubodlgIconButton::KNubodlgIconButton(QWidget *parent)
    : KLiteButton(parent, SizeType::Custom)
{
}

QSize KNubodlgIconButton::sizeHint() const
{
    const QSize iconBox = iconSize().grownBy(contentsMargins());
    if (text().isEmpty())
        return iconBox;
    const QSize hint = KLiteButton::sizeHint();
    // With both text and icon, the width comes from the base class and the height from the icon
    // with its margins.
    return icon().isNull() || iconSize().isEmpty() ? hint : QSize(hint.width(), iconBox.height());
}

QString KNubodlgIconButton::themeClassName() const
{
    // A theme class named in the widget's property takes precedence, but only if the theme knows
    // it.
    const QString named = property(KDrawHelper::ObjectThemeClassName).toString();
    return KDrawHelper::hasThemeClass(named) ? named : "KNubodlgIconButton";
}

KNubodlgRotatableIconButton::KNubodlgRotatableIconButton(QWidget *parent)
    : KNubodlgIconButton(parent)
{
    m_spinTimer.setInterval(kTickMsec);
    connect(&m_spinTimer, &QTimer::timeout, this, &KNubodlgRotatableIconButton::onTimeTicked);
    connect(this, &QAbstractButton::clicked, this, &KNubodlgRotatableIconButton::onClicked);
}

void KNubodlgRotatableIconButton::startRotation(double seconds, double turnsPerSecond, bool clockwise)
{
    m_duration = qRound(seconds * 1000);
    // One turn per second clockwise gives 360 * 33 / 1000 = 11.88 degrees per tick.
    m_step = (clockwise ? kFullTurn : -kFullTurn) * turnsPerSecond * kTickMsec / 1000;
    m_angle = 0;
    m_elapsed.start();
    m_spinTimer.start();
}

void KNubodlgRotatableIconButton::stopRotation()
{
    // Hiding an idle button also leads here, and must not emit rotationEnded.
    if (!isRotating())
        return;
    m_elapsed.invalidate();
    m_spinTimer.stop();
    m_angle = 0;
    update();
    // Emitted last, when the state is reset, so that a connected slot may start a new spin at
    // once.
    emit rotationEnded();
}

void KNubodlgRotatableIconButton::onTimeTicked()
{
    m_angle = std::fmod(m_angle + m_step, kFullTurn);
    update();
    // The limit is checked against real time, so late ticks slow the turning but do not add up to
    // a longer spin.
    if (m_elapsed.elapsed() >= m_duration)
        stopRotation();
}

bool KNubodlgRotatableIconButton::event(QEvent *event)
{
    if (event->type() == QEvent::Hide)
        stopRotation();
    return KNubodlgIconButton::event(event);
}

void KNubodlgRotatableIconButton::drawIcon(QPainter *painter, const QStyleOptionButton &option, const QRect &iconRect)
{
    const QPointF centre = QRectF(iconRect).center();
    painter->save();
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Moves the origin to the icon's centre, turns, and moves it back; otherwise the icon would
    // circle the button's corner.
    painter->translate(centre);
    painter->rotate(m_angle);
    painter->translate(-centre);
    option.icon.paint(painter, iconRect, Qt::AlignCenter, QIcon::Normal, QIcon::On);
    painter->restore();
}

QString KNubodlgRotatableIconButton::themeClassName() const
{
    return "KCleanHoverIconButton";
}

} // namespace knubodlg
