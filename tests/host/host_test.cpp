#include "support/records.h"
#include "support/signals.h"
#include "support/syncmark.h"
#include "support/testing.h"
#include "support/xserver.h"

#include "host/documents.h"
#include "host/singleinstance.h"
#include "os/folders.h"
#include "os/localserver.h"
#include "os/namedmutex.h"
#include "os/process.h"
#include "syncprocess/cloud/samples.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QImage>
#include <QLocalSocket>
#include <QProcess>
#include <QStandardPaths>

#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr auto kTimeout = 120s;

struct Outcome
{
    int exitCode;
    QString errors;
    QString output;
};

/// Where the start is made: a data folder of its own, and the user that it runs as, by the start of `prefix`.
struct Place
{
    QString home;
    QStringList prefix;
};

Outcome runHost(const QStringList &arguments, const Place &place = {})
{
    QProcess host;
    if (!place.home.isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KNUBO_HOME", place.home);
        host.setProcessEnvironment(environment);
    }
    const QStringList command = place.prefix + QStringList{test::installPath("knubo-host")} + arguments;
    host.start(command.first(), command.mid(1));
    // The test may serve the host's socket meanwhile.
    EXPECT_TRUE(test::waitUntil([&] { return host.state() == QProcess::NotRunning; }, kTimeout));
    const QString errors = host.readAllStandardError();
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    // A start says that it waits whenever the host takes a moment to answer, as it may while it lists the cloud.
    const QString waiting = "knubo-host: waiting for the running host\n";
    return {host.exitCode(), errors, QString(host.readAllStandardOutput()).remove(waiting)};
}

/// Blocked in the wait of its event loop: a tool there has come as far as its dialog.
bool isWaitingForEvents(qint64 processId)
{
    QFile current(QString("/proc/%1/syscall").arg(processId));
    const QByteArray call = current.open(QIODevice::ReadOnly) ? current.readAll().split(' ').value(0) : QByteArray();
    return call == QByteArray::number(SYS_poll) || call == QByteArray::number(SYS_ppoll);
}

// The diagnosis tool's dialog waits for the person. When the host that started the tool ends first, the dialog goes
// with it rather than stay on the screen with nobody to answer, and it answers nothing in the user's name: whether the
// system reports the end or refuses pidfds.
TEST(Host, AToolEndsWithTheHostThatStartedIt)
{
    for (const bool pidfds : {true, false}) {
        SCOPED_TRACE(pidfds ? "with pidfds" : "without pidfds");
        QProcess starter; // stands for the host
        starter.start(QStandardPaths::findExecutable("sleep"), {"3600"});
        ASSERT_TRUE(starter.waitForStarted());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("KNUBO_STARTED_BY", os::processToken(os::ProcessId(starter.processId())));
        if (!pidfds) {
            environment.insert("LD_PRELOAD", NOPIDFD_LIBRARY);
            // Under AddressSanitizer its library need not come first for this one.
            environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":verify_asan_link_order=0");
        }
        QProcess tool;
        tool.setProcessEnvironment(environment);
        const QString library = test::installPath("addons/kdiagnostictools/libkdiagnostictools.so");
        tool.start(test::installPath("knubo-host"),
                   {"Run", "/InstanceId=kdiagnostictools", library, "/source=loading", "/randomCode=7",
                    "/enablePopup=true", "/popupContent=Reopen the document?"});
        ASSERT_TRUE(tool.waitForStarted());
        const auto toolId = os::ProcessId(tool.processId());
        EXPECT_TRUE(test::waitUntil([&] {
            return tool.state() == QProcess::NotRunning
                   || (os::processModules(toolId).contains(QFileInfo(library).canonicalFilePath())
                       && isWaitingForEvents(toolId));
        }));
        EXPECT_EQ(tool.state(), QProcess::Running) << tool.readAllStandardError().toStdString();

        starter.kill();
        EXPECT_TRUE(test::waitUntil([&] { return tool.state() == QProcess::NotRunning; }));
        EXPECT_EQ(tool.exitCode(), EXIT_FAILURE);
        EXPECT_TRUE(QString(tool.readAllStandardError()).contains("the host that started the tool has ended"));
        // Its dialog was closed, but not by the user: there is no answer to leave.
        EXPECT_THAT(QDir(test::homePath("notifications")).entryList(QDir::Files), testing::IsEmpty());
    }
}

