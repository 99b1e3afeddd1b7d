#pragma once

#include <QString>

#include <optional>

class QByteArray;
class QFileDevice;
class QSaveFile;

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

/// Fills `file`, open for writing, with `content`, up to the disk: true only when every byte is there. Logs why it is
/// not. Whoever opened the file commits it, or drops it on false.
[[nodiscard]] bool fillWhole(QFileDevice &file, const QByteArray &content);

/// Removes the copies of `file`'s target that writers killed in the middle of their commit left beside it under a
/// temporary name, but for `file`'s own. Only while no other writer of that file can be in its commit, as under
/// the lock file of QSettings.
void removeLeftoverCopies(const QFileDevice &file);

/// Removes the lock file at `path` when its writer is gone before it wrote its name into it, and waits until that is
/// clear, up to a quarter of a second. QLockFile would wait 30 s for such a file, which a writer killed at that moment
/// leaves; the lock files that name their writers it judges itself.
void removeAbandonedLockFile(const QString &path);

/// Logs that `path` could not be written and why, once, where the failures of the functions above go.
void logWriteFailure(const QString &path, const QString &reason);

/// Where failed writes are logged. Each program sets it at its start; until then they go to qWarning.
void setWriteFailureLog(void (*log)(const QString &text));

} // namespace os
