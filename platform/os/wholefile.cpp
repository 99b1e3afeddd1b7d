#include "os/wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

std::atomic<void (*)(const QString &)> failureLog = nullptr;

bool fail(const QString &path, const QString &reason, QString *error)
{
    logWriteFailure(path, reason);
    if (error)
        *error = reason;
    return false;
}

/// Why `file` did not take all of `content` up to the disk, or nothing when it did. write() may only fill the buffer,
/// and flush() tells whether the disk took it; a write that goes to the disk at once takes what the disk has room for
/// and tells no error, nor does Qt say why it failed.
std::optional<QString> fillFailure(QFileDevice &file, const QByteArray &content)
{
    errno = 0;
    const bool whole = file.write(content) == content.size() && file.flush() && file.error() == QFileDevice::NoError;
    const int systemError = errno;
    if (whole)
        return std::nullopt;
    return systemError != 0 ? QString::fromLocal8Bit(std::strerror(systemError)) : file.errorString();
}

} // namespace

std::optional<QByteArray> readFileOfAtMost(const QString &path, qint64 mostBytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > mostBytes)
        return std::nullopt;
    // The file may grow meanwhile.
    QByteArray content = file.read(mostBytes + 1);
    if (content.size() > mostBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return content;
}

bool commitWhole(QSaveFile &file, QString *error)
{
    // flush() puts the buffered tail on the disk, whose failure commit() would overlook.
    if (file.error() != QFileDevice::NoError || !file.flush()) {
        const QString reason = file.errorString();
        file.cancelWriting(); // its temporary file goes with it
        return fail(file.fileName(), reason, error);
    }
    return file.commit() || fail(file.fileName(), file.errorString(), error);
}

bool writeWholeFile(const QString &path, const QByteArray &content, QString *error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return fail(path, file.errorString(), error);
    if (const std::optional<QString> reason = fillFailure(file, content)) {
        file.cancelWriting();
        return fail(path, *reason, error);
    }
    return file.commit() || fail(path, file.errorString(), error);
}

bool fillWhole(QFileDevice &file, const QByteArray &content)
{
    const std::optional<QString> reason = fillFailure(file, content);
    return !reason || fail(file.fileName(), *reason, nullptr);
}

void removeLeftoverCopies(const QFileDevice &file)
{
    // QSaveFile names a temporary file as its target, followed by '.' and six letters or digits.
    const QFileInfo target(QFileInfo(file.fileName()).canonicalFilePath());
    if (target.filePath().isEmpty())
        return;
    struct stat own = {};
    const bool ownKnown = ::fstat(file.handle(), &own) == 0;
    const QString prefix = target.fileName() + '.';
    const QDir folder = target.dir();
    for (const QString &name : folder.entryList({prefix + "??????"}, QDir::Files | QDir::Hidden | QDir::System)) {
        const auto isAlphanumeric = [](QChar ch) { return ch.isLetterOrNumber() && ch.unicode() < 0x80; };
        if (!std::all_of(name.cbegin() + prefix.size(), name.cend(), isAlphanumeric))
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        struct stat leftover = {};
        if (::lstat(path.constData(), &leftover) == 0 && S_ISREG(leftover.st_mode)
            && !(ownKnown && leftover.st_ino == own.st_ino && leftover.st_dev == own.st_dev))
            ::unlink(path.constData());
    }
}

void removeAbandonedLockFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const int handle = ::open(name.constData(), O_WRONLY | O_CLOEXEC | O_NOFOLLOW);
    if (handle < 0)
        return;
    if (::flock(handle, LOCK_EX | LOCK_NB) == 0)
        ::unlink(name.constData());
    ::close(handle);
}

void logWriteFailure(const QString &path, const QString &reason)
{
    const QString text = QString("Could not write %1: %2").arg(path, reason);
    if (const auto log = failureLog.load())
        log(text);
    else
        qWarning("%s", qPrintable(text));
}

void setWriteFailureLog(void (*log)(const QString &text))
{
    failureLog = log;
}

} // namespace os
