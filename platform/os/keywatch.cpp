#include "os/keywatch.h"

#include "os/folders.h"
#include "os/folderwatch.h"
#include "os/inifile.h"
#include "os/wait.h"
#include "os/wholefile.h"
#include "os/writerlock.h"

#include <QFile>

#include <mutex>
#include <set>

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
    // Bounded as the settings' own reads are: the file may be a link to an endless device.
    QString unreadable;
    const std::optional<VersionedFile> file = readVersioned(key.file, &unreadable);
    const IniFile settings(file ? file->content : QByteArray());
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

/// Hears of the settings files of all keys through the process's one instance of FileChanges.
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
        if (!watchFileOf(key))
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
        if (!watchFileOf(key))
            return false;
        key.event = &event;
        deliverNotice(key);
        return true;
    }

private:
    FolderWatcher() = default;

    /// Again at each notice: a folder that was made after the key was opened is watched from then on, and so is the
    /// target of a link, which writers replace where it is.
    bool watchFileOf(const KeyWatch::State &key)
    {
        if (!m_wait) {
            m_wait = m_changes.isValid() ? Wait::create([this] { onFolderChanged(); }) : nullptr;
            if (!m_wait)
                return false;
            m_wait->armForReading(m_changes.handle());
        }
        if (const std::optional<QString> target = writtenFile(key.file); target && *target != key.file)
            m_changes.add(*target); // a target whose folder is not there yet has nothing to tell
        return m_changes.add(key.file);
    }

    void onFolderChanged()
    {
        const std::lock_guard lock(m_mutex);
        // A settings file being written in place is read once it is closed.
        if (!m_changes.takeChanges().isEmpty()) {
            for (KeyWatch::State *key : m_keys) {
                QMap<QString, QByteArray> values = readKey(*key);
                key->changed |= values != key->values;
                key->values = std::move(values);
                deliverNotice(*key);
            }
        }
        m_wait->armForReading(m_changes.handle());
    }

    std::mutex m_mutex;
    FileChanges m_changes;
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
