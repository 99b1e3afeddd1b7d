#include "os/folderwatch.h"

#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>

#include <sys/inotify.h>
#include <unistd.h>

namespace os {
namespace {

/// A file whole, or gone; and, for isBeingWritten(), the writes before it is whole.
constexpr uint32_t kWatched =
    IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MODIFY | IN_DELETE_SELF | IN_MOVE_SELF;
/// A new file made whole elsewhere, as a replacing writer makes it, is linked in and tells of nothing else.
constexpr uint32_t kWhole = IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE;
constexpr uint32_t kGone = IN_DELETE | IN_MOVED_FROM;
/// Read at a time: room for some hundreds of records, which the loop reads until none are left.
constexpr int kRecordBytes = 16 * 1024;

} // namespace

FileChanges::FileChanges()
    : m_inotify(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK))
{
}

bool FileChanges::add(const QString &path)
{
    const std::lock_guard lock(m_mutex);
    const QString folder = QFileInfo(path).absolutePath();
    const int watch =
        m_inotify.isValid() ? ::inotify_add_watch(m_inotify.handle(), QFile::encodeName(folder), kWatched) : -1;
    if (watch < 0)
        return false;
    m_folders.insert(watch, folder);
    m_files.insert(folder + '/' + QFileInfo(path).fileName());
    return true;
}

QSet<QString> FileChanges::takeChanges()
{
    const std::lock_guard lock(m_mutex);
    readRecords();
    return std::exchange(m_changed, {});
}

bool FileChanges::isBeingWritten(const QString &path)
{
    const std::lock_guard lock(m_mutex);
    readRecords();
    return m_written.contains(QFileInfo(path).absoluteFilePath());
}

void FileChanges::readRecords()
{
    alignas(inotify_event) char records[kRecordBytes];
    for (ssize_t size; (size = ::read(m_inotify.handle(), records, sizeof(records))) > 0;) {
        for (ssize_t at = 0; at < size;) {
            const auto *record = reinterpret_cast<const inotify_event *>(records + at);
            at += ssize_t(sizeof(inotify_event) + record->len);
            if (record->mask & IN_Q_OVERFLOW) {
                // What came in between is lost: any file may have been closed since.
                m_written.clear();
                m_changed.unite(m_files);
                continue;
            }
            const QString folder = m_folders.value(record->wd);
            if (folder.isEmpty())
                continue;
            if (record->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
                // The folder has gone, and what it held with it. A folder made again in its place is watched anew.
                if (record->mask & IN_IGNORED)
                    m_folders.remove(record->wd);
                for (const QString &file : std::as_const(m_files)) {
                    if (file.startsWith(folder + '/'))
                        m_changed.insert(file);
                }
                continue;
            }
            const QString file = folder + '/' + QFile::decodeName(record->name);
            if (record->len == 0 || !m_files.contains(file))
                continue;
            if (record->mask & IN_MODIFY) {
                // Written again before anyone was told: it is told of once it is closed again.
                m_written.insert(file);
                m_changed.remove(file);
            } else if (record->mask & (kWhole | kGone)) {
                m_written.remove(file);
                m_changed.insert(file);
            }
        }
    }
}

FolderWatch::FolderWatch(const QStringList &files, QObject *parent)
    : QObject(parent)
{
    for (const QString &file : files) {
        if (!m_changes.add(file))
            return;
    }
    m_notifier = new QSocketNotifier(m_changes.handle(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &FolderWatch::takeChanges);
}

FolderWatch::~FolderWatch()
{
    // Before the descriptor that it listens to is closed.
    delete m_notifier;
}

void FolderWatch::takeChanges()
{
    if (!m_changes.takeChanges().isEmpty())
        emit changed();
}

} // namespace os
