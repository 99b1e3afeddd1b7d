#include "os/wholefile.h"

#include "os/descriptor.h"

#include <QFile>
#include <QSaveFile>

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

void removeUnheldLockFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const Descriptor lock(::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK));
    struct stat opened = {};
    struct stat named = {};
    // A live writer holds its lock file locked from just after it made it until just before it removes it.
    if (lock.isValid() && ::fstat(lock.handle(), &opened) == 0 && S_ISREG(opened.st_mode)
        && ::flock(lock.handle(), LOCK_EX | LOCK_NB) == 0 && ::lstat(name.constData(), &named) == 0
        && named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
        ::unlink(name.constData());
}

std::optional<FileIdentity> identityOf(const QString &path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return FileIdentity{quint64(status.st_dev), quint64(status.st_ino)};
}

std::optional<FileIdentity> identityOf(const QFileDevice &file)
{
    struct stat status = {};
    if (file.handle() < 0 || ::fstat(file.handle(), &status) != 0)
        return std::nullopt;
    return FileIdentity{quint64(status.st_dev), quint64(status.st_ino)};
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