TEST(Host, OpensASampleAndSavesItsPictureInEitherSkin)
{
    for (const bool dark : {false, true}) {
        const QString file = test::homePath(dark ? "dark.png" : "light.png");
        QStringList arguments{"--open", "Welcome.docx", "--screenshot", file};
        if (dark)
            arguments << "--dark";
        const Outcome outcome = runHost(arguments);
        EXPECT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
        EXPECT_FALSE(outcome.errors.contains("without the add-in")) << outcome.errors.toStdString();
        EXPECT_FALSE(outcome.errors.contains("missing ")) << outcome.errors.toStdString();
        EXPECT_FALSE(outcome.errors.contains("propagateSizeHints")) << outcome.errors.toStdString();

        const QImage picture(file);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.pixelColor(picture.rect().center()).lightness() < 128, dark);
    }
}

TEST(Host, OpensACloudDocument)
{
    const Outcome outcome = runHost({"--open", "Budget.xlsx", "--screenshot", test::homePath("picture.png")});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
    EXPECT_FALSE(outcome.errors.contains("missing ")) << outcome.errors.toStdString();
}

bool isInTheCache(const QString &name)
{
    QDirIterator copies(test::homePath("cache"), {name}, QDir::Files, QDirIterator::Subdirectories);
    return copies.hasNext();
}

TEST(Host, OpensARenamedSampleByTheNameTheHomeTabShows)
{
    const cloud::Folder folder;
    ASSERT_TRUE(cloud::createSampleCloud(folder));
    const std::optional<cloud::File> plan = folder.fileNamed("Project plan.docx");
    ASSERT_TRUE(plan);
    ASSERT_TRUE(folder.moveFile(plan->id, plan->groupId(), plan->folder(), "Harbour plan.docx"));

    for (const QStringList &named : {QStringList(), QStringList{"--open", "Harbour plan"}}) {
        QDir(test::homePath("cache")).removeRecursively();
        const Outcome outcome = runHost(named + QStringList{"--screenshot", test::homePath("picture.png")});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
        EXPECT_TRUE(isInTheCache("Harbour plan.docx")) << named.join(' ').toStdString();
    }
}

// Locks, markers and sockets are there while their programs use them: a run that opened a cloud document, with its
// sync process, leaves none behind.
TEST(Host, LeavesNothingInItsRunFolderOnceItHasEnded)
{
    for (int run = 1; run <= 2; ++run) {
        const Outcome outcome = runHost({"--open", "Budget.xlsx", "--screenshot", test::homePath("picture.png")});
        EXPECT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
        const auto all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        EXPECT_EQ(QDir(os::runtimeFolder()).entryList(all), QStringList()) << run;
    }
}

TEST(Host, FailsWhenTheDocumentDoesNotOpen)
{
    const Outcome outcome = runHost({"--open", "No such thing.docx", "--screenshot", test::homePath("picture.png")});
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.errors.contains("did not open: No such thing.docx"));
}

// The silent device's question comes while the picture waits for the document, and nobody is there to answer it.
TEST(Host, EndsWhenAQuestionWaitsForAnAnswerAsTheDocumentOpens)
{
    const Outcome outcome = runHost({"--open", "Silent tablet", "--screenshot", test::homePath("picture.png")});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.errors.contains("did not open: Silent tablet")) << outcome.errors.toStdString();
    EXPECT_TRUE(QImage(test::homePath("picture.png")).width() > 0);
}

