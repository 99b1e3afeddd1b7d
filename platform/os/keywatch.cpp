#include "os/keywatch.h"

#include "os/folders.h"
#include "os/folderwatch.h"
#include "os/inifile.h"
#include "os/wait.h"

#include <QFile>
#include <QFileInfo>

#include <mutex>
#include <set>

#include <sys/inotify.h>

namespace os {

struct KeyWatch::State
{
    QString file;
    QString group;
    QMap<QString, QByteArray> values = {}; ///< the texts of the key's values in the file
    const Event *event = nullptr;          ///< set while a notice is asked for
    bool changed = false;                  ///< since the last notice
};

namespace {

/// What the file on the disk holds, which another process wrote: this one's changes count once they are written. The
/// values' texts tell a change, and none of them is decoded.
QMap<QString, QByteArray> readKey(const KeyWatch::State &key)
{
    QFile file(key.file);
    const IniFile settings(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
    const QString prefix = key.group.isEmpty() ? QString() : key.group + '/';
    const QMap<QString, IniFile::Span> &values = settings.values();
    QMap<QString, QByteArray> texts;
    for (auto value = values.lowerBound(prefix); value != values.cend() && value.key().startsWith(prefix); ++value) {
        const QByteArray text = settings.text().mid(value->from, value->to - value->from);
        texts.insert(texts.cend(), value.key().mid(prefix.size()), keptValueText(text, settings.utf8()));
    }
    return texts;
}

void deliverNotice(KeyWatch::State &key)
{
    if (!key.changed || !key.event)
        return;
    key.changed = false;
    std::exchange(key.event, nullptr)->set();
}

/// The process's one inotify instance, of which the system grants each user only a few.
class FolderWatcher
{
public:
    /// Never destroyed, like the thread that calls it.
    static FolderWatcher &instance()
    {
        static FolderWatcher &watcher = *new FolderWatcher;
        return watcher;
    }

    bool add(KeyWatch::State &key)
    {
        const std::lock_guard lock(m_mutex);
        if (!watchFolderOf(key))
            return false;
        key.values = readKey(key);
        m_keys.insert(&key);
        return true;
    }

    void remove(KeyWatch::State &key)
    {
        const std::lock_guard lock(m_mutex);
        m_keys.erase(&key);
    }

    bool requestNotice(KeyWatch::State &key, const Event &event)
    {
        const std::lock_guard lock(m_mutex);
        if (!watchFolderOf(key))
            return false;
        key.event = &event;
        deliverNotice(key);
        return true;
    }

private:
    FolderWatcher() = default;

    /// The folder, because a settings file is replaced whenever it is written.
    bool watchFolderOf(const KeyWatch::State &key)
    {
        if (!m_wait) {
            m_inotify = Descriptor(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK));
            m_wait = m_inotify.isValid() ? Wait::create([this] { onFolderChanged(); }) : nullptr;
            if (!m_wait)
                return false;
            m_wait->armForReading(m_inotify.handle());
        }
        const QByteArray folder = QFile::encodeName(QFileInfo(key.file).path());
        return ::inotify_add_watch(m_inotify.handle(), folder, IN_CLOSE_WRITE | IN_MOVED_TO | IN_CREATE | IN_DELETE)
               >= 0;
    }

    void onFolderChanged()
    {
        const std::lock_guard lock(m_mutex);
        dropWatchRecords(m_inotify);

        for (KeyWatch::State *key : m_keys) {
            QMap<QString, QByteArray> values = readKey(*key);
            key->changed |= values != key->values;
            key->values = std::move(values);
            deliverNotice(*key);
        }
        m_wait->armForReading(m_inotify.handle());
    }

    std::mutex m_mutex;
    Descriptor m_inotify;
    std::unique_ptr<Wait> m_wait;
    std::set<KeyWatch::State *> m_keys;
};

} // namespace

std::unique_ptr<KeyWatch> KeyWatch::open(const QString &subKey)
{
    constexpr int kApplication = 2; // after "Software" and the company
    const QStringList parts = subKey.split('\\', Qt::SkipEmptyParts);
    if (parts.size() <= kApplication || parts.first().compare("Software", Qt::CaseInsensitive) != 0)
        return nullptr;

    std::unique_ptr<State> state(new State{settingsFile(parts[kApplication]), parts.mid(kApplication + 1).join('/')});
    if (!FolderWatcher::instance().add(*state))
        return nullptr;
    return std::unique_ptr<KeyWatch>(new KeyWatch(std::move(state)));
}

KeyWatch::KeyWatch(std::unique_ptr<State> state)
    : m_state(std::move(state))
{
}

KeyWatch::~KeyWatch()
{
    FolderWatcher::instance().remove(*m_state);
}

bool KeyWatch::notifyOnChange(const Event &event)
{
    return FolderWatcher::instance().requestNotice(*m_state, event);
}

} // namespace os
