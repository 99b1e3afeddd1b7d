/*
 * Runs named mutexes, data folders, process queries and file mappings against the real system,
 * with threads, child processes and files on disk. The mutex tests compare what the class reports
 * with the files that lie in the run folder, and a forked process plays the holder that gets
 * killed. The folder tests change KNUBO_HOME while the program runs, so names worked out after the
 * change belong to another folder than objects made before it.
 */
#include "support/testing.h"

#include "os/filemapping.h"
#include "os/folders.h"
#include "os/namedmutex.h"
#include "os/process.h"

#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QProcess>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace os;
using testing::Contains;
using testing::Field;

TEST(NamedMutex, HasOneHolderAndExistsWhileHeld)
{
    // Two objects of one process compete for the name as two programs would, so holding it belongs
    // to the object and not to the process.
    NamedMutex first("a/#name");
    NamedMutex second("a/#name");
    EXPECT_FALSE(NamedMutex::exists("a/#name"));

    ASSERT_TRUE(first.tryLock());
    EXPECT_TRUE(NamedMutex::exists("a/#name"));
    EXPECT_FALSE(NamedMutex::exists("another"));
    EXPECT_FALSE(second.tryLock());

    first.unlock();
    EXPECT_FALSE(NamedMutex::exists("a/#name"));
    EXPECT_TRUE(second.lock());
}

