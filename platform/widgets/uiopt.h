#pragma once

#include <QRect>

/// Rectangle arithmetic for widgets that lay out their own parts.
namespace kuiopt {

inline QRect calcCenterRect(const QRect &outer, const QSize &size)
{
    return {outer.topLeft() + QPoint((outer.width() - size.width()) / 2, (outer.height() - size.height()) / 2), size};
}

/// Takes a column of the size's width off the left of `rect`, and returns the size centred in that column.
inline QRect cutRectLeft(QRect &rect, const QSize &size)
{
    const QRect column(rect.left(), rect.top(), size.width(), rect.height());
    rect.setLeft(column.right() + 1);
    return calcCenterRect(column, size);
}

inline QRect cutRectRight(QRect &rect, const QSize &size)
{
    const QRect column(rect.right() + 1 - size.width(), rect.top(), size.width(), rect.height());
    rect.setRight(column.left() - 1);
    return calcCenterRect(column, size);
}

} // namespace kuiopt
