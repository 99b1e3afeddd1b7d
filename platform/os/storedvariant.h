#pragma once

#include <QByteArray>
#include <QVariant>

#include <optional>

namespace os {

/// Why the bytes of a stored value give no value.
enum class StoredFault {
    Damaged,     ///< no Qt writes them: a count that the bytes cannot hold, a type that none has, bytes cut short
    NotReadHere, ///< Qt may have written them, but they are not read here: a type whose reader trusts its bytes
                 ///< or compiles what they hold, a program's own type, nesting beyond what is read, a time zone
                 ///< that this system does not list
};

/// A value read from its stored bytes, or, without one, why there is none.
struct StoredValue
{
    std::optional<QVariant> value;
    StoredFault fault = StoredFault::Damaged;
};

/// The value that QDataStream wrote into `bytes` as a QVariant, in the layout of Qt 4.0 that settings files keep,
/// read as QDataStream reads it, in a time, memory and stack that the bytes bound: every count must fit in the bytes
/// that are left, values inside values go no deeper than a settings file needs, and no type is read whose reader
/// would take what the bytes say on trust. Bytes after the value are left, as QDataStream leaves them.
StoredValue readStoredVariant(const QByteArray &bytes);

/// The same for a QDateTime that QDataStream wrote as a QVariant in the layout of Qt 5.6, which keeps its time zone.
/// A zone is only one that this system lists, or one made from the offset and names that the bytes keep beside its
/// name: QTimeZone would open any other name as a file.
StoredValue readStoredDateTime(const QByteArray &bytes);

/// The value of readStoredVariant, without why there is none.
std::optional<QVariant> storedVariant(const QByteArray &bytes);

/// The value of readStoredDateTime, without why there is none.
std::optional<QVariant> storedDateTime(const QByteArray &bytes);

} // namespace os
