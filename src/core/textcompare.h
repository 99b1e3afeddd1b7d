#pragma once

#include <QString>

inline bool equalsAnyCase(const QString &left, const QString &right)
{
    return left.compare(right, Qt::CaseInsensitive) == 0;
}
