#include "os/writerlock.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {
namespace {

/// Whether this thread holds a writer lock.
thread_local bool holding = false;

} // namespace

std::optional<QString> writtenFile(const QString &path)
{
    constexpr int kMostLinks = 40; // as many as the system follows in one path
    QByteArray file = QFile::encodeName(path);
    for (int link = 0; link <= kMostLinks; ++link) {
        struct stat status = {};
        char target[PATH_MAX];
        if (::lstat(file.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
            return QFile::decodeName(file);
        const ssize_t size = ::readlink(file.constData(), target, sizeof target);
        if (size <= 0 || size_t(size) == sizeof target)
            return QFile::decodeName(file);
        const QByteArray next(target, int(size));
        const int slash = file.lastIndexOf('/');
        file = next.startsWith('/') || slash < 0 ? next : file.left(slash + 1) + next;
    }
    return std::nullopt;
}

WriterLock::WriterLock(const QString &path, Use use)
{
    const std::optional<QString> file = writtenFile(path);
    if (holding || !file)
        return;
    const int slash = file->lastIndexOf('/');
    QByteArray folder = slash < 0 ? QByteArray(".") : QFile::encodeName(file->left(slash));
    if (slash == 0)
        folder = "/";
    Descriptor handle(::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!handle.isValid())
        return;
    while (::flock(handle.handle(), use == Use::Writing ? LOCK_EX : LOCK_SH) != 0) {
        if (errno != EINTR)
            return;
    }
    m_folder = std::move(handle);
    holding = true;
}

WriterLock::~WriterLock()
{
    if (isHeld())
        holding = false; // the descriptor lets the lock go as it closes
}

} // namespace os
