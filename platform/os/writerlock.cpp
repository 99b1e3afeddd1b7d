#include "os/writerlock.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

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

QString WriterLock::lockFileOf(const QString &file)
{
    return file + ".writer";
}

WriterLock::WriterLock(const QString &file, Wait wait)
{
    const QByteArray name = QFile::encodeName(lockFileOf(file));
    // Open for writing: a network file system grants a write lock only on such a descriptor.
    Descriptor lock(::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (!lock.isValid()) {
        m_whyNot = QString("its lock file %1 cannot be opened: %2").arg(lockFileOf(file), std::strerror(errno));
        return;
    }
    // A lock of the open file itself, not of the process: two threads of one process keep each other out too, and
    // closing another descriptor of the file lets nothing go.
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    int result = 0;
    while ((result = ::fcntl(lock.handle(), wait == Wait::ForHolder ? F_OFD_SETLKW : F_OFD_SETLK, &whole)) != 0
           && errno == EINTR) {}
    if (result == 0) {
        m_lock = std::move(lock);
        m_state = State::Held;
        return;
    }
    if (wait == Wait::NotAtAll && (errno == EAGAIN || errno == EACCES)) {
        m_state = State::Busy;
        return;
    }
    m_whyNot = QString("its lock file %1 cannot be locked: %2").arg(lockFileOf(file), std::strerror(errno));
}

} // namespace os
