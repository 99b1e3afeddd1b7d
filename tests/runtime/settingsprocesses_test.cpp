// Settings files that several processes read and write at once, killed writers among them, and a disk that is full to
// its last inode. The other processes are settingspeer's; its head says what each of its modes does.

#include "support/config.h"
#include "support/files.h"
#include "support/signals.h"
#include "support/testing.h"

#include "os/inifile.h"
#include "runtime/checkedsettings.h"
#include "runtime/peers.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using nxl::CheckedSettings;
using test::finish;
using test::nextLine;
using test::peerProgram;
using test::startPeer;

namespace {

constexpr int kGoodWrites = 300;
/// How the peer ends where it cannot mount what its case needs, as a test that is skipped.
constexpr int kPeerSkipped = 77;
const QByteArray kLastLine = "\n[zz]\nend=whole\n"; ///< the tests' files end with it

/// A peer that runs a case in a mount namespace of its own, to its end.
struct MountingPeer
{
    bool skipped;
    int exitCode;
    QString output;
};

MountingPeer runMounting(const QStringList &arguments)
{
    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(peerProgram(), arguments);
    EXPECT_TRUE(peer.waitForFinished(120'000));
    return {peer.exitCode() == kPeerSkipped, peer.exitCode(), QString::fromUtf8(peer.readAll()).trimmed()};
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

/// A settings file of some 4 KB that ends with the line that the peer's reader looks for, and `more`.
QString settingsFile(const QString &name, const QVariantMap &more = {})
{
    QDir().mkpath(test::homePath("shared"));
    const QString path = test::homePath("shared/" + name);
    CheckedSettings settings(path);
    for (int key = 0; key < 100; ++key)
        settings.setValue(QString("base/key%1").arg(key), QString(32, 'v'));
    for (auto value = more.cbegin(); value != more.cend(); ++value)
        settings.setValue(value.key(), value.value());
    settings.setValue("zz/end", "whole");
    EXPECT_TRUE(test::synced(settings));
    EXPECT_TRUE(test::readFile(path).endsWith(kLastLine));
    return path;
}

// ---- Rounds of writers, each of keys of its own, on one file

constexpr int kRounds = 100;
constexpr int kRoundsAtOnce = 10;
constexpr int kWriters = 8;
constexpr int kKeysEach = 5;

struct Round
{
    QString path;
    std::vector<std::unique_ptr<QProcess>> writers;
};

enum class Beside { Nothing, AnEmptyLockFile };

/// kWriters writers at once on a new settings file, each of kKeysEach keys of its own, a write for each key; the first
/// is held `holdFirstMs` before each lock of its writers' lock file.
Round startRound(int number, Beside beside, int holdFirstMs)
{
    Round round{test::homePath(QString("rounds/%1/common.ini").arg(number)), {}};
    QDir().mkpath(QFileInfo(round.path).path());
    if (beside == Beside::AnEmptyLockFile)
        test::writeFile(round.path + ".lock", {}); // as a writer killed before it wrote its name into it leaves it
    for (int writer = 0; writer < kWriters; ++writer) {
        QStringList arguments{"keys", round.path, QString("writer%1").arg(writer), QString::number(kKeysEach)};
        if (writer == 0 && holdFirstMs > 0)
            arguments << QString::number(holdFirstMs);
        round.writers.push_back(std::make_unique<QProcess>());
        round.writers.back()->start(peerProgram(), arguments);
    }
    return round;
}

/// The keys that the round lost, once its writers ended. Each must end well, and none may find its lock file taken.
QStringList lostKeys(Round &round)
{
    for (const auto &writer : round.writers) {
        EXPECT_TRUE(writer->waitForFinished(120'000));
        EXPECT_EQ(writer->exitCode(), 0) << writer->readAllStandardOutput().constData();
        const QByteArray said = writer->readAllStandardError();
        EXPECT_FALSE(said.contains("lock file")) << said.constData();
    }
    const QVariantMap written = os::parseIni(test::readFile(round.path));
    QStringList lost;
    for (int writer = 0; writer < kWriters; ++writer) {
        for (int key = 0; key < kKeysEach; ++key) {
            const QString name = QString("writer%1/%2").arg(writer).arg(key);
            if (written.value(name) != QString::number(key))
                lost << round.path + ": " + name;
        }
    }
    return lost;
}

/// kRounds rounds, kRoundsAtOnce at a time; `meanwhile` runs while a batch of them writes.
void expectNoKeyLost(Beside beside, int holdFirstMs, const std::function<void(std::vector<Round> &)> &meanwhile = {})
{
    QStringList lost;
    int roundsThatLost = 0;
    for (int first = 0; first < kRounds; first += kRoundsAtOnce) {
        std::vector<Round> rounds;
        for (int number = first; number < first + kRoundsAtOnce; ++number)
            rounds.push_back(startRound(number, beside, holdFirstMs));
        if (meanwhile)
            meanwhile(rounds);
        for (Round &round : rounds) {
            const QStringList lostHere = lostKeys(round);
            lost += lostHere;
            roundsThatLost += lostHere.isEmpty() ? 0 : 1;
        }
    }
    EXPECT_THAT(lost, testing::IsEmpty()) << roundsThatLost << " rounds of " << kRounds << " lost keys";
}

/// Whether `process` still runs as a child of this one, so that its number names no other process.
bool runsAsOurChild(QProcess &process)
{
    if (process.state() != QProcess::Running || process.waitForFinished(0))
        return false;
    const QByteArray stat = test::readFile(QString("/proc/%1/stat").arg(process.processId()));
    // After the name in parentheses: the state and then the parent's number.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 1 && fields[1].toLongLong() == ::getpid();
}

} // namespace

// While one process writes what a full disk refuses, another writes a new key many times over, and a third reads the
// file all along.
TEST(SettingsProcesses, NoReaderSeesACutFileAndNoGoodWriteIsUndoneBesideAFailingWriter)
{
    const QString path = settingsFile("common.ini");
    const QString stop = test::homePath("stop");
    const auto reader = startPeer({"read", path, stop});
    ASSERT_EQ(nextLine(*reader), "ready");

    const auto failing = startPeer({"fail", path, "150"});
    const auto good = startPeer({"write", path, QString::number(kGoodWrites)});
    EXPECT_EQ(finish(*good), QString("wrote %1").arg(kGoodWrites));
    EXPECT_EQ(finish(*failing), "refused 150");
    test::writeFile(stop, {});
    const QStringList reads = finish(*reader).split(' ');
    ASSERT_EQ(reads.size(), 4);
    EXPECT_GT(reads[1].toLongLong(), 0);
    EXPECT_EQ(reads[3], "0") << qPrintable(reads.join(' ')); // the cut reads

    const QVariantMap written = os::parseIni(test::readFile(path));
    for (int i = 0; i < kGoodWrites; ++i)
        EXPECT_EQ(written.value(QString("good/%1").arg(i, 4, 10, QChar('0'))), QString::number(i)) << i;
    EXPECT_FALSE(written.contains("fail/big"));
    EXPECT_EQ(entriesOf(test::homePath("shared")), (QStringList{"common.ini", "common.ini.writer"}));
}

// Two processes that both write numbers of one width, so that the file keeps its size from one write to the next:
// neither takes the other's earlier file for the one it read.
TEST(SettingsProcesses, TwoWritersOfValuesOfOneSizeKeepEachOthersWrites)
{
    const QString path = settingsFile("plugins.ini");
    const auto first = startPeer({"count", path, "a/count", QString::number(kGoodWrites)});
    const auto second = startPeer({"count", path, "b/count", QString::number(kGoodWrites)});
    EXPECT_EQ(finish(*first), QString("counted %1").arg(kGoodWrites));
    EXPECT_EQ(finish(*second), QString("counted %1").arg(kGoodWrites));

    const QVariantMap written = os::parseIni(test::readFile(path));
    const QString last = QString("%1").arg(kGoodWrites - 1, 6, 10, QChar('0'));
    EXPECT_EQ(written.value("a/count"), last);
    EXPECT_EQ(written.value("b/count"), last);
}

// A writer of two large values in turn, killed before its first write, or after one of its first three, at whatever
// point of the next one it has reached.
TEST(SettingsProcesses, AWriterKilledAtAnyMomentLeavesTheOldFileOrTheNewOneWhole)
{
    const QString path = settingsFile("tyxcloud.ini", {{"big/value", QString(65'536, 'a')}});
    const QString folder = test::homePath("shared");
    QRandomGenerator random(20'261'229);
    for (int round = 0; round < 120; ++round) {
        SCOPED_TRACE(round);
        const auto writer = startPeer({"loop", path});
        for (int writes = random.bounded(4); writes > 0; --writes)
            ASSERT_TRUE(nextLine(*writer).startsWith("wrote"));
        ASSERT_TRUE(test::signalProcess(*writer, SIGKILL));
        ASSERT_TRUE(writer->waitForFinished());

        const QByteArray content = test::readFile(path);
        ASSERT_TRUE(content.endsWith(kLastLine)) << content.size() << " bytes";
        const QString value = os::parseIni(content).value("big/value").toString();
        ASSERT_TRUE(value == QString(65'536, 'a') || value == QString(65'536, 'b')) << value.size();
        // Beside it, the lock file of its writers, which stays, and maybe the new file of a writer killed before it
        // renamed it, which stays too, since only its name would tell it from a file of the user's.
        for (const QString &entry : entriesOf(folder)) {
            ASSERT_TRUE(entry == "tyxcloud.ini" || entry == "tyxcloud.ini.writer"
                        || QRegularExpression("^tyxcloud\\.ini\\.[A-Za-z0-9]{6}$").match(entry).hasMatch())
                << qPrintable(entry);
        }
    }

    CheckedSettings settings(path);
    settings.setValue("big/value", "small");
    EXPECT_TRUE(test::synced(settings));
    EXPECT_THAT(entriesOf(folder), testing::Contains("tyxcloud.ini"));
    EXPECT_THAT(entriesOf(folder), testing::Not(testing::Contains("tyxcloud.ini.lock")));
}

TEST(SettingsProcesses, AFullTmpfsWhereNoFolderOrLinkCanBeMadeLeavesEveryFileWhole)
{
    const auto [skipped, exitCode, output] = runMounting({"fulldisk", test::homePath("tmpfs")});
    if (skipped)
        GTEST_SKIP() << "a tmpfs cannot be mounted here: " << qPrintable(output);
    EXPECT_EQ(exitCode, 0) << qPrintable(output);
    EXPECT_FALSE(output.contains("fault")) << qPrintable(output);
    EXPECT_EQ(output.count("held"), 19) << qPrintable(output);
    EXPECT_THAT(entriesOf(test::homePath("tmpfs")), testing::IsEmpty()); // the mount went with the peer
}

TEST(SettingsProcesses, AWriteThatTheSystemDoesNotPutInPlaceIsAFailedWrite)
{
    const auto [skipped, exitCode, output] = runMounting({"mountedover", test::homePath("mounted")});
    if (skipped)
        GTEST_SKIP() << "a file cannot be mounted here: " << qPrintable(output);
    EXPECT_EQ(exitCode, 0) << qPrintable(output);
    EXPECT_EQ(output.count("held"), 5) << qPrintable(output);
}

// A writer of QSettings killed between making its lock file and writing its name into it leaves it empty.
TEST(SettingsProcesses, WritersBesideALockFileThatAKillLeftEmptyLoseNoKey)
{
    expectNoKeyLost(Beside::AnEmptyLockFile, 0);
}

// A writer opens its writers' lock file first and locks it afterwards; a loaded machine may hold it in between.
TEST(SettingsProcesses, AWriterHeldBetweenOpeningItsLockFileAndLockingItLosesNoKey)
{
    expectNoKeyLost(Beside::Nothing, 300);
}

// Writers killed at random moments, some while they hold the lock: no key that a write reported written is lost.
TEST(SettingsProcesses, WritersKilledAtRandomLoseNoKeyThatTheyReportedWritten)
{
    QRandomGenerator random(20'261'230);
    constexpr int kKeys = 40;
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        const QString path = test::homePath(QString("killed/%1/common.ini").arg(round));
        QDir().mkpath(QFileInfo(path).path());
        std::vector<std::unique_ptr<QProcess>> writers;
        for (int writer = 0; writer < kWriters; ++writer)
            writers.push_back(startPeer({"reportkeys", path, QString("writer%1").arg(writer), QString::number(kKeys)}));
        std::vector<QStringList> reported(kWriters);
        for (int writer = 0; writer < kWriters; ++writer) {
            // Half of them are killed after a number of writes, at whatever point of the next one they have reached.
            const int before = writer % 2 == 0 ? random.bounded(kKeys) : kKeys;
            while (reported[writer].size() < before) {
                const QString line = nextLine(*writers[writer]);
                if (line.isEmpty())
                    break;
                reported[writer].append(line);
            }
            if (before < kKeys)
                test::signalProcess(*writers[writer], SIGKILL); // it may have ended by itself
        }
        for (int writer = 0; writer < kWriters; ++writer) {
            ASSERT_TRUE(writers[writer]->waitForFinished(60'000));
            reported[writer] += QString::fromUtf8(writers[writer]->readAll()).split('\n', Qt::SkipEmptyParts);
        }
        const QVariantMap written = os::parseIni(test::readFile(path));
        for (int writer = 0; writer < kWriters; ++writer) {
            for (const QString &line : qAsConst(reported[writer])) {
                const QString number = line.section(' ', 1);
                EXPECT_EQ(written.value(QString("writer%1/%2").arg(writer).arg(number)), number);
            }
        }
    }
}

TEST(SettingsProcesses, WritersStoppedAndContinuedAtRandomLoseNoKey)
{
    QRandomGenerator random(20'270'101);
    expectNoKeyLost(Beside::Nothing, 0, [&](std::vector<Round> &rounds) {
        for (;;) {
            std::vector<QProcess *> running;
            for (Round &round : rounds) {
                for (const auto &writer : round.writers) {
                    if (runsAsOurChild(*writer))
                        running.push_back(writer.get());
                }
            }
            if (running.empty())
                return;
            std::vector<qint64> stopped;
            for (int i = random.bounded(1, 4); i > 0; --i) {
                stopped.push_back(running[random.bounded(int(running.size()))]->processId());
                test::signalProcess(stopped.back(), SIGSTOP);
            }
            QThread::msleep(random.bounded(300, 800)); // the stop is what is tested
            for (const qint64 writer : stopped)
                test::signalProcess(writer, SIGCONT);
            running.front()->waitForFinished(random.bounded(50, 200)); // a while for all to go on
        }
    });
}

// A settings folder that its owner may write and enter but not list, whose writers are not root, so that its mode holds
// for them: a lock of the folder itself is not to be had there.
TEST(SettingsProcesses, WritersInAFolderThatTheyCannotListLoseNoKey)
{
    constexpr uid_t kNobody = 65534;
    const QString setpriv = "/usr/bin/setpriv";
    if (::geteuid() != 0 || !QFile::exists(setpriv))
        GTEST_SKIP() << "writers of another user need root and setpriv";
    // Outside the test's home, which only root may enter.
    const QTemporaryDir top(QDir::tempPath() + "/knubo-unlisted-XXXXXX");
    const QString folder = top.path() + "/settings";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QByteArray topName = QFile::encodeName(top.path());
    const QByteArray name = QFile::encodeName(folder);
    ASSERT_EQ(::chmod(topName.constData(), 0711), 0);
    ASSERT_EQ(::chown(name.constData(), kNobody, kNobody), 0);
    ASSERT_EQ(::chmod(name.constData(), 0300), 0);

    Round round{folder + "/common.ini", {}};
    for (int writer = 0; writer < kWriters; ++writer) {
        round.writers.push_back(std::make_unique<QProcess>());
        round.writers.back()->start(setpriv, {"--reuid=65534", "--regid=65534", "--clear-groups", peerProgram(), "keys",
                                              round.path, QString("writer%1").arg(writer), QString::number(kKeysEach)});
    }
    EXPECT_THAT(lostKeys(round), testing::IsEmpty());
}
