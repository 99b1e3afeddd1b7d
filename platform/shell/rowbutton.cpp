/*
 * Paints the hover band first and the glyph over it, so that a subclass supplies just drawGlyph()
 * and, where needed, hoverBand().
 */
#include "shell/rowbutton.h"

#include "shell/looks.h"

#include <QPainter>

namespace {

constexpr int kHoverRadius = 4;
constexpr qreal kDisabledOpacity = 0.35;

} // namespace

KZephRowButton::KZephRowButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setFocusPolicy(Qt::NoFocus);
    // Has Qt repaint the button as the mouse enters or leaves, on which the underMouse() test in
    // paintEvent() relies.
    setAttribute(Qt::WA_Hover);
}

void KZephRowButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (isEnabled() && underMouse())
        looks::fillRounded(painter, hoverBand(), looks::Color::Hover, kHoverRadius);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor color = looks::color(looks::Color::SecondaryText);
    if (!isEnabled())
        color.setAlphaF(kDisabledOpacity);
    drawGlyph(painter, color);
}