namespace {

/// Another process that holds the mutex at `path` until it is killed. It is forked, so it makes the system's calls
/// of a holder alone.
pid_t holdElsewhere(const QByteArray &path)
{
    // The child tells through this pipe whether it got the lock. The parent waits for that byte,
    // so the lock is held by the time the function returns.
    int ready[2];
    if (::pipe(ready) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        const int file = ::open(path, O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        struct flock range = {};
        // Start and length stay 0, which means the whole file however long it grows. The kernel
        // also wants l_pid to be 0 for locks of an open file description.
        range.l_type = F_WRLCK;
        const char taken = file >= 0 && ::fcntl(file, F_OFD_SETLK, &range) == 0;
        // Pausing keeps the descriptor open and with it the lock, which the kernel drops once the
        // process is killed.
        if (::write(ready[1], &taken, 1) == 1)
            for (;;)
                pause();
        // Leaves without running the exit handlers and static destructors that the child copied
        // from the test program.
        _exit(1);
    }
    ::close(ready[1]);
    char taken = 0;
    // The parent has closed its own write end by now. A child that dies without writing therefore
    // ends the read with 0 bytes, where an open end would keep it waiting forever.
    const bool held = child > 0 && ::read(ready[0], &taken, 1) == 1 && taken;
    ::close(ready[0]);
    return held ? child : -1;
}

// Hidden and System add dot files, sockets and broken links to the list, so a leftover of these
// kinds shows up too.
QStringList filesInRunFolder()
{
    return QDir(runtimeFolder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

// The folder keeps the file of a mutex while it is held. A killed holder cannot delete its own: the next one does.
TEST(NamedMutex, EndsWithAKilledHolderAndLeavesNoFileOnceLetGo)
{
    const QString path = runtimeFile("mutex/held");
    {
        NamedMutex mutex("held");
        ASSERT_TRUE(mutex.tryLock());
        EXPECT_EQ(filesInRunFolder(), QStringList{QFileInfo(path).fileName()});
        mutex.unlock();
        EXPECT_EQ(filesInRunFolder(), QStringList());
        // Locked once more and not unlocked by hand: the end of the block checks that the
        // destructor lets go and deletes the file as well.
        ASSERT_TRUE(mutex.lock());
    }
    EXPECT_EQ(filesInRunFolder(), QStringList());

    const pid_t holder = holdElsewhere(QFile::encodeName(path));
    ASSERT_GT(holder, 0);
    NamedMutex mutex("held");
    EXPECT_TRUE(NamedMutex::exists("held"));
    EXPECT_FALSE(mutex.tryLock());
    kill(holder, SIGKILL);
    // kill() only sends the signal. Waiting for the child makes sure that it is gone, and its lock
    // with it, before the next checks.
    waitpid(holder, nullptr, 0);
    EXPECT_FALSE(NamedMutex::exists("held"));
    // The file outlives its holder, yet exists() has just said no: what counts is the lock on the
    // file and not the file.
    EXPECT_TRUE(QFile::exists(path));

    ASSERT_TRUE(mutex.tryLock());
    EXPECT_TRUE(NamedMutex::exists("held"));
    mutex.unlock();
    EXPECT_EQ(filesInRunFolder(), QStringList());
}

// Each holder deletes the file before it lets go, while others wait on it or have just opened it: they must open
// the path anew, or two would hold the mutex at once.
TEST(NamedMutex, NeverHasTwoHoldersWhileItsFileComesAndGoes)
{
    constexpr int kTakers = 6;
    constexpr int kTurns = 300;
    std::atomic<int> holders = 0;
    std::atomic<int> overlaps = 0;
    std::atomic<int> taken = 0;
    std::vector<std::thread> takers;
    for (int taker = 0; taker < kTakers; ++taker) {
        takers.emplace_back([&, taker] {
            for (int turn = 0; turn < kTurns; ++turn) {
                // A new object each turn opens the path again, and its destructor lets go at the
                // end of the turn, so the file is deleted and made anew all the time.
                NamedMutex mutex("held");
                if (!(taker % 2 == 0 ? mutex.lock() : mutex.tryLock()))
                    continue;
                ++taken;
                // Counted up after the mutex is taken and down before the destructor lets it go. A
                // second holder at the same time would thus read 2 here, and the yield gives it a
                // chance to come in.
                if (++holders != 1)
                    ++overlaps;
                std::this_thread::yield();
                --holders;
            }
        });
    }
    for (std::thread &taker : takers)
        taker.join();
    EXPECT_EQ(overlaps, 0);
    // Takers 0, 2 and 4 wait in lock() and must succeed at every turn, which makes 3 * 300 = 900.
    // The odd ones use tryLock() and may miss any number of turns.
    EXPECT_GE(taken, kTakers / 2 * kTurns);
    EXPECT_EQ(filesInRunFolder(), QStringList());
}

// What keeps a lock file from being made is the system's to say, and not a holder that is not there.
TEST(NamedMutex, ThatTheSystemRefusesSaysWhereAndWhy)
{
    const QString lockFile = runtimeFile("mutex/held");
    // One obstacle to making the lock file: `prepare` sets it up, and `named` and `error` are the
    // path and the errno that the message must give.
    struct Case
    {
        const char *name;
        std::function<void()> prepare;
        QString named;
        int error;
    };
    const std::vector<Case> cases = {
        {"a folder at the lock file", [&] { QDir().mkpath(lockFile); }, lockFile, EISDIR},
        {"a link at the lock file, to nothing", [&] { QFile::link(test::homePath("nothing"), lockFile); }, lockFile,
         ELOOP},
        {"a file where the folder of locks goes",
         [] {
             QDir(runtimeFolder()).removeRecursively();
             test::writeFile(runtimeFolder(), "mine");
         },
         lockFile, ENOTDIR},
    };
    // The last case leaves a plain file at the folder's path, which removeRecursively() does not
    // delete. Without the remove(), mkpath() could not make the folder again.
    const auto freshFolderOfLocks = [] {
        QDir(runtimeFolder()).removeRecursively();
        QFile::remove(runtimeFolder());
        QDir().mkpath(runtimeFolder());
    };
    for (const Case &each : cases) {
        freshFolderOfLocks();
        each.prepare();
        // Taken after the obstacle is set up, so the comparison below shows whether a failed
        // attempt added, changed or deleted a file.
        const QMap<QString, QByteArray> before = test::filesWithContent(test::homePath());
        NamedMutex mutex("held");
        EXPECT_FALSE(mutex.tryLock()) << each.name;
        EXPECT_EQ(mutex.errorString(), each.named + ": " + qt_error_string(each.error)) << each.name;
        EXPECT_FALSE(mutex.lock()) << each.name;
        EXPECT_FALSE(mutex.errorString().isEmpty()) << each.name;
        EXPECT_FALSE(NamedMutex::exists("held")) << each.name;
        EXPECT_EQ(test::filesWithContent(test::homePath()), before) << each.name;
        // Opening the lock file through the dangling link with O_CREAT would have made the link's
        // target.
        EXPECT_FALSE(QFile::exists(test::homePath("nothing"))) << each.name;
    }
    freshFolderOfLocks();

    // Held by another, it is nobody's fault.
    NamedMutex first("held");
    NamedMutex second("held");
    ASSERT_TRUE(first.tryLock());
    EXPECT_FALSE(second.tryLock());
    // The empty text tells a mutex that is merely busy from one that the system refused, since
    // tryLock() returns false for both.
    EXPECT_EQ(second.errorString(), QString());
}

TEST(Folders, AnotherDataFolderSharesNothingAndALongOneStillHasSockets)
{
    NamedMutex mutex("held");
    ASSERT_TRUE(mutex.tryLock());
    const auto mapping = FileMapping::create("block", 8, Access::ReadWrite);

    // The mutex and the mapping above stay alive, so only the change of folder can hide them. With
    // 120 characters in its last part, the folder's path is also longer than the 108 bytes that a
    // Unix socket address has on Linux.
    qputenv("KNUBO_HOME", test::homePath(QString(120, 'x')).toLocal8Bit());
    EXPECT_FALSE(NamedMutex::exists("held"));
    EXPECT_FALSE(FileMapping::open("block", Access::ReadOnly));

    QLocalServer server;
    server.setSocketOptions(QLocalServer::UserAccessOption);
    EXPECT_TRUE(server.listen(socketPath("sync")));
}

// A data folder reached through a link is the one that its own path names, with a socket's address that fits or not.
TEST(Folders, ADataFolderUnderTwoNamesSharesItsNamesAndSockets)
{
    for (const int length : {20, 139}) {
        // The padding counts from the start of the whole path: 139 gives a path of 139 characters,
        // too long for a socket address, while a path that already has 20 or more stays as it is.
        const QString folder = test::homePath(QString::number(length)).leftJustified(length, 'x');
        const QString link = test::homePath("l" + QString::number(length));
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_TRUE(QFile::link(folder, link));
        QStringList names;
        // Four spellings of one folder: its path, a link, a detour through its parent and the link
        // with a slash at its end. Each must give the same pair of names, so one entry is left
        // once duplicates are removed.
        for (const QString &home : {folder, link, folder + "/../" + QFileInfo(folder).fileName(), link + "/"}) {
            qputenv("KNUBO_HOME", home.toLocal8Bit());
            names << scopedName("host") + ' ' + socketPath("host");
        }
        names.removeDuplicates();
        EXPECT_EQ(names.size(), 1) << length << ": " << names.join(", ").toStdString();
        // KNUBO_HOME still holds the link with its slash here, so a short socket path that starts
        // with `folder` shows that the link was resolved.
        EXPECT_EQ(socketPath("host").startsWith(folder), length < 100) << socketPath("host").toStdString();
    }
}

// One rule for this process's data folder and for another's, whose environment is read from outside.
TEST(Folders, TheDataFolderComesFromTheEnvironmentAndTheWorkingFolder)
{
    struct Case
    {
        QMap<QByteArray, QString> environment;
        QString folder;
    };
    // KNUBO_HOME wins over XDG_DATA_HOME, which wins over HOME. A slash at the end is dropped, and
    // a relative path starts at the working folder: "../two" from "/work/here" gives "/work/two".
    // Only the two fallbacks get a "knubo" folder of their own.
    const Case cases[] = {
        {{{"KNUBO_HOME", "/data/one/"}, {"XDG_DATA_HOME", "/ignored"}}, "/data/one"},
        {{{"KNUBO_HOME", "../two"}}, "/work/two"},
        {{{"XDG_DATA_HOME", "/xdg"}, {"HOME", "/home/ana"}}, "/xdg/knubo"},
        {{{"HOME", "/home/ana"}}, "/home/ana/.local/share/knubo"},
    };
    for (const Case &each : cases) {
        const auto variable = [&](const char *name) { return each.environment.value(name); };
        EXPECT_EQ(dataFolderFor(variable, [] { return QString("/work/here"); }), each.folder);
    }
    EXPECT_EQ(dataFolder(), dataFolderFor([](const char *name) { return qEnvironmentVariable(name); },
                                          [] { return QString("/not/needed"); }));
}

TEST(Processes, AreListedWithTheirNamesModulesAndTimes)
{
    QProcess child;
    // Without arguments cat reads its input until that is closed, so it lives through the queries
    // and ends at closeWriteChannel().
    child.start("cat", QStringList());
    ASSERT_TRUE(child.waitForStarted());
    const auto id = ProcessId(child.processId());

    EXPECT_THAT(*processSnapshot(), Contains(Field(&ProcessEntry::id, id)));
    EXPECT_THAT(*processSnapshot(), Contains(Field(&ProcessEntry::imageName, QString("os_tests"))));
    EXPECT_LT(qAbs(processStartTime(id).secsTo(QDateTime::currentDateTime())), 120);
    EXPECT_LE(bootTime(), processStartTime(id));

    child.closeWriteChannel();
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_FALSE(processStartTime(id).isValid());

    // An address inside the test program must lead to the executable, and that of a function in
    // the library to the library's file.
    static const int inThisProgram = 0;
    EXPECT_EQ(modulePath(&inThisProgram), QCoreApplication::applicationFilePath());
    const QString library = QFileInfo(modulePath(reinterpret_cast<const void *>(&bootTime))).canonicalFilePath();
    EXPECT_TRUE(library.endsWith("/libknubo_os.so"));
    EXPECT_TRUE(processModules(ProcessId(getpid())).contains(library));
}

// Each data folder stands for a user of its own, as the named mutexes have it.
TEST(Processes, OfAnotherDataFolderShowNoModules)
{
    const auto modulesWith = [](const QString &home) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KNUBO_HOME", home);
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start("cat", QStringList());
        EXPECT_TRUE(child.waitForStarted());
        // The start is told as the old program goes, before the new one is mapped: its first echo says it runs.
        child.write("\n");
        EXPECT_TRUE(child.waitForReadyRead());
        // Asked before the input is closed, since cat ends then and would have no modules to show.
        const QStringList modules = processModules(ProcessId(child.processId()));
        child.closeWriteChannel();
        EXPECT_TRUE(child.waitForFinished());
        return modules;
    };
    EXPECT_FALSE(modulesWith(dataFolder() + "/.").filter("/cat").isEmpty());
    const QString link = test::homePath("../" + QFileInfo(dataFolder()).fileName() + "-link");
    ASSERT_TRUE(QFile::link(dataFolder(), link));
    EXPECT_FALSE(modulesWith(link).filter("/cat").isEmpty());
    // The link was made in the folder above the test's home, so it is removed by hand.
    QFile::remove(link);
    EXPECT_TRUE(modulesWith(test::homePath("another")).isEmpty());
}

TEST(FileMapping, SharesBytesWhileItsMakerLivesAndRefusesWhatWouldFault)
{
    for (const auto backing : {FileMapping::Backing::Memory, FileMapping::Backing::TemporaryFile}) {
        auto maker = FileMapping::create("../block", 10, Access::ReadWrite, backing);
        ASSERT_TRUE(maker);
        qstrcpy(maker->map(Access::ReadWrite)->data(), "shared");

        // Creating a name that exists opens the block already there: its size stays 10, and the 99
        // is ignored.
        EXPECT_EQ(FileMapping::create("../block", 99, Access::ReadWrite, backing)->size(), 10);
        const auto reader = FileMapping::open("../block", Access::ReadOnly, backing);
        ASSERT_TRUE(reader);
        EXPECT_FALSE(reader->map(Access::ReadWrite));
        // The block has 10 bytes, so 11 reach past its end, and an offset of one granularity
        // starts beyond it. Touching a mapped page that lies wholly past the end of a file raises
        // SIGBUS, so map() has to refuse.
        EXPECT_FALSE(reader->map(Access::ReadOnly, 0, 11));
        EXPECT_FALSE(reader->map(Access::ReadOnly, FileMapping::granularity()));

        maker.reset();
        // The name goes with the maker, but a mapping opened earlier still reaches the bytes.
        EXPECT_STREQ(reader->map(Access::ReadOnly)->data(), "shared");
        EXPECT_FALSE(FileMapping::open("../block", Access::ReadOnly, backing));
        EXPECT_EQ(lastError(), ENOENT);
    }
}
