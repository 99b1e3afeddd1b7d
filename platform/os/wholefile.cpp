#include "os/wholefile.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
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
    char target[PATH_MAX];
    if (!::realpath(QFile::encodeName(file.fileName()).constData(), target))
        return;
    char *const slash = std::strrchr(target, '/');
    const std::string name = std::string(slash + 1) + '.';
    *slash = '\0';
    const std::string folder = slash == target ? "/" : target;
    DIR *const entries = ::opendir(folder.c_str());
    if (!entries)
        return;
    struct stat own = {};
    const bool ownKnown = ::fstat(file.handle(), &own) == 0;
    const auto isCopyOf = [&](const char *entry) {
        constexpr size_t kRandomPart = 6;
        return std::strlen(entry) == name.size() + kRandomPart && std::strncmp(entry, name.c_str(), name.size()) == 0
               && std::all_of(entry + name.size(), entry + name.size() + kRandomPart,
                              [](char ch) { return std::isalnum(uchar(ch)); });
    };
    while (const dirent *entry = ::readdir(entries)) {
        struct stat leftover = {};
        if (isCopyOf(entry->d_name) && ::fstatat(::dirfd(entries), entry->d_name, &leftover, AT_SYMLINK_NOFOLLOW) == 0
            && S_ISREG(leftover.st_mode)
            && !(ownKnown && leftover.st_ino == own.st_ino && leftover.st_dev == own.st_dev))
            ::unlinkat(::dirfd(entries), entry->d_name, 0);
    }
    ::closedir(entries);
}

void removeAbandonedLockFile(const QString &path)
{
    // A writer makes its lock file, locks it and writes its name into it at once. One that stays empty and unlocked
    // for a quarter of a second has lost its writer; a younger one is left alone, since its writer may be about to lock
    // it.
    constexpr qint64 kAbandonedAfterNs = 250'000'000;
    constexpr qint64 kLookAgainNs = 20'000'000;
    const QByteArray name = QFile::encodeName(path);
    for (;;) {
        struct stat lock = {};
        timespec now = {};
        if (::stat(name.constData(), &lock) != 0 || lock.st_size != 0 || ::clock_gettime(CLOCK_REALTIME, &now) != 0)
            return;
        const qint64 age = (now.tv_sec - lock.st_mtim.tv_sec) * 1'000'000'000 + (now.tv_nsec - lock.st_mtim.tv_nsec);
        if (age < kAbandonedAfterNs) {
            const timespec pause = {0, long(std::min(kAbandonedAfterNs - age, kLookAgainNs))};
            ::nanosleep(&pause, nullptr);
            continue;
        }
        const int handle = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        struct stat opened = {};
        if (handle >= 0 && ::fstat(handle, &opened) == 0 && opened.st_ino == lock.st_ino && opened.st_size == 0
            && ::flock(handle, LOCK_EX | LOCK_NB) == 0)
            ::unlink(name.constData());
        if (handle >= 0)
            ::close(handle);
        return;
    }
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
