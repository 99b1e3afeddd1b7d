#include "runtime/settingsfile.h"

#include "os/writerlock.h"

#include <QCoreApplication>
#include <QHash>
#include <QThread>

#include <chrono>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

namespace nxl::detail {

// ---- SettingsSnapshot

SettingsSnapshot::SettingsSnapshot(const QString &path, os::VersionedFile file)
    : m_path(path)
    , m_ini(std::make_unique<os::IniFile>(file.content))
    , m_version(file.version)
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

// ---- SettingsWriter

/// The one thread of the process that writes settings files, and the owner of their writes: a file is handed to it
/// as due, it takes the lock of the file's writers without waiting for another process, and a file whose lock another
/// process holds waits, with every other file served meanwhile, until the kernel tells that the lock file was closed.
class SettingsWriter
{
public:
    /// Never destroyed: static objects write settings while the process exits, and are written at once then.
    static SettingsWriter &instance()
    {
        static auto *const writer = new SettingsWriter;
        return *writer;
    }

    /// Queues `file` as due; false once the writer has ended.
    bool hand(SettingsFile *file)
    {
        const std::lock_guard lock(m_mutex);
        if (m_ended)
            return false;
        if (std::find(m_due.cbegin(), m_due.cend(), file) == m_due.cend())
            m_due.push_back(file);
        if (!std::exchange(m_started, true)) {
            m_thread = std::thread([this] { run(); });
            // What waits when the program goes is written, or logged as lost; with an application, as it goes.
            qAddPostRoutine(&endSettingsWrites);
            std::atexit(&endSettingsWrites);
        }
        m_wait.wake();
        return true;
    }

    bool isItsThread() const { return std::this_thread::get_id() == m_id.load(); }

    void end()
    {
        {
            const std::lock_guard lock(m_mutex);
            if (!m_started || m_ending) {
                m_ended = true;
                return;
            }
            m_ending = true;
            m_deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kEndWaitMs);
        }
        m_wait.wake();
        if (!isItsThread())
            m_thread.join();
    }

private:
    /// While the end waits for another process, how often it looks at the clock, which a test may move.
    static constexpr int kEndLookMs = 50;
    /// How often a lock that another process holds is tried again where the kernel may not tell its release, as with
    /// a holder on another machine of a network file system.
    static constexpr int kRetryMs = 1000;

    SettingsWriter() = default;

    void run()
    {
        m_id = std::this_thread::get_id();
        QHash<SettingsFile *, QString> waiting; // for another process, and the target whose lock is watched
        for (;;) {
            std::vector<SettingsFile *> due;
            {
                const std::lock_guard lock(m_mutex);
                due.swap(m_due);
            }
            for (auto file = waiting.cbegin(); file != waiting.cend(); ++file) {
                if (std::find(due.cbegin(), due.cend(), file.key()) == due.cend())
                    due.push_back(file.key());
            }
            for (SettingsFile *const file : due) {
                QString target = waiting.value(file);
                const WriteOutcome outcome = file->tryWrite([&](const QString &lockOf) {
                    target = lockOf;
                    m_wait.watch(lockOf);
                });
                if (outcome == WriteOutcome::Waiting) {
                    waiting.insert(file, target);
                } else if (waiting.contains(file)) {
                    m_wait.forget(waiting.take(file));
                }
            }
            if (endsNow(waiting))
                return;
            m_wait.wait(ending() ? kEndLookMs : waiting.isEmpty() ? -1 : kRetryMs);
        }
    }

    bool ending()
    {
        const std::lock_guard lock(m_mutex);
        return m_ending;
    }

    /// At the end, once nothing is left, or the bound is reached for what waits for another process.
    bool endsNow(const QHash<SettingsFile *, QString> &waiting)
    {
        {
            const std::lock_guard lock(m_mutex);
            if (!m_ending || !m_due.empty())
                return false;
            if (!waiting.isEmpty() && std::chrono::steady_clock::now() < m_deadline)
                return false;
            m_ended = true;
        }
        for (auto file = waiting.cbegin(); file != waiting.cend(); ++file)
            file.key()->tellLost(QString("another process held the lock of its writers for the %1 s that this one "
                                         "waited as it ended, so this one's changes are lost")
                                     .arg(kEndWaitMs / 1000));
        return true;
    }

