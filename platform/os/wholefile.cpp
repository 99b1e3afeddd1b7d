#include "os/wholefile.h"

#include "os/descriptor.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

std::atomic<void (*)(const QString &)> failureLog = nullptr;
std::atomic<void (*)(FileStep, const QString &)> stepHook = nullptr;

void reach(FileStep step, const QString &path)
{
    if (const auto hook = stepHook.load())
        hook(step, path);
}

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

std::optional<QString> replaceWholeFile(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    if (const std::optional<QString> reason = fillFailure(file, content)) {
        file.cancelWriting();
        return reason;
    }
    // Its own sync first, so that the moment between the sync and the rename can be told apart; commit() syncs again,
    // which then finds nothing left to do.
    reach(FileStep::Syncing, path);
    if (::fdatasync(file.handle()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        file.cancelWriting();
        return reason;
    }
    reach(FileStep::Renaming, path);
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}

bool writeWholeFile(const QString &path, const QByteArray &content, QString *error)
{
    const std::optional<QString> reason = replaceWholeFile(path, content);
    return !reason || fail(path, *reason, error);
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

qint64 nanoseconds(const timespec &time)
{
    constexpr qint64 kNanoseconds = 1'000'000'000;
    return qint64(time.tv_sec) * kNanoseconds + time.tv_nsec;
}

FileVersion versionFrom(const struct stat &status)
{
    return {FileIdentity{quint64(status.st_dev), quint64(status.st_ino)}, qint64(status.st_size),
            nanoseconds(status.st_mtim), nanoseconds(status.st_ctim)};
}

QString tooLarge()
{
    return QString("it is larger than the %1 MiB that is read of a settings file").arg(kMostVersionedBytes >> 20);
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
    // Not blocking: the open of a pipe would wait for its writer.
    const Descriptor handle(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    struct stat status = {};
    if (!handle.isValid() && errno == ENOENT)
        return file;
    if (!handle.isValid() || ::fstat(handle.handle(), &status) != 0) {
        *error = QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    if (S_ISDIR(status.st_mode)) {
        *error = "it is a folder";
        return std::nullopt;
    }
    if (!S_ISREG(status.st_mode)) {
        *error = "it is not a plain file, but a device, a pipe or a socket";
        return std::nullopt;
    }
    if (status.st_size > kMostVersionedBytes) {
        *error = tooLarge();
        return std::nullopt;
    }
    reach(FileStep::Opened, path);
    file.version = versionFrom(status);
    // The size is a hint: a file that another program writes in place may grow or shrink meanwhile.
    file.content.resize(int(status.st_size) + 1);
    qint64 filled = 0;
    for (;;) {
        if (filled > kMostVersionedBytes) {
            *error = tooLarge();
            return std::nullopt;
        }
        if (filled == file.content.size())
            file.content.resize(int(std::min<qint64>(filled * 2 + 1, kMostVersionedBytes + 1)));
        const ssize_t got = ::read(handle.handle(), file.content.data() + filled, size_t(file.content.size() - filled));
        if (got == 0)
            break;
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0) {
            *error = QString::fromLocal8Bit(std::strerror(errno));
            return std::nullopt;
        }
        filled += got;
    }
    file.content.resize(int(filled));
    return file;
}

namespace {

void logFailure(const QString &text)
{
    if (const auto log = failureLog.load())
        log(text);
    else
        qWarning("%s", qPrintable(text));
}

} // namespace

void logWriteFailure(const QString &path, const QString &reason)
{
    logFailure(QString("Could not write %1: %2").arg(path, reason));
}

void logReadFailure(const QString &path, const QString &reason)
{
    logFailure(QString("Could not read %1: %2").arg(path, reason));
}

void setWriteFailureLog(void (*log)(const QString &text))
{
    failureLog = log;
}

void setFileStepHook(void (*hook)(FileStep step, const QString &path))
{
    stepHook = hook;
}

} // namespace os
