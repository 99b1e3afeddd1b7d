#include "os/namedmutex.h"

#include "os/folders.h"

#include <QFile>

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
    if (m_file.isValid())
        return true;

    Descriptor file(::open(QFile::encodeName(m_path), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR));
    struct flock range = wholeFile();
    while (::fcntl(file.handle(), command, &range) != 0) {
        if (errno != EINTR)
            return false;
    }
    m_file = std::move(file);
    return true;
}

} // namespace os
