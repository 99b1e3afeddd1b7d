#include "os/writerlock.h"

#include <QFile>

#include <algorithm>
#include <chrono>

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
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
    : m_file(file)
{
    const QByteArray name = QFile::encodeName(lockFileOf(file));
    // Open for writing: a network file system grants a write lock only on such a descriptor.
    m_lock = Descriptor(::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666));
    if (!m_lock.isValid()) {
        m_whyNot = QString("its lock file %1 cannot be opened: %2").arg(lockFileOf(file), std::strerror(errno));
        return;
    }
    take(wait);
}

void WriterLock::tryAgain()
{
    if (m_state == State::Busy)
        take(Wait::NotAtAll);
}

void WriterLock::take(Wait wait)
{
    // A lock of the open file itself, not of the process: two threads of one process keep each other out too, and
    // closing another descriptor of the file lets nothing go.
    struct flock whole = {};
    whole.l_type = F_WRLCK;
    whole.l_whence = SEEK_SET;
    int result = 0;
    while ((result = ::fcntl(m_lock.handle(), wait == Wait::ForHolder ? F_OFD_SETLKW : F_OFD_SETLK, &whole)) != 0
           && errno == EINTR) {}
    if (result == 0) {
        m_state = State::Held;
        return;
    }
    if (wait == Wait::NotAtAll && (errno == EAGAIN || errno == EACCES)) {
        m_state = State::Busy;
        return;
    }
    m_state = State::Failed;
    m_whyNot = QString("its lock file %1 cannot be locked: %2").arg(lockFileOf(m_file), std::strerror(errno));
    m_lock = Descriptor();
}

void LockReleaseWait::watch(const QString &file)
{
    if (m_watched.contains(file))
        return;
    if (!m_changes.isValid()) {
        const std::lock_guard lock(m_mutex);
        m_changes = Descriptor(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
        m_wakeEvent = Descriptor(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK));
    }
    const int watch =
        m_changes.isValid() ? ::inotify_add_watch(
            m_changes.handle(), QFile::encodeName(WriterLock::lockFileOf(file)).constData(), IN_CLOSE_WRITE)
                            : -1;
    if (watch >= 0)
        m_watched.insert(file, watch);
}

void LockReleaseWait::forget(const QString &file)
{
    const auto watch = m_watched.constFind(file);
    if (watch == m_watched.cend())
        return;
    // Two names of one lock file share one watch: it goes with the last of them.
    const int number = *watch;
    m_watched.erase(watch);
    if (std::find(m_watched.cbegin(), m_watched.cend(), number) == m_watched.cend())
        ::inotify_rm_watch(m_changes.handle(), number);
    if (m_watched.isEmpty()) {
        const std::lock_guard lock(m_mutex);
        m_changes = Descriptor();
        m_wakeEvent = Descriptor();
    }
}

void LockReleaseWait::wake()
{
    const std::lock_guard lock(m_mutex);
    m_wake = true;
    m_woken.notify_all();
    if (m_wakeEvent.isValid())
        ::eventfd_write(m_wakeEvent.handle(), 1);
}

void LockReleaseWait::wait(int ms)
{
    std::unique_lock lock(m_mutex);
    if (!m_changes.isValid()) {
        // Nothing to hear of from the system: a wake or the time ends the wait.
        const auto woken = [&] { return m_wake; };
        if (ms < 0)
            m_woken.wait(lock, woken);
        else
            m_woken.wait_for(lock, std::chrono::milliseconds(ms), woken);
        m_wake = false;
        return;
    }
    if (std::exchange(m_wake, false))
        return;
    pollfd handles[] = {{m_wakeEvent.handle(), POLLIN, 0}, {m_changes.handle(), POLLIN, 0}};
    lock.unlock(); // only this thread closes them
    while (::poll(handles, std::size(handles), ms) < 0 && errno == EINTR) {}
    eventfd_t woken = 0;
    ::eventfd_read(m_wakeEvent.handle(), &woken);
    // Only that something changed counts, so the records are read away unread, as many at a time as fit.
    constexpr int kRecordBytes = 4096;
    alignas(inotify_event) char records[kRecordBytes];
    while (::read(m_changes.handle(), records, sizeof records) > 0) {}
    lock.lock();
    m_wake = false;
}

} // namespace os
