// How the host ends: the system's request to end is taken as the user's Quit, which writes what waits to be written.

#include "support/signals.h"
#include "support/testing.h"

#include "os/folders.h"
#include "os/inifile.h"
#include "os/writerlock.h"
#include "widgets/theme.h"

#include <QDir>
#include <QProcess>

#include <csignal>
#include <memory>
#include <sys/syscall.h>

namespace {

/// Blocked in the wait of its event loop, which the host enters once it listens for the system's request to end.
bool isWaitingForEvents(qint64 processId)
{
    QFile current(QString("/proc/%1/syscall").arg(processId));
    const QByteArray call = current.open(QIODevice::ReadOnly) ? current.readAll().split(' ').value(0) : QByteArray();
    return call == QByteArray::number(SYS_poll) || call == QByteArray::number(SYS_ppoll);
}

} // namespace

// Another writer holds the lock of common.ini while the host starts in the dark skin, so the skin that it shows waits
// to be written. The host is asked to end, and the other writer lets go as it does: the next start finds the skin.
TEST(HostEnd, ARequestToEndWritesWhatWaitedForAnotherWriter)
{
    const QString settings = test::homePath("settings/common.ini");
    QDir().mkpath(test::homePath("settings"));
    auto holder = std::make_unique<os::WriterLock>(settings, os::WriterLock::Wait::NotAtAll);
    ASSERT_TRUE(holder->isHeld());

    QProcess host;
    host.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    host.start(test::installPath("knubo-host"), {"--dark"});
    // processId() is 0 once the host has ended, and kill(0) would signal this test's whole group.
    const qint64 id = host.processId();
    ASSERT_GT(id, 0);
    ASSERT_TRUE(test::waitUntil([&] { return QFile::exists(os::socketPath("host")) && isWaitingForEvents(id); }));
    EXPECT_FALSE(os::parseIni(test::readFile(settings)).contains(kShownDarkSkinKey));
    ASSERT_TRUE(test::signalProcess(host, SIGTERM));
    holder.reset();
    ASSERT_TRUE(test::waitUntil([&] { return host.state() == QProcess::NotRunning; }));
    EXPECT_EQ(host.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(host.exitCode(), 0);
    EXPECT_EQ(os::parseIni(test::readFile(settings)).value(kShownDarkSkinKey), "true");
    EXPECT_FALSE(
        test::readFile(test::homePath("logs/knubo.log")).contains(QFile::encodeName("Could not write " + settings)));
}
