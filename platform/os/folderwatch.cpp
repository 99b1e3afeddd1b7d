#include "os/folderwatch.h"

#include <QFile>
#include <QSocketNotifier>

#include <sys/inotify.h>
#include <unistd.h>

namespace os {

void dropWatchRecords(const Descriptor &inotify)
{
    char records[4096];
    while (::read(inotify.handle(), records, sizeof(records)) > 0) {}
}

FolderWatch::FolderWatch(const QString &folder, QObject *parent)
    : QObject(parent)
    , m_inotify(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK))
{
    constexpr uint32_t kChanges = IN_CLOSE_WRITE | IN_MOVED_TO | IN_MOVED_FROM | IN_CREATE | IN_DELETE;
    if (!m_inotify.isValid() || ::inotify_add_watch(m_inotify.handle(), QFile::encodeName(folder), kChanges) < 0)
        return;
    m_notifier = new QSocketNotifier(m_inotify.handle(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &FolderWatch::takeChanges);
}

FolderWatch::~FolderWatch()
{
    // Before the descriptor that it listens to is closed.
    delete m_notifier;
}

void FolderWatch::takeChanges()
{
    // Which file changed does not matter to those who listen: they read what they need again.
    dropWatchRecords(m_inotify);
    emit changed();
}

} // namespace os
