#pragma once

#include <QStringList>
#include <QVariant>

#include <cmath>

namespace test {

/// A value as a text that tells two readings of it apart: its text and type, a NaN equal to itself, and a list of
/// texts other than one of variants. For the tests, and the fuzz targets, that compare readers.
inline QString valueText(const QVariant &value)
{
    if (value.userType() == QMetaType::Double && std::isnan(value.toDouble()))
        return "nan";
    if (value.userType() == QMetaType::QStringList)
        return value.toStringList().join('\x1F') + ":list";
    if (value.userType() == QMetaType::QVariantList) {
        QStringList items;
        for (const QVariant &item : value.toList())
            items.append(valueText(item));
        return items.join('\x1F') + ":variants";
    }
    return value.toString() + ':' + value.typeName();
}

} // namespace test
