#pragma once

#include "os/descriptor.h"

#include <QByteArray>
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

/// Which file a name or an open file is, as the system tells files apart.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileIdentity &) const = default;
};
/// The file at `path`, through its links; none where there is none.
std::optional<FileIdentity> identityOf(const QString &path);
std::optional<FileIdentity> identityOf(const QFileDevice &file);

/// What tells one content of a file from another, where files are replaced whole: which file it is, its size and the
/// time of its last change to the nanosecond. A file that is not there has none of them.
struct FileVersion
{
    FileIdentity identity;
    qint64 size = -1;
    qint64 modified = 0;
    bool exists() const { return size >= 0; }
    bool operator==(const FileVersion &) const = default;
};
/// The version of the file at `path` now, through its links.
FileVersion versionOf(const QString &path);

/// A file read whole, with the version of what was read, which its open descriptor tells, and that descriptor: while
/// it is open, no other file can have its identity.
struct VersionedFile
{
    QByteArray content;
    FileVersion version;
    Descriptor handle;
};
/// Reads the file at `path`, or says why not in `error`. A file that is not there is read as empty.
std::optional<VersionedFile> readVersioned(const QString &path, QString *error);

/// Logs that `path` could not be written and why, once, where the failures of the functions above go.
void logWriteFailure(const QString &path, const QString &reason);

/// Where failed writes are logged. Each program sets it at its start; until then they go to qWarning.
void setWriteFailureLog(void (*log)(const QString &text));

} // namespace os
