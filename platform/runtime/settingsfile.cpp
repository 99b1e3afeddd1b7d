#include "runtime/settingsfile.h"

#include "os/wait.h"
#include "os/writerlock.h"

#include <QCoreApplication>
#include <QHash>
#include <QThread>

#include <thread>

namespace nxl::detail {
namespace {

/// How long a thread of the user interface waits for a writer of another process before its changes wait instead:
/// long enough for a write, short enough that nobody sees the window stop.
constexpr int kUserInterfaceWaitMs = 100;

/// Whether this thread is one that no window waits for, and so may wait for another process. Before the application
/// is made, the thread that will show the windows is the only one.
bool mayWait()
{
    const QCoreApplication *const application = QCoreApplication::instance();
    return application
           && !(application->inherits("QGuiApplication") && QThread::currentThread() == application->thread());
}

} // namespace

// ---- SettingsSnapshot

SettingsSnapshot::SettingsSnapshot(const QString &path, os::VersionedFile file)
    : m_path(path)
    , m_ini(std::make_unique<os::IniFile>(file.content))
    , m_version(file.version)
    , m_held(std::move(file.handle))
{
}

SettingsSnapshot::SettingsSnapshot(const QString &path, const QString &why)
    : m_path(path)
    , m_ini(std::make_unique<os::IniFile>())
    , m_unreadable(why)
{
}

std::optional<QVariant> SettingsSnapshot::value(const QString &key) const
{
    {
        const QMutexLocker lock(&m_mutex);
        if (const auto decoded = m_decoded.constFind(key); decoded != m_decoded.cend())
            return *decoded;
    }
    const std::optional<QByteArray> text = m_ini->valueText(key);
    if (!text)
        return std::nullopt;
    const os::StoredValue stored = os::iniVariant(*text, m_ini->utf8());
    const std::optional<QVariant> &value = stored.value;
    if (!value)
        os::logUnreadValue(m_path, key, *text, stored.fault);
    const QMutexLocker lock(&m_mutex);
    m_decoded.insert(key, value);
    return value;
}

void SettingsSnapshot::keepWritten(const QMap<QString, QVariant> &values)
{
    const QMutexLocker lock(&m_mutex);
    for (auto value = values.cbegin(); value != values.cend(); ++value)
        m_decoded.insert(value.key(), value.value());
}

// ---- PendingChanges and SettingsView

std::optional<QVariant> SettingsView::value(const QString &key) const
{
    if (const auto set = pending.sets.constFind(key); set != pending.sets.cend())
        return set->value;
    if (pending.removed.contains(key))
        return std::nullopt;
    return snapshot->value(key);
}

QStringList SettingsView::keysUnder(const QString &prefix) const
{
    QStringList keys;
    const QMap<QString, os::IniFile::Span> &values = snapshot->ini().values();
    for (auto value = values.lowerBound(prefix); value != values.cend() && value.key().startsWith(prefix); ++value) {
        if (!pending.removed.contains(value.key()))
            keys.append(value.key().mid(prefix.size()));
    }
    for (auto set = pending.sets.lowerBound(prefix); set != pending.sets.cend() && set.key().startsWith(prefix); ++set)
        keys.append(set.key().mid(prefix.size()));
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    return keys;
}

// ---- SettingsFile

namespace {

struct Files
{
    QMutex mutex;
    QHash<QString, SettingsFile *> byPath;
};

Files &files()
{
    // Never destroyed: other static objects read settings while the process exits, and a thread may write them.
    static auto *const files = new Files;
    return *files;
}

} // namespace

SettingsFile &SettingsFile::of(const QString &path)
{
    Files &all = files();
    const QMutexLocker lock(&all.mutex);
    SettingsFile *&file = all.byPath[path];
    if (!file)
        file = new SettingsFile(path);
    return *file;
}

void SettingsFile::writeOrTellAtEnd()
{
    Files &all = files();
    const QMutexLocker lock(&all.mutex);
    for (SettingsFile *const file : qAsConst(all.byPath)) {
        if (!file->hasPending())
            continue;
        QString why;
        const bool tried = file->m_writing.try_lock();
        const WriteOutcome outcome = tried ? file->writeUnderLock(false, &why) : WriteOutcome::Waiting;
        if (tried)
            file->m_writing.unlock();
        if (outcome == WriteOutcome::Waiting)
            os::logWriteFailure(file->m_path, "another process held the lock of its writers until this one ended, so "
                                              "this one's changes are lost");
    }
}

SettingsFile::SettingsFile(const QString &path)
    : m_path(path)
{
}

void SettingsFile::readNow(const QMap<QString, QVariant> &written)
{
    QString why;
    std::optional<os::VersionedFile> file = os::readVersioned(m_path, &why);
    auto snapshot = file ? std::make_shared<SettingsSnapshot>(m_path, std::move(*file))
                         : std::make_shared<SettingsSnapshot>(m_path, why);
    snapshot->keepWritten(written);
    const QMutexLocker lock(&m_state);
    m_snapshot = std::move(snapshot);
}

SettingsView SettingsFile::refreshed()
{
    const os::FileVersion now = os::versionOf(m_path);
    {
        const QMutexLocker lock(&m_state);
        if (m_snapshot && m_snapshot->unreadable().isEmpty() && m_snapshot->version() == now)
            return {m_snapshot, m_pending};
    }
    readNow();
    return view();
}

SettingsView SettingsFile::view() const
{
    const QMutexLocker lock(&m_state);
    return {m_snapshot, m_pending};
}

void SettingsFile::set(const QString &key, const QVariant &value)
{
    const QMutexLocker lock(&m_state);
    m_pending.removed.remove(key);
    m_pending.sets.insert(key, {value, ++m_pending.last});
}

void SettingsFile::remove(const QString &tree)
{
    const QMutexLocker lock(&m_state);
    const quint64 number = ++m_pending.last;
    const QString below = tree.isEmpty() ? QString() : tree + '/';
    const QMap<QString, os::IniFile::Span> &values = m_snapshot->ini().values();
    if (!tree.isEmpty() && values.contains(tree))
        m_pending.removed.insert(tree, number);
    for (auto value = values.lowerBound(below); value != values.cend() && value.key().startsWith(below); ++value)
        m_pending.removed.insert(value.key(), number);
    m_pending.sets.remove(tree);
    for (auto set = m_pending.sets.lowerBound(below); set != m_pending.sets.end() && set.key().startsWith(below);)
        set = m_pending.sets.erase(set);
}

bool SettingsFile::hasPending() const
{
    const QMutexLocker lock(&m_state);
    return !m_pending.isEmpty();
}

WriteOutcome SettingsFile::write(QString *why)
{
    if (mayWait()) {
        const std::lock_guard writing(m_writing);
        return writeUnderLock(true, why);
    }
    if (m_writing.try_lock()) {
        const WriteOutcome outcome = writeUnderLock(false, why);
        m_writing.unlock();
        if (outcome != WriteOutcome::Waiting)
            return outcome;
    }
    // Another writer has the lock: a thread of its own waits for it, and a write that it ends in a moment is this one.
    std::unique_lock later(m_later);
    const bool alreadyWaiting = m_laterRunning;
    m_laterAsked = true;
    if (!std::exchange(m_laterStarted, true)) {
        std::thread([this] { writeLater(); }).detach();
        // What is still waiting when the application goes is not lost unsaid.
        static std::once_flag atEnd;
        std::call_once(atEnd, [] { qAddPostRoutine(&SettingsFile::writeOrTellAtEnd); });
    }
    os::waitFor(m_laterDone, 0); // the end of a round before this one
    m_laterChanged.notify_all();
    later.unlock();
    if (!alreadyWaiting)
        os::waitFor(m_laterDone, kUserInterfaceWaitMs);
    return hasPending() ? WriteOutcome::Waiting : WriteOutcome::Written;
}

void SettingsFile::writeSoon()
{
    QCoreApplication *const application = QCoreApplication::instance();
    if (!application || m_soon.exchange(true))
        return;
    QMetaObject::invokeMethod(
        application,
        [this] {
            m_soon = false;
            QString why;
            write(&why);
        },
        Qt::QueuedConnection);
}

void SettingsFile::writeLater()
{
    for (;;) {
        std::unique_lock later(m_later);
        m_laterChanged.wait(later, [&] { return m_laterAsked; });
        m_laterAsked = false;
        m_laterRunning = true;
        later.unlock();
        {
            QString why;
            const std::lock_guard writing(m_writing);
            writeUnderLock(true, &why); // a failure is logged where it happens
        }
        later.lock();
        m_laterRunning = false;
        m_laterDone.set();
    }
}

WriteOutcome SettingsFile::writeUnderLock(bool mayWait, QString *why)
{
    const auto fail = [&](const QString &reason) {
        *why = reason;
        os::logWriteFailure(m_path, reason);
        return WriteOutcome::Failed;
    };
    if (!hasPending())
        return WriteOutcome::Written;
    const std::optional<QString> target = os::writtenFile(m_path);
    if (!target)
        return fail("it is a symbolic link that leads back to itself, and is left as it is");
    const os::WriterLock lock(*target, mayWait ? os::WriterLock::Wait::ForHolder : os::WriterLock::Wait::NotAtAll);
    if (lock.state() == os::WriterLock::State::Busy)
        return WriteOutcome::Waiting;
    if (!lock.isHeld())
        return fail(lock.whyNot());

    // What another writer wrote before this one took the lock is what these changes go over.
    const SettingsView now = refreshed();
    if (!now.snapshot->unreadable().isEmpty())
        return fail("it cannot be read: " + now.snapshot->unreadable());
    const os::IniFile &ini = now.snapshot->ini();
    QMap<QString, QVariant> written;
    for (auto set = now.pending.sets.cbegin(); set != now.pending.sets.cend(); ++set)
        written.insert(written.cend(), set.key(), set->value);
    const QList<QString> removed = now.pending.removed.keys();
    const QByteArray text = os::iniTextAfter(ini, written, QSet<QString>(removed.cbegin(), removed.cend()));
    if (text != ini.text() && !os::writeWholeFile(*target, text, why))
        return WriteOutcome::Failed; // logged there
    if (text != ini.text())
        readNow(written);

    const QMutexLocker state(&m_state);
    const quint64 done = now.pending.last;
    for (auto set = m_pending.sets.begin(); set != m_pending.sets.end();)
        set = set->number <= done ? m_pending.sets.erase(set) : std::next(set);
    for (auto removed = m_pending.removed.begin(); removed != m_pending.removed.end();)
        removed = removed.value() <= done ? m_pending.removed.erase(removed) : std::next(removed);
    return WriteOutcome::Written;
}

} // namespace nxl::detail
