/*
 * Covers a given rectangle of its parent with one translucent colour, and rises above its siblings
 * before it shows.
 */
#include "widgets/litemaskwidget.h"

#include <QPainter>

KLiteMaskWidget::KLiteMaskWidget(QWidget *parent, int alpha)
    : QWidget(parent)
    , m_color(0, 0, 0, alpha)
{
}

void KLiteMaskWidget::showMask(const QRect &area)
{
    setGeometry(area);
    raise();
    show();
}

void KLiteMaskWidget::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_color);
}
