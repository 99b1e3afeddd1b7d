#pragma once

#include <QString>

#include <optional>

class QByteArray;
class QSaveFile;
class QSettings;

namespace os {

/// The content of a file that another process may have left, unless it cannot be read or holds more than
/// `mostBytes`: no more than that is read.
std::optional<QByteArray> readFileOfAtMost(const QString &path, qint64 mostBytes);

/// Puts `content` in the place of the file at `path` as a whole, or leaves that file as it was, logs why and says why
/// in `error`. Its folder must be there.
bool writeWholeFile(const QString &path, const QByteArray &content, QString *error = nullptr);

/// Ends a write into `file`: commits it only when every byte has reached the disk, and otherwise cancels it, so that
/// the earlier file stays, and logs why. QSaveFile alone puts a file in place whose buffered tail a full disk refused.
[[nodiscard]] bool commitWhole(QSaveFile &file, QString *error = nullptr);

/// Writes out the changes of `settings`. When the file did not take them all, the earlier file stays or is put back,
/// the failure is logged and false returned.
bool syncSettings(QSettings &settings);

/// Where failed writes are logged. Until a log is set, they go to qWarning.
void setWriteFailureLog(void (*log)(const QString &text));

} // namespace os
