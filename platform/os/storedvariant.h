#pragma once

#include <QByteArray>
#include <QVariant>

#include <optional>

namespace os {

/// The value that QDataStream wrote into `bytes` as a QVariant, in the layout of Qt 4.0 that settings files keep,
/// read as QDataStream reads it; nothing when the bytes are damaged. Before QDataStream reads them, the bytes are
/// walked: every count must fit in the bytes that are left, values inside values go no deeper than a settings file
/// needs, and every type must be one whose reading the bytes bound. QDataStream itself would reserve whatever a
/// count says and recurse as deep as the bytes go. Bytes after the value are left, as QDataStream leaves them.
std::optional<QVariant> storedVariant(const QByteArray &bytes);

/// The same for a QDateTime that QDataStream wrote as a QVariant in the layout of Qt 5.6, which keeps its time zone.
std::optional<QVariant> storedDateTime(const QByteArray &bytes);

} // namespace os
