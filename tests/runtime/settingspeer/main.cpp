// Another process on a settings file, as the host and the sync process are on theirs:
//   settingspeer write PATH COUNT       COUNT good writes, each of a new key, from a new object
//   settingspeer count PATH KEY COUNT   COUNT good writes of KEY, each of a number as wide as the last
//   settingspeer fail PATH COUNT        COUNT writes that a disk with room for 16 KiB of a file refuses
//   settingspeer read PATH STOP         reads the file until STOP exists: how often, and how often it was cut
//   settingspeer readsettings PATH STOP reads a key through a new settings object until STOP exists: how often
//   settingspeer loop PATH              writes two large values in turn until it is killed, a line after each
//   settingspeer fulldisk FOLDER        on a tmpfs of its own at FOLDER, full to the last block and inode
//   settingspeer mountedover FOLDER     with another file mounted over a settings file of the data folder FOLDER
//   settingspeer keys PATH GROUP COUNT [HOLD]
//                                       COUNT good writes of keys of GROUP, each of a new key from a new object; HOLD
//                                       ms held before each lock of its writers' lock file, as a loaded machine may
//                                       hold a writer between opening that file and locking it
//   settingspeer reportkeys PATH GROUP COUNT
//                                       as keys, with a line "wrote N" after each write that reported success
//   settingspeer nolocks PATH GROUP COUNT
//                                       as keys, where the system grants no lock (ENOLCK, as network file systems may
//                                       answer): each write must fail; prints how many did, and what was logged
//   settingspeer hold PATH              holds the lock of PATH's writers, says "held", and lets go when its standard
//                                       input ends
//   settingspeer timedwrites PATH COUNT COUNT writes of new keys, each from a new object; before each, how often the
//                                       lock of the writers could not be had at once, and the slowest write in ms
//   settingspeer end PATH GATE          sets end/key=written through an object that lives on and ends at SIGTERM,
//                                       saying "ending" as it begins to. GATE is where its write waits for a line "go"
//                                       on its standard input: "syncing" or "renaming", saying "at" and the step
//                                       there, or "lock", for a lock that the test holds, saying "waiting" once the
//                                       write waits for it. A line "jump" moves its clocks past the end's wait. What
//                                       it logs goes to its output, as "logged: " and the line.
// Each prints what it did on a line of its own, and ends with 0 when that was as it should be.

#include "os/folders.h"
#include "os/inifile.h"
#include "os/termination.h"
#include "os/wholefile.h"
#include "os/writerlock.h"
#include "runtime/checkedsettings.h"
#include "runtime/sampleconfiguration.h"
#include "runtime/settingsfile.h"

#include "runtime/lockcalls.h"
#include "support/clock.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include <atomic>
#include <cerrno>
#include <climits>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <thread>
#include <unistd.h>

using nxl::CheckedSettings;

namespace {

constexpr int kSkipped = 77;
const QByteArray kLastLine = "\n[zz]\nend=whole\n"; ///< the tests' files end with it

void say(const QString &line)
{
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

bool write(const QString &path, const QString &key, const QVariant &value)
{
    CheckedSettings settings(path);
    settings.setValue(key, value);
    return settings.syncChecked();
}

int writeNewKeys(const QString &path, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!write(path, QString("good/%1").arg(i, 4, 10, QChar('0')), i)) {
            say(QString("failed at %1").arg(i));
            return 1;
        }
    }
    say(QString("wrote %1").arg(count));
    return 0;
}

/// Before each write, the file must still hold the last one: the other writer has not undone it.
int countUp(const QString &path, const QString &key, int count)
{
    const auto number = [](int i) { return QString("%1").arg(i, 6, 10, QChar('0')); };
    for (int i = 0; i < count; ++i) {
        QFile file(path);
        if (i > 0 && (!file.open(QIODevice::ReadOnly) || os::parseIni(file.readAll()).value(key) != number(i - 1))) {
            say(QString("undone at %1").arg(i - 1));
            return 1;
        }
        if (!write(path, key, number(i)))
            return 1;
    }
    say(QString("counted %1").arg(count));
    return 0;
}