    std::mutex m_mutex; ///< of the members below, but for the thread, which only end() and hand() touch
    std::vector<SettingsFile *> m_due;
    bool m_started = false;
    bool m_ending = false;
    bool m_ended = false;
    std::chrono::steady_clock::time_point m_deadline;
    os::LockReleaseWait m_wait;
    std::thread m_thread;
    std::atomic<std::thread::id> m_id;
};

void endSettingsWrites()
{
    SettingsWriter::instance().end();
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

SettingsFile::SettingsFile(const QString &path)
    : m_path(path)
{
}

void SettingsFile::readNow(const QMap<QString, QVariant> &written)
{
    quint64 number = 0;
    {
        const QMutexLocker lock(&m_state);
        number = ++m_readsBegun;
    }
    QString why;
    std::optional<os::VersionedFile> file = os::readVersioned(m_path, &why);
    auto read = file ? std::make_shared<SettingsSnapshot>(m_path, std::move(*file))
                     : std::make_shared<SettingsSnapshot>(m_path, why);
    read->keepWritten(written);
    std::shared_ptr<const SettingsSnapshot> snapshot = std::move(read);
    bool tell = false;
    {
        const QMutexLocker lock(&m_state);
        // A read that began before another that is shown already saw an older file.
        if (number > m_readShown) {
            m_readShown = number;
            std::swap(m_snapshot, snapshot);
            tell = !why.isEmpty() && why != m_toldUnreadable;
            m_toldUnreadable = why;
        }
    }
    if (tell)
        os::logReadFailure(m_path, why);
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

WriteState SettingsFile::writeState() const
{
    const QMutexLocker lock(&m_state);
    return m_writeState;
}

QString SettingsFile::failure() const
{
    const QMutexLocker lock(&m_state);
    return m_failure;
}

bool &waitsForOneTry()
{
    thread_local bool waits = false;
    return waits;
}

SettingsFile::Waiting SettingsFile::waitingOfThisThread() const
{
    const QCoreApplication *const application = QCoreApplication::instance();
    if (SettingsWriter::instance().isItsThread())
        return Waiting::None;
    if (waitsForOneTry())
        return Waiting::ForATry;
    // Before the application is made, the thread that will show the windows is the only one, and shows none yet.
    if (!application)
        return Waiting::ForATry;
    const bool showsWindows =
        application->inherits("QGuiApplication") && QThread::currentThread() == application->thread();
    return showsWindows ? Waiting::None : Waiting::ForTheEnd;
}

bool SettingsFile::ask(quint64 *asked, quint64 *last)
{
    {
        const QMutexLocker lock(&m_state);
        *asked = ++m_asked;
        *last = m_pending.last;
        if (m_writeState == WriteState::Idle || m_writeState == WriteState::Failed)
            m_writeState = WriteState::Due;
    }
    return SettingsWriter::instance().hand(this);
}

WriteOutcome SettingsFile::outcomeNow(quint64 asked, QString *why) const
{
    const QMutexLocker lock(&m_state);
    // A failure of a try before this request was made tells nothing of it yet.
    if (!m_failure.isEmpty() && m_answered >= asked) {
        *why = m_failure;
        return WriteOutcome::Failed;
    }
    return m_pending.isEmpty() ? WriteOutcome::Written : WriteOutcome::Waiting;
}

WriteOutcome SettingsFile::write(QString *why)
{
    if (!hasPending() && failure().isEmpty())
        return WriteOutcome::Written;
    const Waiting waiting = waitingOfThisThread();
    quint64 asked = 0;
    quint64 last = 0;
    if (!ask(&asked, &last)) {
        // The writer has ended: the program goes, and no window waits.
        const WriteOutcome outcome = tryWrite({});
        if (outcome == WriteOutcome::Waiting)
            tellLost("another process held the lock of its writers as this one ended, so this one's changes are lost");
        return outcomeNow(asked, why);
    }
    QMutexLocker lock(&m_state);
    const auto answered = [&] {
        if (m_answered < asked)
            return false;
        return waiting == Waiting::ForATry || m_writtenUpTo >= last || m_writeState == WriteState::Failed;
    };
    if (waiting != Waiting::None) {
        while (!answered())
            m_answer.wait(&m_state);
    }
    lock.unlock();
    return outcomeNow(asked, why);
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
            quint64 asked = 0;
            quint64 last = 0;
            if (!ask(&asked, &last)) {
                QString why;
                write(&why);
            }
        },
        Qt::QueuedConnection);
}

