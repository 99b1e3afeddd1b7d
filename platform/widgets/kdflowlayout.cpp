#include "widgets/kdflowlayout.h"

#include <QWidget>

namespace kd {

KDFlowLayout::KDFlowLayout(QWidget *parent, int margin, int horizontalSpacing, int verticalSpacing)
    : QLayout(parent)
    , m_horizontalSpacing(horizontalSpacing)
    , m_verticalSpacing(verticalSpacing)
{
    setContentsMargins(margin, margin, margin, margin);
}

KDFlowLayout::~KDFlowLayout()
{
    qDeleteAll(m_items);
}

void KDFlowLayout::addItem(QLayoutItem *item)
{
    m_items.append(item);
    invalidate();
}

int KDFlowLayout::count() const
{
    return m_items.size();
}

QLayoutItem *KDFlowLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem *KDFlowLayout::takeAt(int index)
{
    return itemAt(index) ? m_items.takeAt(index) : nullptr;
}

QList<QRect> KDFlowLayout::placesIn(const QRect &rect) const
{
    const QRect area = rect - contentsMargins();
    const auto gap = [this](int own) { return own >= 0 ? own : qMax(0, spacing()); };

    QList<QRect> places;
    QPoint next = area.topLeft();
    int lineHeight = 0;
    for (const QLayoutItem *item : m_items) {
        if (item->isEmpty()) {
            places.append(QRect());
            continue;
        }
        const QSize size = item->sizeHint();
        if (next.x() > area.left() && next.x() + size.width() > area.right() + 1) {
            next = {area.left(), next.y() + lineHeight + gap(m_verticalSpacing)};
            lineHeight = 0;
        }
        places.append({next, size});
        next.rx() += size.width() + gap(m_horizontalSpacing);
        lineHeight = qMax(lineHeight, size.height());
    }
    return places;
}

int KDFlowLayout::heightForWidth(int width) const
{
    int bottom = contentsMargins().top();
    for (const QRect &place : placesIn({0, 0, width, 0}))
        bottom = qMax(bottom, place.bottom() + 1);
    return bottom + contentsMargins().bottom();
}

QSize KDFlowLayout::minimumSize() const
{
    QSize size(0, 0);
    for (const QLayoutItem *item : m_items)
        size = size.expandedTo({0, item->minimumSize().height()});
    return size.grownBy(contentsMargins());
}

/// The widest item, and the height of all lines at the present width.
QSize KDFlowLayout::sizeHint() const
{
    int widest = 0;
    for (const QLayoutItem *item : m_items)
        widest = qMax(widest, item->sizeHint().width());
    widest += contentsMargins().left() + contentsMargins().right();
    return {widest, heightForWidth(geometry().width() > 0 ? geometry().width() : QWIDGETSIZE_MAX)};
}

void KDFlowLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    const QList<QRect> places = placesIn(rect);
    for (int i = 0; i < places.size(); ++i)
        m_items.at(i)->setGeometry(places.at(i));
}

} // namespace kd
