// The lock of a settings file's writers: where the system grants none, where another process holds it and is stopped,
// and beside many readers. The other processes are settingspeer's.

#include "support/config.h"
#include "support/files.h"
#include "support/signals.h"
#include "support/testing.h"

#include "os/inifile.h"
#include "os/wholefile.h"
#include "runtime/checkedsettings.h"
#include "runtime/lockcalls.h"
#include "runtime/peers.h"

#include <QDir>
#include <QTimer>

#include <csignal>
#include <cstring>
#include <ctime>
#include <unistd.h>

using nxl::CheckedSettings;
using test::finish;
using test::nextLine;
using test::startPeer;

namespace {

/// Milliseconds by a clock that the tests' own clocks do not move.
qint64 realMs()
{
    timespec now = {};
    ::clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
}

QStringList &loggedFailures()
{
    static QStringList logged;
    return logged;
}

/// A settings file of a few keys in a folder of the test's own.
QString settingsFile(const QString &name)
{
    QDir().mkpath(test::homePath("locked"));
    const QString path = test::homePath("locked/" + name);
    CheckedSettings settings(path);
    for (int key = 0; key < 20; ++key)
        settings.setValue(QString("base/key%1").arg(key), QString(32, 'v'));
    EXPECT_TRUE(test::synced(settings));
    return path;
}

} // namespace

TEST(SettingsLock, AWriteWhereTheSystemGrantsNoLockFailsIsLoggedWithItsReasonAndWaitsForTheNext)
{
    const QString path = settingsFile("nolocks.ini");
    const QByteArray earlier = test::readFile(path);
    loggedFailures().clear();
    os::setWriteFailureLog([](const QString &text) { loggedFailures().append(text); });
    bool synced = true;
    QSettings::Status status = QSettings::NoError;
    test::locks::refuseAll(true);
    {
        CheckedSettings settings(path);
        settings.setValue("group/new", "value");
        synced = test::synced(settings);
        status = settings.status();
    }
    test::locks::refuseAll(false);
    EXPECT_FALSE(synced);
    EXPECT_EQ(status, QSettings::AccessError);
    EXPECT_EQ(test::readFile(path), earlier);
    ASSERT_EQ(loggedFailures().size(), 1) << qPrintable(loggedFailures().join('\n'));
    EXPECT_TRUE(loggedFailures().first().startsWith("Could not write " + path + ": "));
    EXPECT_TRUE(loggedFailures().first().contains(std::strerror(ENOLCK))) << qPrintable(loggedFailures().first());

    CheckedSettings settings(path);
    settings.setValue("group/other", 1);
    EXPECT_TRUE(test::synced(settings));
    const QVariantMap written = os::parseIni(test::readFile(path));
    EXPECT_EQ(written.value("group/new"), "value");
    EXPECT_EQ(written.value("group/other"), "1");
    os::setWriteFailureLog(nullptr);
}

// Writers of other processes where no lock is to be had: none takes its write for done, and each says why.
TEST(SettingsLock, WritersThatCannotLockReportEveryWriteAsFailed)
{
    const QString path = settingsFile("nolockpeers.ini");
    const QByteArray earlier = test::readFile(path);
    std::vector<std::unique_ptr<QProcess>> writers;
    for (int writer = 0; writer < 4; ++writer)
        writers.push_back(startPeer({"nolocks", path, QString("writer%1").arg(writer), "5"}));
    for (const auto &writer : writers) {
        // Each cause is logged once, however often it is tried.
        const QStringList lines = finish(*writer).split('\n');
        ASSERT_EQ(lines.size(), 2) << qPrintable(lines.join('\n'));
        EXPECT_EQ(lines.first(), "refused 5 of 5");
        for (const QString &line : lines.mid(1))
            EXPECT_TRUE(line.contains(std::strerror(ENOLCK))) << qPrintable(line);
    }
    EXPECT_EQ(test::readFile(path), earlier);
}

// The sync process stopped while it writes, for a minute as this process's clocks see it: the window's thread waits
// for it only a moment, reads what it set at once, and its changes reach the file as soon as the lock is free.
TEST(SettingsLock, AWriterStoppedWhileItHoldsTheLockStallsNoWindowAndTheChangesFollow)
{
    const QString path = settingsFile("stopped.ini");
    const auto holder = startPeer({"hold", path});
    ASSERT_EQ(nextLine(*holder), "held");
    ASSERT_TRUE(test::signalProcess(*holder, SIGSTOP));
    test::jump(61s);

    qint64 longestMs = 0;
    constexpr int kWrites = 10;
    for (int i = 0; i < kWrites; ++i) {
        const qint64 start = realMs();
        {
            CheckedSettings settings(path);
            settings.setValue(QString("stopped/key%1").arg(i), i);
            EXPECT_FALSE(settings.syncChecked());
            EXPECT_EQ(settings.status(), QSettings::NoError);
        }
        EXPECT_EQ(CheckedSettings(path).value(QString("stopped/key%1").arg(i)), i);
        longestMs = std::max(longestMs, realMs() - start);
    }
    // The event loop goes on as well, with the changes' own write in its next turn.
    int ticks = 0;
    qint64 lastTick = realMs();
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestMs = std::max(longestMs, realMs() - lastTick);
        lastTick = realMs();
        ++ticks;
    });
    ticker.start(10);
    EXPECT_TRUE(test::waitUntil([&] { return ticks >= 20; }));
    ticker.stop();
    EXPECT_FALSE(test::readFile(path).contains("stopped"));

    EXPECT_TRUE(test::signalProcess(*holder, SIGCONT));
    holder->closeWriteChannel();
    finish(*holder);
    EXPECT_TRUE(test::waitUntil([&] { return os::parseIni(test::readFile(path)).size() == 20 + kWrites; }));
    const QVariantMap written = os::parseIni(test::readFile(path));
    for (int i = 0; i < kWrites; ++i)
        EXPECT_EQ(written.value(QString("stopped/key%1").arg(i)), QString::number(i));
    EXPECT_LT(longestMs, 1'000);
}

// Readers take no lock, so no number of them, each reading through settings objects in a loop, keeps a writer from it.
TEST(SettingsLock, SixteenReadersInALoopNeverHoldTheLockFromAWriter)
{
    const QString path = settingsFile("readers.ini");
    const QString stop = test::homePath("stop");
    std::vector<std::unique_ptr<QProcess>> readers;
    for (int reader = 0; reader < 16; ++reader) {
        readers.push_back(startPeer({"readsettings", path, stop}));
        ASSERT_EQ(nextLine(*readers.back()), "ready");
    }
    const auto writer = startPeer({"timedwrites", path, "200"});
    const QStringList wrote = finish(*writer).split(' ');
    test::writeFile(stop, {});
    for (const auto &reader : readers)
        EXPECT_TRUE(finish(*reader).startsWith("read "));
    ASSERT_EQ(wrote.size(), 6) << qPrintable(wrote.join(' '));
    EXPECT_EQ(wrote[1], "200");
    EXPECT_EQ(wrote[3], "0") << "times the lock was taken";
    EXPECT_LT(wrote[5].toInt(), 1'000) << "ms of the slowest write";
}
