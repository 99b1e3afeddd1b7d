#include "support/testing.h"

#include "host/singleinstance.h"
#include "os/folders.h"
#include "os/namedmutex.h"
#include "os/process.h"
#include "syncprocess/cloud/samples.h"

#include <QDirIterator>
#include <QImage>
#include <QLocalServer>
#include <QProcess>
#include <QStandardPaths>

#include <sys/stat.h>

namespace {

constexpr int kTimeoutMs = 120'000;

struct Outcome
{
    int exitCode;
    QString errors;
    QString output;
};

Outcome runHost(const QStringList &arguments)
{
    QProcess host;
    host.start(test::installPath("knubo-host"), arguments);
    EXPECT_TRUE(host.waitForFinished(kTimeoutMs));
    const QString errors = host.readAllStandardError();
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit) << errors.toStdString();
    return {host.exitCode(), errors, host.readAllStandardOutput()};
}

// The diagnosis tool's dialog waits for the person. When the host that started the tool ends first, the dialog goes
// with it rather than stay on the screen with nobody to answer.
TEST(Host, AToolEndsWithTheHostThatStartedIt)
{
    QProcess starter; // stands for the host
    starter.start(QStandardPaths::findExecutable("sleep"), {"3600"});
    ASSERT_TRUE(starter.waitForStarted());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KNUBO_STARTED_BY", os::processToken(os::ProcessId(starter.processId())));
    QProcess tool;
    tool.setProcessEnvironment(environment);
    const QString library = test::installPath("addons/kdiagnostictools/libkdiagnostictools.so");
    tool.start(test::installPath("knubo-host"), {"Run", "/InstanceId=kdiagnostictools", library, "/source=loading",
                                                 "/enablePopup=true", "/popupContent=Reopen the document?"});
    ASSERT_TRUE(tool.waitForStarted());
    ASSERT_TRUE(test::waitUntil([&] {
        return os::processModules(os::ProcessId(tool.processId())).contains(QFileInfo(library).canonicalFilePath());
    }));
    EXPECT_EQ(tool.state(), QProcess::Running);

    starter.kill();
    EXPECT_TRUE(test::waitUntil([&] { return tool.state() == QProcess::NotRunning; }));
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

TEST(Host, FailsWhenTheDocumentDoesNotOpen)
{
    const Outcome outcome = runHost({"--open", "No such thing.docx", "--screenshot", test::homePath("picture.png")});
    EXPECT_NE(outcome.exitCode, 0);
    EXPECT_TRUE(outcome.errors.contains("did not open: No such thing.docx"));
}

TEST(Host, ASecondHostLeavesItsLinkToTheFirst)
{
    QProcess first;
    first.start(test::installPath("knubo-host"), QStringList());
    ASSERT_TRUE(test::waitUntil([] { return QFile::exists(os::socketPath("host")); }));

    EXPECT_EQ(runHost({"/zephcore", "https://docs.knubo.example/p/1", "/:showtofront"}).exitCode, 0);
    EXPECT_NE(runHost({"Run", "/InstanceId=tool"}).exitCode, 0);
    EXPECT_FALSE(first.waitForFinished(0));
    first.kill();
    first.waitForFinished();
}

TEST(Host, ASecondStartSaysThatItsDocumentWentToTheRunningHost)
{
    QProcess first;
    first.start(test::installPath("knubo-host"), QStringList());
    ASSERT_TRUE(test::waitUntil([] { return QFile::exists(os::socketPath("host")); }));

    const Outcome named = runHost({"--open", "Project plan"});
    EXPECT_EQ(named.exitCode, 0) << named.errors.toStdString();
    EXPECT_EQ(named.output, "knubo-host: Project plan went to the host that is already running\n");
    EXPECT_TRUE(test::waitUntil([] { return isInTheCache("Project plan.docx"); })) << "the first host opens it";

    const Outcome bare = runHost({});
    EXPECT_EQ(bare.exitCode, 0) << bare.errors.toStdString();
    EXPECT_EQ(bare.output, "knubo-host: the host that is already running has come to the front\n");
    EXPECT_FALSE(first.waitForFinished(0));
    first.kill();
    first.waitForFinished();
}

/// What a start that found another host on its data folder says.
const QString kRefused = "another host holds the data folder";

TEST(Host, AStartThatCannotHandOverToALiveHostSaysSoAndEnds)
{
    // The host's lock, with a socket that takes connections and never answers, or with no socket at all.
    os::NamedMutex host("host");
    ASSERT_TRUE(host.tryLock());
    for (const bool listening : {true, false}) {
        QLocalServer silent;
        ASSERT_TRUE(!listening || silent.listen(os::socketPath("host")));
        for (const QStringList &arguments :
             {QStringList{"--open", "Welcome"},
              QStringList{"--open", "Welcome", "--screenshot", test::homePath("a.png")}}) {
            const Outcome outcome = runHost(arguments);
            EXPECT_NE(outcome.exitCode, 0) << arguments.join(' ').toStdString();
            EXPECT_EQ(outcome.errors.count(kRefused), 1) << outcome.errors.toStdString();
            EXPECT_FALSE(QFile::exists(test::homePath("a.png")));
        }
        EXPECT_EQ(QFile::exists(os::socketPath("host")), listening);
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
    EXPECT_TRUE(test::waitUntil([] { return SingleInstance::handOver({"Welcome"}); }));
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