WriteOutcome SettingsFile::tryWrite(const std::function<void(const QString &target)> &watch)
{
    quint64 asked = 0;
    {
        const QMutexLocker lock(&m_state);
        asked = m_asked;
        if (m_pending.isEmpty()) {
            m_justWritten = m_pending.last;
            m_writeState = WriteState::Idle;
        } else {
            m_writeState = WriteState::WaitingForLock;
        }
    }
    if (writeState() == WriteState::Idle) {
        settle(WriteOutcome::Written, asked, {});
        return WriteOutcome::Written;
    }
    const std::optional<QString> target = os::writtenFile(m_path);
    if (!target) {
        settle(WriteOutcome::Failed, asked, "it is a symbolic link that leads back to itself, and is left as it is");
        return WriteOutcome::Failed;
    }
    // The lock file of a lock that another process holds stays open between tries: a try closes nothing then, which
    // the watch of releases would hear of.
    std::unique_ptr<os::WriterLock> lock = std::move(m_busyLock);
    if (lock && m_busyTarget == *target) {
        lock->tryAgain();
    } else {
        lock = std::make_unique<os::WriterLock>(*target, os::WriterLock::Wait::NotAtAll);
        if (lock->state() == os::WriterLock::State::Busy && watch) {
            // Watched from before the second try on, so that a release between the two is told.
            watch(*target);
            lock->tryAgain();
        }
    }
    if (lock->state() == os::WriterLock::State::Busy) {
        m_busyLock = std::move(lock);
        m_busyTarget = *target;
        settle(WriteOutcome::Waiting, asked, {});
        return WriteOutcome::Waiting;
    }
    if (!lock->isHeld()) {
        settle(WriteOutcome::Failed, asked, lock->whyNot());
        return WriteOutcome::Failed;
    }
    {
        const QMutexLocker state(&m_state);
        m_writeState = WriteState::Writing;
    }
    QString why;
    const WriteOutcome outcome = writeUnderLock(*target, &why);
    lock.reset(); // before anyone hears that the write is done
    settle(outcome, asked, why);
    return outcome;
}

void SettingsFile::settle(WriteOutcome outcome, quint64 asked, const QString &why)
{
    // Logged before anyone can hear of the failure, who may look for it there; each cause once.
    if (outcome == WriteOutcome::Failed) {
        bool tell = false;
        {
            const QMutexLocker lock(&m_state);
            tell = why != std::exchange(m_toldFailure, why);
        }
        if (tell)
            os::logWriteFailure(m_path, why);
    }
    {
        const QMutexLocker lock(&m_state);
        m_answered = std::max(m_answered, asked);
        switch (outcome) {
        case WriteOutcome::Written:
            m_writtenUpTo = std::max(m_writtenUpTo, m_justWritten);
            m_failure.clear();
            m_toldFailure.clear();
            m_writeState = m_asked > asked && !m_pending.isEmpty() ? WriteState::Due : WriteState::Idle;
            break;
        case WriteOutcome::Waiting:
            m_writeState = WriteState::WaitingForLock;
            break;
        case WriteOutcome::Failed:
            m_writeState = WriteState::Failed;
            m_failure = why;
            break;
        }
    }
    m_answer.wakeAll();
}

void SettingsFile::tellLost(const QString &why)
{
    os::logWriteFailure(m_path, why);
    {
        const QMutexLocker lock(&m_state);
        m_writeState = WriteState::Failed;
        m_failure = why;
        m_toldFailure = why;
        m_answered = m_asked;
    }
    m_answer.wakeAll();
}

WriteOutcome SettingsFile::writeUnderLock(const QString &target, QString *why)
{
    const auto fail = [&](const QString &reason) {
        *why = reason;
        return WriteOutcome::Failed;
    };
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
    if (text != ini.text()) {
        if (const std::optional<QString> failure = os::replaceWholeFile(target, text))
            return fail(*failure);
        readNow(written);
    }

    const QMutexLocker state(&m_state);
    const quint64 done = now.pending.last;
    m_justWritten = done;
    for (auto set = m_pending.sets.begin(); set != m_pending.sets.end();)
        set = set->number <= done ? m_pending.sets.erase(set) : std::next(set);
    for (auto removed = m_pending.removed.begin(); removed != m_pending.removed.end();)
        removed = removed.value() <= done ? m_pending.removed.erase(removed) : std::next(removed);
    return WriteOutcome::Written;
}

} // namespace nxl::detail