int writeTooMuch(const QString &path, int count)
{
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit = {16'384, RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 1;
    for (int i = 0; i < count; ++i) {
        if (write(path, "fail/big", QString(65'536, QChar('a' + i % 2)))) {
            say("a write that the disk could not take was taken");
            return 1;
        }
    }
    say(QString("refused %1").arg(count));
    return 0;
}

int readUntil(const QString &path, const QString &stop)
{
    say("ready");
    qint64 reads = 0;
    qint64 cut = 0;
    while (!QFile::exists(stop)) {
        QFile file(path);
        const QByteArray content = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        ++reads;
        cut += content.endsWith(kLastLine) ? 0 : 1;
    }
    say(QString("read %1 cut %2").arg(reads).arg(cut));
    return 0;
}

int readSettingsUntil(const QString &path, const QString &stop)
{
    say("ready");
    qint64 reads = 0;
    while (!QFile::exists(stop)) {
        CheckedSettings(path).value("base/key0");
        ++reads;
    }
    say(QString("read %1").arg(reads));
    return 0;
}

int writeInTurns(const QString &path)
{
    for (int i = 0;; ++i) {
        write(path, "big/value", QString(65'536, i % 2 ? 'b' : 'a'));
        say(QString("wrote %1").arg(i));
    }
}

// ---- A full tmpfs

/// Makes this process the root of a user and mount namespace of its own, whose mounts go with it.
bool ownMountNamespace(QString &why)
{
    const uid_t uid = getuid();
    const gid_t gid = getgid();
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) {
        why = QString("no namespace of its own: %1").arg(std::strerror(errno));
        return false;
    }
    const auto put = [](const char *file, const QByteArray &text) {
        QFile map(file);
        return map.open(QIODevice::WriteOnly) && map.write(text) == text.size();
    };
    put("/proc/self/setgroups", "deny");
    if (!put("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1")
        || !put("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1")) {
        why = "no user map";
        return false;
    }
    if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        why = QString("mounts stay shared: %1").arg(std::strerror(errno));
        return false;
    }
    return true;
}

QByteArray contentOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

/// Fills the tmpfs until it refuses another block.
void fillBlocks(const QString &folder)
{
    QFile filler(folder + "/filler");
    if (filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        const QByteArray block(4096, 'f');
        while (filler.write(block) > 0) {}
    }
}

/// Fills the tmpfs until it refuses another inode, so that no file, folder or link can be made.
void fillInodes(const QString &folder)
{
    for (int i = 0;; ++i) {
        const QByteArray name = QFile::encodeName(folder + QString("/inode%1").arg(i));
        const int handle = ::open(name.constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        if (handle < 0)
            break;
        ::close(handle);
    }
}

/// A settings file, and links to it, relative and absolute, on a tmpfs that is full, first of blocks and then of
/// inodes too: no write through any of them goes through, and each leaves the target as it was, with nothing beside
/// it or the links.
int onAFullDisk(const QString &folder)
{
    QString why;
    if (!QDir().mkpath(folder) || !ownMountNamespace(why)) {
        say("skip: " + why);
        return kSkipped;
    }
    if (mount("knubo", QFile::encodeName(folder).constData(), "tmpfs", 0, "size=256k,nr_inodes=64,mode=0700") != 0) {
        say(QString("skip: no tmpfs: %1").arg(std::strerror(errno)));
        return kSkipped;
    }
    QDir().mkpath(folder + "/kept");
    const QString target = folder + "/kept/target.ini";
    {
        CheckedSettings settings(target);
        for (int key = 0; key < 100; ++key)
            settings.setValue(QString("group/key%1").arg(key), QString(32, 'v'));
        if (!settings.syncChecked())
            return 1;
    }
    QFile::link("kept/target.ini", folder + "/relative.ini");
    QFile::link(target, folder + "/absolute.ini");
    const QByteArray earlier = contentOf(target);

    int faults = 0;
    const auto check = [&](bool held, const QString &what) {
        say((held ? "held: " : "fault: ") + what);
        faults += held ? 0 : 1;
    };
    const auto writeThroughEach = [&](const QString &disk) {
        const QStringList beside = entriesOf(folder);
        const QStringList besideTarget = entriesOf(folder + "/kept");
        for (const QString &name : {QString("kept/target.ini"), QString("relative.ini"), QString("absolute.ini")}) {
            CheckedSettings settings(folder + '/' + name);
            settings.setValue("group/new", QString(8192, 'n'));
            check(!settings.syncChecked() && settings.status() == QSettings::AccessError,
                  QString("%1, %2: the write is refused").arg(disk, name));
            check(contentOf(target) == earlier, QString("%1, %2: the target stays whole").arg(disk, name));
            settings.remove("group/new"); // so that the next object does not write it again
        }
        check(entriesOf(folder) == beside && entriesOf(folder + "/kept") == besideTarget,
              disk + ": nothing is left beside the links or the target");
        check(QFileInfo(folder + "/relative.ini").isSymLink() && QFileInfo(folder + "/absolute.ini").isSymLink(),
              disk + ": the links stay links");
    };

    fillBlocks(folder);
    writeThroughEach("no block left");
    fillInodes(folder);
    check(!QDir().mkdir(folder + "/another"), "no folder can be made");
    check(!QFile::link(target, folder + "/another.ini"), "no symbolic link can be made");
    check(::link(QFile::encodeName(target).constData(), QFile::encodeName(folder + "/hard.ini").constData()) != 0,
          "no hard link can be made");
    writeThroughEach("no inode left");
    return faults == 0 ? 0 : 1;
}

// ---- A file mounted over a settings file

QStringList &loggedFailures()
{
    static QStringList logged;
    return logged;
}

/// A settings file that the system will not replace, since another file is mounted over it: a write of it is a
/// failed write, logged once, and the first start does not take its sample settings for written.
int mountedOver(const QString &folder)
{
    QString why;
    if (!QDir().mkpath(folder) || !ownMountNamespace(why)) {
        say("skip: " + why);
        return kSkipped;
    }
    qputenv("KNUBO_HOME", QFile::encodeName(folder));
    os::setWriteFailureLog([](const QString &text) { loggedFailures().append(text); });
    const QString path = os::settingsFile("tyxcloud");
    const QString over = folder + "/over.ini";
    QFile settingsFile(path);
    QFile overFile(over);
    if (!settingsFile.open(QIODevice::WriteOnly) || !overFile.open(QIODevice::WriteOnly)
        || mount(QFile::encodeName(over).constData(), QFile::encodeName(path).constData(), nullptr, MS_BIND, nullptr)
               != 0) {
        say(QString("skip: no bind mount: %1").arg(std::strerror(errno)));
        return kSkipped;
    }
    int faults = 0;
    const auto check = [&](bool held, const QString &what) {
        say((held ? "held: " : "fault: ") + what);
        faults += held ? 0 : 1;
    };
    {
        CheckedSettings settings(path);
        settings.setValue("group/new", "value");
        check(!settings.syncChecked() && settings.status() == QSettings::AccessError, "the write is refused");
    }
    check(loggedFailures().size() == 1 && loggedFailures().value(0).startsWith("Could not write " + path + ": "),
          "the refusal is logged once: " + loggedFailures().join(" | "));
    check(contentOf(path).isEmpty(), "the mounted file stays as it was");
    check(entriesOf(QFileInfo(path).path()) == QStringList{"tyxcloud.ini", "tyxcloud.ini.writer"},
          "nothing is left beside it but the lock of its writers");
    nxl::installSampleConfiguration();
    check(!contentOf(os::configFile("local.ini")).contains("installed"),
          "the first start does not take its sample settings for written");
    return faults == 0 ? 0 : 1;
}

// ---- A writer held before it locks its lock file, and a system that grants no lock

int writeKeys(const QString &path, const QString &group, int count)
{
    for (int i = 0; i < count; ++i) {
        if (!write(path, QString("%1/%2").arg(group).arg(i), i)) {
            say(QString("failed at %1").arg(i));
            return 1;
        }
    }
    say(QString("wrote %1").arg(count));
    return 0;
}

int reportKeys(const QString &path, const QString &group, int count)
{
    for (int i = 0; i < count; ++i) {
        if (write(path, QString("%1/%2").arg(group).arg(i), i))
            say(QString("wrote %1").arg(i));
    }
    return 0;
}

int writeWithoutLocks(const QString &path, const QString &group, int count)
{
    test::locks::refuseAll(true);
    os::setWriteFailureLog([](const QString &text) { loggedFailures().append(text); });
    int refused = 0;
    for (int i = 0; i < count; ++i)
        refused += write(path, QString("%1/%2").arg(group).arg(i), i) ? 0 : 1;
    say(QString("refused %1 of %2").arg(refused).arg(count));
    for (const QString &text : loggedFailures())
        say("logged: " + text);
    return 0;
}

int holdLock(const QString &path)
{
    const os::WriterLock lock(path, os::WriterLock::Wait::ForHolder);
    if (!lock.isHeld()) {
        say("not held: " + lock.whyNot());
        return 1;
    }
    say("held");
    char ch = 0;
    while (::read(STDIN_FILENO, &ch, 1) > 0) {}
    return 0;
}

int timedWrites(const QString &path, int count)
{
    int busy = 0;
    qint64 slowestMs = 0;
    for (int i = 0; i < count; ++i) {
        QElapsedTimer took;
        took.start();
        {
            const os::WriterLock lock(path, os::WriterLock::Wait::NotAtAll);
            busy += lock.state() == os::WriterLock::State::Busy ? 1 : 0;
        }
        if (!write(path, QString("timed/%1").arg(i, 4, 10, QChar('0')), i)) {
            say(QString("failed at %1").arg(i));
            return 1;
        }
        slowestMs = std::max(slowestMs, took.elapsed());
    }
    say(QString("wrote %1 busy %2 slowest %3").arg(count).arg(busy).arg(slowestMs));
    return 0;
}

/// The lines of the test on the standard input, taken by a thread of their own.
struct Commands
{
    std::mutex mutex;
    std::condition_variable went;
    bool go = false;
    std::atomic<int> gate = -1; ///< the step of the file layer at which the write waits for "go"
};

Commands &commands()
{
    static Commands commands;
    return commands;
}

void waitAtGate(os::FileStep step, const QString &)
{
    int gated = int(step);
    if (!commands().gate.compare_exchange_strong(gated, -1))
        return;
    say(step == os::FileStep::Syncing ? "at syncing" : "at renaming");
    std::unique_lock lock(commands().mutex);
    commands().went.wait(lock, [] { return commands().go; });
}

void takeCommands()
{
    std::thread([] {
        std::string line;
        for (int ch = 0; (ch = std::getchar()) != EOF;) {
            if (ch != '\n') {
                line += char(ch);
                continue;
            }
            if (line == "go") {
                const std::lock_guard lock(commands().mutex);
                commands().go = true;
                commands().went.notify_all();
            } else if (line == "jump") {
                test::jump(std::chrono::milliseconds(nxl::detail::kEndWaitMs) + 1s);
            }
            line.clear();
        }
    }).detach();
}

nxl::CheckedSettings *living = nullptr; ///< never destroyed: what it changed is the end's to write

int endWith(const QString &path, const QString &gate)
{
    os::setWriteFailureLog([](const QString &text) { say("logged: " + text); });
    if (gate == "syncing" || gate == "renaming")
        commands().gate = int(gate == "syncing" ? os::FileStep::Syncing : os::FileStep::Renaming);
    else if (gate != "lock")
        return 2;
    os::setFileStepHook(&waitAtGate);
    takeCommands();
    const os::TerminationRequest termination;
    QObject::connect(&termination, &os::TerminationRequest::received, [] { QCoreApplication::quit(); });
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] { say("ending"); });
    living = new CheckedSettings(path);
    living->setValue("end/key", "written");
    QTimer waiting;
    if (gate == "lock") {
        QObject::connect(&waiting, &QTimer::timeout, [&] {
            if (nxl::detail::SettingsFile::of(path).writeState() == nxl::detail::WriteState::WaitingForLock) {
                waiting.stop();
                say("waiting");
            }
        });
        waiting.start(1);
    }
    return QCoreApplication::exec();
}

} // namespace

int main(int argc, char **argv)
{
    // Before the application, while this process has a single thread, which a namespace of its own needs.
    if (argc == 3 && qstrcmp(argv[1], "fulldisk") == 0) {
        const int result = onAFullDisk(QString::fromLocal8Bit(argv[2]));
        std::fflush(stdout);
        _exit(result); // the tmpfs goes with the namespace
    }
    if (argc == 3 && qstrcmp(argv[1], "mountedover") == 0) {
        const int result = mountedOver(QString::fromLocal8Bit(argv[2]));
        std::fflush(stdout);
        _exit(result);
    }
    const QCoreApplication application(argc, argv);
    os::setWriteFailureLog([](const QString &text) { std::fprintf(stderr, "%s\n", qPrintable(text)); });
    const QStringList arguments = QCoreApplication::arguments().mid(1);
    const QString mode = arguments.value(0);
    const QString path = arguments.value(1);
    if (mode == "write" && arguments.size() == 3)
        return writeNewKeys(path, arguments[2].toInt());
    if (mode == "count" && arguments.size() == 4)
        return countUp(path, arguments[2], arguments[3].toInt());
    if (mode == "fail" && arguments.size() == 3)
        return writeTooMuch(path, arguments[2].toInt());
    if (mode == "read" && arguments.size() == 3)
        return readUntil(path, arguments[2]);
    if (mode == "readsettings" && arguments.size() == 3)
        return readSettingsUntil(path, arguments[2]);
    if (mode == "loop" && arguments.size() == 2)
        return writeInTurns(path);
    if (mode == "reportkeys" && arguments.size() == 4)
        return reportKeys(path, arguments[2], arguments[3].toInt());
    if (mode == "nolocks" && arguments.size() == 4)
        return writeWithoutLocks(path, arguments[2], arguments[3].toInt());
    if (mode == "hold" && arguments.size() == 2)
        return holdLock(path);
    if (mode == "end" && arguments.size() == 3)
        return endWith(path, arguments[2]);
    if (mode == "timedwrites" && arguments.size() == 3)
        return timedWrites(path, arguments[2].toInt());
    if (mode == "keys" && (arguments.size() == 4 || arguments.size() == 5)) {
        test::locks::holdBeforeEach(arguments.value(4).toInt());
        return writeKeys(path, arguments[2], arguments[3].toInt());
    }
    say("usage: see the head of settingspeer/main.cpp");
    return 2;
}
