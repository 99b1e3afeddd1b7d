#include "os/namedmutex.h"

#include "os/folders.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

// These are locks of the open file, as with flock; unlike those they can be asked about without taking them.

namespace os {
namespace {

QString lockFile(const QString &name)
{
    return runtimeFile("mutex/" + name);
}

struct flock wholeFile()
{
    struct flock range = {};
    range.l_type = F_WRLCK;
    range.l_whence = SEEK_SET;
    return range;
}

QString failure(const QString &path, int error)
{
    return QString("%1: %2").arg(path, qt_error_string(error));
}

/// Opens the lock file, made if it is not there. It is never one that a link names, which would make it elsewhere.
Descriptor openLockFile(const QString &path, QString &error)
{
    const auto open = [&path] {
        return Descriptor(
            ::open(QFile::encodeName(path), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR));
    };
    Descriptor file = open();
    if (file.isValid())
        return file;
    if (errno != ENOENT) {
        error = failure(path, errno);
        return file;
    }
    // The folder of locks is not there: it is made at first use, and its own reason says why it cannot be.
    const QString folder = QFileInfo(path).path();
    if (::mkdir(QFile::encodeName(folder), S_IRWXU) != 0 && errno != EEXIST) {
        error = failure(folder, errno);
        return file;
    }
    file = open();
    if (!file.isValid())
        error = failure(path, errno);
    return file;
}

} // namespace

NamedMutex::NamedMutex(const QString &name)
    : m_path(lockFile(name))
{
}

bool NamedMutex::exists(const QString &name)
{
    const Descriptor file(::open(QFile::encodeName(lockFile(name)), O_RDONLY | O_CLOEXEC));
    struct flock range = wholeFile();
    return file.isValid() && ::fcntl(file.handle(), F_OFD_GETLK, &range) == 0 && range.l_type != F_UNLCK;
}

bool NamedMutex::tryLock()
{
    return take(F_OFD_SETLK);
}

bool NamedMutex::lock()
{
    return take(F_OFD_SETLKW);
}

void NamedMutex::unlock()
{
    m_file = Descriptor();
}

bool NamedMutex::take(int command)
{
    m_error.clear();
    if (m_file.isValid())
        return true;

    Descriptor file = openLockFile(m_path, m_error);
    if (!file.isValid())
        return false;
    struct flock range = wholeFile();
    while (::fcntl(file.handle(), command, &range) != 0) {
        if (errno == EINTR)
            continue;
        // These two say that somebody else holds it.
        if (errno != EAGAIN && errno != EACCES)
            m_error = failure(m_path, errno);
        return false;
    }
    m_file = std::move(file);
    return true;
}

} // namespace os