// Its picture is the error page as it stays, once the silent repair has failed too, and not the end of the time that
// a document has to open.
TEST(Host, EndsOnceTheErrorPageOfADocumentThatFailsHasSettled)
{
    QElapsedTimer clock;
    clock.start();
    const Outcome outcome = runHost({"--open", "Network failure", "--screenshot", test::homePath("picture.png")});
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_TRUE(outcome.errors.contains("did not open: Network failure")) << outcome.errors.toStdString();
    EXPECT_LT(clock.elapsed(), std::chrono::milliseconds(kOpenTimeout).count())
        << "it waited for the time that a document has to open";
    const QList<test::Fields> shown = test::events("cloud_clientfunctions_opencloudfile_loadingerror_show");
    EXPECT_EQ(shown.size(), 2) << "the failure before the silent repair, and the one after it";
}

// Its loading page gives way to an online page, which is the document opened.
TEST(Host, SucceedsWhenTheDocumentOpensAsAnOnlinePage)
{
    const Outcome outcome = runHost({"--open", "Opens online", "--screenshot", test::homePath("picture.png")});
    EXPECT_EQ(outcome.exitCode, 0) << outcome.errors.toStdString();
    EXPECT_FALSE(outcome.errors.contains("did not open")) << outcome.errors.toStdString();
}

/// The title of the window that has the keyboard on the X server that `x` is connected to; empty while none has it.
/// One connection asks each time: one made for each question would crowd a busy server's clients until it refuses the
/// program under test.
QString focusedTitle(xcb_connection_t *x)
{
    const auto reply = [](auto *answer) {
        return std::unique_ptr<std::remove_pointer_t<decltype(answer)>, decltype(&std::free)>(answer, &std::free);
    };
    const auto focus = reply(xcb_get_input_focus_reply(x, xcb_get_input_focus(x), nullptr));
    const auto name = reply(xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, 12, "_NET_WM_NAME"), nullptr));
    const auto utf8 = reply(xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, 11, "UTF8_STRING"), nullptr));
    if (xcb_connection_has_error(x) || !focus || !name || !utf8 || focus->focus <= XCB_INPUT_FOCUS_POINTER_ROOT)
        return {};
    const auto title =
        reply(xcb_get_property_reply(x, xcb_get_property(x, 0, focus->focus, name->atom, utf8->atom, 0, 256), nullptr));
    return title ? QString::fromUtf8(static_cast<const char *>(xcb_get_property_value(title.get())),
                                     xcb_get_property_value_length(title.get()))
                 : QString();
}

// Nobody else gives the first window the keyboard where no window manager runs.
TEST(Host, TakesTheKeyboardAtItsStartWithoutAWindowManager)
{
    const test::VirtualXServer server;
    if (server.display().isEmpty())
        GTEST_SKIP() << "no X server could be started here";
    const std::unique_ptr<xcb_connection_t, decltype(&xcb_disconnect)> connection(
        xcb_connect(server.display().toLatin1().constData(), nullptr), &xcb_disconnect);
    ASSERT_FALSE(xcb_connection_has_error(connection.get()));
    QProcess host;
    host.setProcessEnvironment(server.environment());
    host.start(test::installPath("knubo-host"), QStringList());
    EXPECT_TRUE(test::waitUntil([&] { return focusedTitle(connection.get()).endsWith("Knubo"); }))
        << qPrintable(focusedTitle(connection.get())) << qPrintable(host.readAllStandardError());
    host.kill();
    host.waitForFinished();
}

TEST(Host, ASecondHostLeavesItsLinkToTheFirst)
{
    QProcess first;
    first.start(test::installPath("knubo-host"), QStringList());
    ASSERT_TRUE(test::waitUntil([] { return QFile::exists(os::socketPath("host")); }));

    // A link that the add-in has the host open speaks to nobody, and prints nothing in the host's terminal.
    const Outcome link = runHost({"/zephcore", "https://docs.knubo.example/p/1", "/:showtofront"});
    EXPECT_EQ(link.exitCode, 0);
    EXPECT_EQ(link.output, "");
    EXPECT_EQ(link.errors, "");
    EXPECT_NE(runHost({"Run", "/InstanceId=tool"}).exitCode, 0);
    EXPECT_FALSE(first.waitForFinished(0));
    first.kill();
    first.waitForFinished();
}

/// A host of the test's data folder, once it takes hand-overs.
struct RunningHost
{
    QProcess process;

