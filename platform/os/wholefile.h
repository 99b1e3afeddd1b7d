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
/// The same without a line in the log: why it failed, or nothing when the file is in place. For a writer that tells
/// each cause once, however often it tries.
std::optional<QString> replaceWholeFile(const QString &path, const QByteArray &content);

/// The moments of a read or a write of a whole file that a slow disk stretches: the file opened for reading, the new
/// content written and about to go to the disk, and on the disk and about to be renamed into place.
enum class FileStep { Opened, Syncing, Renaming };
/// Called at each of those moments on the thread that reads or writes, where set; a test of a slow disk sets it.
void setFileStepHook(void (*hook)(FileStep step, const QString &path));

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
/// times of its last change of content and of its last change at all, to the nanosecond. A new file that the system
/// gives a freed identity has another change time, so no descriptor need be held to keep the identity taken. A file
/// that is not there has none of them.
struct FileVersion
{
    FileIdentity identity;
    qint64 size = -1;
    qint64 modified = 0;
    qint64 changed = 0;
    bool exists() const { return size >= 0; }
    bool operator==(const FileVersion &) const = default;
};
/// The version of the file at `path` now, through its links.
FileVersion versionOf(const QString &path);

/// A file read whole, with the version of what was read, which its open descriptor told.
struct VersionedFile
{
    QByteArray content;
    FileVersion version;
};
/// The most bytes that readVersioned reads of a file.
constexpr qint64 kMostVersionedBytes = 64 * 1024 * 1024;
/// Reads the file at `path`, or says why not in `error`: a file larger than kMostVersionedBytes, and anything but a
/// plain file (a folder, a device, a pipe, a socket, a link to one of them), is not read, and no open waits for a
/// writer of a pipe. A file that is not there is read as empty.
std::optional<VersionedFile> readVersioned(const QString &path, QString *error);

/// Logs that `path` could not be written and why, once, where the failures of the functions above go.
void logWriteFailure(const QString &path, const QString &reason);

/// Logs that `path` could not be read and why, where the failures of writes go.
void logReadFailure(const QString &path, const QString &reason);

/// Where failed writes are logged. Each program sets it at its start; until then they go to qWarning.
void setWriteFailureLog(void (*log)(const QString &text));

} // namespace os
