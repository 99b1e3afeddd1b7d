#include "os/namedmutex.h"

#include "os/folders.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// These are locks of the open file, as with flock; unlike those they can be asked about without taking them. A holder
// deletes its lock file before it lets go, so that the folder keeps only the files of live holders: a lock counts only
// on the file that the path still names once it is taken, and a taker that locked a deleted one opens the path anew.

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

/// Whether `path` still names the open file.
bool isNamedBy(const Descriptor &file, const QByteArray &path)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(file.handle(), &opened) == 0 && ::lstat(path, &named) == 0 && opened.st_dev == named.st_dev
           && opened.st_ino == named.st_ino;
}

} // namespace

NamedMutex::NamedMutex(const QString &name)
    : m_path(lockFile(name))
{
}

NamedMutex::~NamedMutex()
{
    unlock();
}

bool NamedMutex::exists(const QString &name)
{
    const QByteArray path = QFile::encodeName(lockFile(name));
    for (;;) {
        const Descriptor file(::open(path, O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
        struct flock range = wholeFile();
        if (!file.isValid() || ::fcntl(file.handle(), F_OFD_GETLK, &range) != 0)
            return false;
        if (range.l_type != F_UNLCK)
            return true;
        // Let go of and deleted while it was asked about: a holder since may have made it anew.
        if (isNamedBy(file, path) || ::access(path, F_OK) != 0)
            return false;
    }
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
    // Deleted while it is held: nobody else deletes it or makes another at its path meanwhile.
    if (m_file.isValid() && isNamedBy(m_file, QFile::encodeName(m_path)))
        ::unlink(QFile::encodeName(m_path));
    m_file = Descriptor();
}

bool NamedMutex::take(int command)
{
    m_error.clear();
    if (m_file.isValid())
        return true;

    for (;;) {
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
        if (isNamedBy(file, QFile::encodeName(m_path))) {
            m_file = std::move(file);
            return true;
        }
    }
}

} // namespace os