    RunningHost()
    {
        process.start(test::installPath("knubo-host"), QStringList());
        EXPECT_TRUE(test::waitUntil([] { return QFile::exists(os::socketPath("host")); }));
    }

    ~RunningHost()
    {
        EXPECT_EQ(process.state(), QProcess::Running);
        process.kill();
        process.waitForFinished();
    }
};

TEST(Host, ASecondStartSaysWhatBecameOfItsDocumentsInTheRunningHost)
{
    RunningHost first;
    const Outcome named = runHost({"--open", "Project plan"});
    EXPECT_EQ(named.exitCode, 0) << named.errors.toStdString();
    EXPECT_EQ(named.output, "knubo-host: Project plan went to the host that is already running\n");
    EXPECT_TRUE(test::waitUntil([] { return isInTheCache("Project plan.docx"); })) << "the first host opens it";

    const Outcome bare = runHost({});
    EXPECT_EQ(bare.exitCode, 0) << bare.errors.toStdString();
    EXPECT_EQ(bare.output, "knubo-host: the host that is already running has come to the front\n");

    // The start whose name matches nothing is told so, not the host.
    const Outcome unknown = runHost({"--open", "Welcome", "--open", "No such thing"});
    EXPECT_NE(unknown.exitCode, 0);
    EXPECT_EQ(unknown.output, "knubo-host: Welcome went to the host that is already running\n");
    EXPECT_EQ(unknown.errors, "knubo-host: no such document: No such thing\n");
    EXPECT_FALSE(first.process.readAllStandardError().contains("No such thing"));
}

