/*
 * Exercises the limits on opening addresses, showing folders and starting programs. The helpers
 * record opened addresses and launches for the tests to compare, and test::allowLaunches comes
 * before the tests that need a real process.
 */
#include "support/outside.h"
#include "support/signals.h"
#include "support/testing.h"

#include "os/process.h"
#include "runtime/guard.h"
#include "runtime/zullite.h"

#include <QCoreApplication>
#include <QFile>
#include <QStandardPaths>

#include <csignal>

using nxl::guard::KProcess;

TEST(Guard, OnlyWebAndMailAddressesAreOpened)
{
    const QStringList accepted{"https://drive.example/p/1?a=b", "http://drive.example", "mailto:help@drive.example"};
    const QStringList refused{"", "file:///bin/sh", "javascript:alert(1)", "https://", "/bin/sh", "mailto:"};
    for (const QString &url : accepted + refused)
        EXPECT_EQ(zullite::gotoUri(url), accepted.contains(url)) << qPrintable(url);
    EXPECT_EQ(test::openedUrls(), accepted);
}

TEST(Guard, ExploringShowsFoldersAndNeverOpensAFile)
{
    const QString file = test::writeFile(test::homePath("documents/run.sh"), "");
    EXPECT_FALSE(nxl::guard::exploreTo(file, false));
    EXPECT_TRUE(nxl::guard::exploreTo(file, true));
    EXPECT_EQ(test::openedUrls(), QStringList{"file://" + test::homePath("documents")});
}

TEST(Guard, ProgramsLieInTheInstallationAndGetTheirArgumentsAsTheyAre)
{
    KProcess::StartDetach("./addons/tool", {});
    // value(0) gives an empty entry if nothing was launched, so the comparison fails without an
    // index out of range.
    EXPECT_EQ(test::launches().value(0).program, QDir::cleanPath(test::installPath("addons/tool")));

    test::allowLaunches();
    EXPECT_FALSE(KProcess::StartDetach("touch", {"x"}, test::homePath()));
    // A bare "touch" is refused above, while its full path is accepted. A shell would split this
    // argument at the ';' and expand $HOME; a file of exactly this name shows that it arrived
    // whole.
    EXPECT_TRUE(KProcess::StartDetach(QStandardPaths::findExecutable("touch"), {"a; b $HOME"}, test::homePath()));
    EXPECT_TRUE(test::waitUntil([] { return QFile::exists(test::homePath("a; b $HOME")); }));
}

TEST(Guard, AProgramKnowsWhichProcessStartedIt)
{
    test::allowLaunches();
    qint64 processId = 0;
    ASSERT_TRUE(KProcess::StartDetach(QStandardPaths::findExecutable("sleep"), {"3600"}, {}, &processId));
    // Linux gives a process's initial environment here, its variables separated by zero bytes. The
    // long sleep keeps the process alive until it is read.
    QFile environ(QString("/proc/%1/environ").arg(processId));
    ASSERT_TRUE(environ.open(QIODevice::ReadOnly));
    const QByteArrayList variables = environ.readAll().split('\0');
    EXPECT_TRUE(test::signalProcess(processId, SIGKILL));
    const QString self = os::processToken(os::ProcessId(QCoreApplication::applicationPid()));
    EXPECT_TRUE(variables.contains("KNUBO_STARTED_BY=" + self.toUtf8()));

    // The test now plays the started program. Taking the starter also clears it, so the second
    // call returns an empty text.
    qputenv("KNUBO_STARTED_BY", self.toUtf8());
    EXPECT_EQ(KProcess::takeStarter(), self);
    EXPECT_EQ(KProcess::takeStarter(), QString());
}
