#include "os/wholefile.h"

#include "os/descriptor.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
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

namespace {

FileVersion versionFrom(const struct stat &status)
{
    constexpr qint64 kNanoseconds = 1'000'000'000;
    return {FileIdentity{quint64(status.st_dev), quint64(status.st_ino)}, qint64(status.st_size),
            qint64(status.st_mtim.tv_sec) * kNanoseconds + status.st_mtim.tv_nsec};
}

} // namespace

FileVersion versionOf(const QString &path)
{
    struct stat status = {};
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return versionFrom(status);
}

std::optional<VersionedFile> readVersioned(const QString &path, QString *error)
{
    VersionedFile file;
    file.handle = Descriptor(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
    struct stat status = {};
    if (!file.handle.isValid() && errno == ENOENT)
        return file;
    if (!file.handle.isValid() || ::fstat(file.handle.handle(), &status) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    if (S_ISDIR(status.st_mode)) {
        *error = "it is a folder";
        return std::nullopt;
    }
    file.version = versionFrom(status);
    // The size is a hint: a file that another program writes in place may grow or shrink meanwhile.
    file.content.resize(int(std::min<qint64>(status.st_size, std::numeric_limits<int>::max() - 1)) + 1);
    int filled = 0;
    for (;;) {
        if (filled == file.content.size())
            file.content.resize(filled * 2 + 1);
        const ssize_t got =
            ::read(file.handle.handle(), file.content.data() + filled, size_t(file.content.size() - filled));
        if (got == 0)
            break;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *error = QString::fromLocal8Bit(std::strerror(errno));
            return std::nullopt;
        }
        filled += int(got);
    }
    file.content.resize(filled);
    return file;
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