TEST(Host, ASecondStartWaitsForAStoppedHostAndSaysSoOnce)
{
    RunningHost first;
    ASSERT_TRUE(test::signalProcess(first.process, SIGSTOP));
    QProcess second;
    second.start(test::installPath("knubo-host"), {"--open", "Project plan"});
    ASSERT_TRUE(test::waitUntil([&] { return second.canReadLine() || second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.readLine(), "knubo-host: waiting for the running host\n");
    EXPECT_EQ(second.state(), QProcess::Running) << second.readAllStandardError().toStdString();

    EXPECT_TRUE(test::signalProcess(first.process, SIGCONT));
    ASSERT_TRUE(test::waitUntil([&] { return second.state() == QProcess::NotRunning; }));
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_EQ(second.readAll(), "knubo-host: Project plan went to the host that is already running\n");
    EXPECT_TRUE(test::waitUntil([] { return isInTheCache("Project plan.docx"); }));
}

// A host takes the documents, and then waits for its sync process, which waits for the sync process of a host that
// has ended: the second start waits with it, and is told once the document opens, or that the host ended before it
// told, if it is killed meanwhile.
TEST(Host, ASecondStartBesideAHostThatWaitsForItsSyncProcessIsToldWhatBecameOfItsDocuments)
{
    os::NamedMutex earlier(test::kSyncRunningMark);
    ASSERT_TRUE(earlier.tryLock());
    for (const bool killed : {false, true}) {
        SCOPED_TRACE(killed ? "killed" : "waited for");
        QProcess first;
        first.start(test::installPath("knubo-host"), QStringList());
        // The socket of a host that was killed stays until the next host listens in its place.
        ASSERT_TRUE(test::waitUntil([] { return SingleInstance::handOver({}).has_value(); }));
        QProcess second;
        second.start(test::installPath("knubo-host"), {"--open", "Project plan", "--open", "Welcome"});
        ASSERT_TRUE(test::waitUntil([&] { return second.canReadLine() || second.state() == QProcess::NotRunning; }));
        EXPECT_EQ(second.readLine(), "knubo-host: waiting for the running host\n");
        if (killed)
            first.kill();
        else
            earlier.unlock();
        ASSERT_TRUE(test::waitUntil([&] { return second.state() == QProcess::NotRunning; }));
        const QString errors = second.readAllStandardError();
        if (killed) {
            EXPECT_NE(second.exitCode(), 0);
            EXPECT_EQ(second.readAll(), "");
            EXPECT_EQ(errors, "knubo-host: the running host ended before it told what became of Project plan\n"
                              "knubo-host: the running host ended before it told what became of Welcome\n");
        } else {
            EXPECT_EQ(second.exitCode(), 0) << errors.toStdString();
            EXPECT_EQ(second.readAll(), "knubo-host: Project plan, Welcome went to the host that is already running\n");
            EXPECT_TRUE(test::waitUntil([] { return isInTheCache("Project plan.docx"); }));
            // Its sync process lets go of the data folder once it sees the host end.
            first.kill();
            first.waitForFinished();
            ASSERT_TRUE(test::waitUntil([&] { return earlier.tryLock(); }));
        }
        first.waitForFinished();
    }
    earlier.unlock();
}

/// What a start that found another host on its data folder says.
const QString kRefused = "another host holds the data folder";

TEST(Host, AStartBesideAHostThatTakesNoDocumentsSaysSoAndEnds)
{
    // The host's lock, with no socket, or with one that closes every connection before it has read it.
    os::NamedMutex host("host");
    ASSERT_TRUE(host.tryLock());
    for (const bool listening : {false, true}) {
        os::LocalServer closing(1);
        QObject::connect(&closing, &os::LocalServer::newConnection, [](QLocalSocket *socket) { delete socket; });
        ASSERT_TRUE(!listening || closing.listen(os::socketPath("host")));
        for (const QStringList &arguments :
             {QStringList{"--open", "Welcome"},
              QStringList{"--open", "Welcome", "--screenshot", test::homePath("a.png")}}) {
            const Outcome outcome = runHost(arguments);
            const std::string context = arguments.join(' ').toStdString() + ": " + outcome.errors.toStdString();
            EXPECT_NE(outcome.exitCode, 0) << context;
            EXPECT_EQ(outcome.errors.count(kRefused), 1) << context;
            EXPECT_EQ(outcome.output, "") << context;
            EXPECT_FALSE(QFile::exists(test::homePath("a.png")));
        }
    }
}

TEST(Host, AStartAfterAHostWasKilledTakesTheDataFolderOver)
{
    QProcess killed;
    killed.start(test::installPath("knubo-host"), QStringList());
    ASSERT_TRUE(test::waitUntil([] { return QFile::exists(os::socketPath("host")); }));
    killed.kill();
    ASSERT_TRUE(killed.waitForFinished());

    const Outcome picture = runHost({"--open", "Welcome", "--screenshot", test::homePath("a.png")});
    EXPECT_EQ(picture.exitCode, 0) << picture.errors.toStdString();

    QProcess next;
    next.start(test::installPath("knubo-host"), QStringList());
    EXPECT_TRUE(test::waitUntil([] { return SingleInstance::handOver({"Welcome"}).has_value(); }));
    EXPECT_FALSE(next.waitForFinished(0));
    next.kill();
    next.waitForFinished();
}

} // namespace

namespace {

/// The settings and configuration files by their paths, each with its inode, which each write makes anew, and the
/// time of its last change, since the system may give a freed inode to the next file.
QMap<QString, QString> settingsFileStamps()
{
    QMap<QString, QString> stamps;
    for (const QString folder : {"settings", "config"}) {
        QDirIterator files(test::homePath(folder), {"*.ini"}, QDir::Files);
        while (files.hasNext()) {
            const QString path = files.next();
            struct stat status = {};
            EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
            stamps.insert(
                path, QString("%1 %2.%3").arg(status.st_ino).arg(status.st_mtim.tv_sec).arg(status.st_mtim.tv_nsec));
        }
    }
    return stamps;
}

} // namespace

TEST(Host, AStartThatChangesNoSettingWritesNoSettingsFile)
{
    const QStringList arguments{"--open", "Budget.xlsx", "--screenshot", test::homePath("picture.png")};
    ASSERT_EQ(runHost(arguments).exitCode, 0);
    const QMap<QString, QString> before = settingsFileStamps();
    ASSERT_TRUE(before.contains(test::homePath("settings/common.ini")));
    ASSERT_EQ(runHost(arguments).exitCode, 0);
    EXPECT_EQ(settingsFileStamps(), before);
}

namespace {

/// Whom the modes of a folder bind: this user, or where this one is root, which they do not bind, nobody.
constexpr uid_t kNobody = 65534;
bool isRoot()
{
    return ::geteuid() == 0;
}

/// A start as a user whose data folder is `home`, with a runtime folder of its own beside it.
Place placeOf(const QString &home)
{
    const QString runtime = home + "-runtime";
    QDir().mkpath(runtime);
    Place place{home, {}};
    if (isRoot()) {
        EXPECT_EQ(::chown(QFile::encodeName(runtime), kNobody, kNobody), 0);
        // The test's own folder is only root's to enter.
        EXPECT_EQ(::chmod(QFile::encodeName(test::homePath()), 0711), 0);
        place.prefix = QStringList{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    }
    ::chmod(QFile::encodeName(runtime), S_IRWXU);
    place.prefix += QStringList{"/usr/bin/env", "HOME=" + runtime, "XDG_RUNTIME_DIR=" + runtime};
    return place;
}

/// Calls `change` on the folder and on every entry in it, links aside, each before the entries that it holds.
void forEachUnder(const QString &folder, const std::function<void(const QByteArray &path, mode_t mode)> &change)
{
    const auto one = [&](const QString &path) {
        struct stat status = {};
        if (::lstat(QFile::encodeName(path), &status) == 0 && !S_ISLNK(status.st_mode))
            change(QFile::encodeName(path), status.st_mode);
    };
    one(folder);
    const auto filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (QDirIterator entry(folder, filter, QDirIterator::Subdirectories); entry.hasNext();)
        one(entry.next());
}

void giveTo(const QString &folder, uid_t user)
{
    forEachUnder(folder, [user](const QByteArray &path, mode_t) { ::chown(path, user, user); });
}

void setWritable(const QString &folder, bool writable)
{
    forEachUnder(folder, [writable](const QByteArray &path, mode_t mode) {
        ::chmod(path, writable ? mode | S_IRWXU : mode & ~(S_IWUSR | S_IWGRP | S_IWOTH));
    });
}

/// Every entry under `folder` but its folders, with what it holds or where it links to.
QMap<QString, QByteArray> entriesIn(const QString &folder)
{
    QMap<QString, QByteArray> entries;
    const auto filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (QDirIterator entry(folder, filter, QDirIterator::Subdirectories); entry.hasNext();) {
        const QString path = entry.next();
        if (entry.fileInfo().isSymLink())
            entries.insert(path, "-> " + QFile::encodeName(entry.fileInfo().symLinkTarget()));
        else if (!entry.fileInfo().isDir())
            entries.insert(path, test::readFile(path));
    }
    return entries;
}

} // namespace

// A data folder whose lock file the system will not make or open is not one that another host holds: the start
// says which file and why, ends at once, and leaves the folder as it was.
TEST(Host, AStartThatCannotMakeTheLockOfTheDataFolderSaysWhyAndChangesNothing)
{
    if (isRoot() && QStandardPaths::findExecutable("setpriv").isEmpty())
        GTEST_SKIP() << "root is bound by no mode, and there is no setpriv to start the host as another user";
    const QString home = test::homePath("data");
    const QString lockFile = "run/" + QFileInfo(os::runtimeFile("mutex/host")).fileName();
    // What the start's user has made, as it would be where a host ran before.
    const auto own = [&] {
        if (isRoot())
            giveTo(home, kNobody);
    };
    const auto make = [&](const QString &folder) {
        QDir().mkpath(home + '/' + folder);
        own();
    };
    const auto write = [&](const QString &file) {
        test::writeFile(home + '/' + file, "mine");
        own();
    };
    const auto mode = [&](const QString &path, mode_t bits) { ::chmod(QFile::encodeName(home + '/' + path), bits); };
    struct Case
    {
        const char *name;
        std::function<void()> prepare;
        QString named;
        int error;
        bool onlyAsRoot = false;
    };
    const std::vector<Case> cases = {
        {"a data folder that cannot be written", [&] { setWritable(home, false); }, "run", EACCES},
        {"a data folder that cannot be written, where a host ran before",
         [&] {
             make("run");
             write("settings/common.ini");
             setWritable(home, false);
         },
         lockFile, EACCES},
        {"a file where the run folder goes", [&] { write("run"); }, lockFile, ENOTDIR},
        {"a folder at the lock file", [&] { make(lockFile); }, lockFile, EISDIR},
        {"a link to nothing at the lock file",
         [&] {
             make("run");
             QFile::link(home + "/nothing", home + '/' + lockFile);
         },
         lockFile, ELOOP},
        {"a run folder that nobody may enter",
         [&] {
             make("run");
             mode("run", 0);
         },
         lockFile, EACCES},
        {"the lock file of another user",
         [&] {
             write(lockFile);
             mode(lockFile, 0600);
             ::chown(QFile::encodeName(home + '/' + lockFile), 0, 0);
         },
         lockFile, EACCES, true},
    };
    for (const Case &each : cases) {
        if (each.onlyAsRoot && !isRoot()) {
            std::printf("skipped as no root, which alone can give a file to another user: %s\n", each.name);
            continue;
        }
        for (const QStringList &arguments : {QStringList{"--open", "Welcome", "--screenshot", test::homePath("a.png")},
                                             QStringList{"--open", "Welcome"}}) {
            setWritable(home, true);
            QDir(home).removeRecursively();
            QDir().mkpath(home);
            const Place place = placeOf(home);
            own();
            each.prepare();
            const QMap<QString, QByteArray> before = entriesIn(home);

            const Outcome outcome = runHost(arguments, place);
            const std::string context =
                std::string(each.name) + ", " + arguments.join(' ').toStdString() + ": " + outcome.errors.toStdString();
            EXPECT_NE(outcome.exitCode, 0) << context;
            const QString said = QString("the data folder %1 cannot be locked: %1/%2: %3")
                                     .arg(home, each.named, qt_error_string(each.error));
            EXPECT_TRUE(outcome.errors.contains(said)) << context;
            EXPECT_FALSE(outcome.errors.contains("another host")) << context;
            EXPECT_EQ(entriesIn(home), before) << context;
            EXPECT_FALSE(QFile::exists(home + "/nothing")) << context;
            EXPECT_FALSE(QFile::exists(test::homePath("a.png"))) << context;
        }
    }
    setWritable(home, true);
}

// A folder with a long path, too long for a socket's address in its run folder, and a short link to it.
TEST(Host, ADataFolderReachedThroughALinkHasTheOneHostOfItsOwnPath)
{
    const QString folder = test::homePath("data").leftJustified(139, 'x');
    const QString link = test::homePath("short");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::link(folder, link));
    ASSERT_EQ(QFile::encodeName(folder).size(), 139);
    const QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const auto &[first, second] : {std::pair(folder, link), std::pair(link, folder)}) {
        QProcessEnvironment firstEnvironment = environment;
        firstEnvironment.insert("KNUBO_HOME", first);
        QProcess host;
        host.setProcessEnvironment(firstEnvironment);
        host.start(test::installPath("knubo-host"), QStringList());
        // The socket of the host before it may still be there.
        qputenv("KNUBO_HOME", first.toLocal8Bit());
        EXPECT_TRUE(test::waitUntil([] { return os::NamedMutex::exists("host"); }));
        qputenv("KNUBO_HOME", environment.value("KNUBO_HOME").toLocal8Bit());

        const Outcome outcome = runHost({"--open", "Welcome"}, {second, {}});
        EXPECT_EQ(outcome.exitCode, 0) << second.toStdString() << ": " << outcome.errors.toStdString();
        EXPECT_FALSE(host.waitForFinished(0)) << first.toStdString();
        host.kill();
        host.waitForFinished();
        // Its sync process ends once it has seen the host go.
        qputenv("KNUBO_HOME", first.toLocal8Bit());
        EXPECT_TRUE(test::waitUntil([] { return !os::NamedMutex::exists(test::kSyncRunningMark); }));
        qputenv("KNUBO_HOME", environment.value("KNUBO_HOME").toLocal8Bit());
    }
}
