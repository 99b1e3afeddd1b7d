// Settings files that several processes read and write at once, killed writers among them, and a disk that is full to
// its last inode. The other processes are settingspeer's; its head says what each of its modes does.

#include "support/files.h"
#include "support/testing.h"

#include "os/inifile.h"
#include "runtime/checkedsettings.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>

#include <csignal>

using nxl::CheckedSettings;

namespace {

constexpr int kGoodWrites = 300;

QString peerProgram()
{
    return QCoreApplication::applicationDirPath() + "/settingspeer/settingspeer";
}

/// A peer process, started; its output is read line by line.
std::unique_ptr<QProcess> start(const QStringList &arguments)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(peerProgram(), arguments);
    EXPECT_TRUE(process->waitForStarted()) << qPrintable(peerProgram());
    return process;
}

/// The next line that the peer prints; empty when it ended first.
QString nextLine(QProcess &process)
{
    while (!process.canReadLine()) {
        if (process.state() == QProcess::NotRunning || !process.waitForReadyRead(60'000))
            return process.canReadLine() ? QString::fromUtf8(process.readLine()).trimmed() : QString();
    }
    return QString::fromUtf8(process.readLine()).trimmed();
}

/// What the peer printed from now until its end, and whether it ended well.
QString finish(QProcess &process)
{
    EXPECT_TRUE(process.waitForFinished(120'000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0);
    return QString::fromUtf8(process.readAll()).trimmed();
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
    EXPECT_TRUE(settings.syncChecked());
    EXPECT_TRUE(test::readFile(path).endsWith("\n[zz]\nend=whole\n"));
    return path;
}

} // namespace

// While one process writes what a full disk refuses, another writes a new key many times over, and a third reads the
// file all along.
TEST(SettingsProcesses, NoReaderSeesACutFileAndNoGoodWriteIsUndoneBesideAFailingWriter)
{
    const QString path = settingsFile("common.ini");
    const QString stop = test::homePath("stop");
    const auto reader = start({"read", path, stop});
    ASSERT_EQ(nextLine(*reader), "ready");

    const auto failing = start({"fail", path, "150"});
    const auto good = start({"write", path, QString::number(kGoodWrites)});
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
    EXPECT_EQ(entriesOf(test::homePath("shared")), QStringList{"common.ini"});
}

// Two processes that both write numbers of one width, so that the file keeps its size from one write to the next:
// neither takes the other's earlier file for the one it read.
TEST(SettingsProcesses, TwoWritersOfValuesOfOneSizeKeepEachOthersWrites)
{
    const QString path = settingsFile("plugins.ini");
    const auto first = start({"count", path, "a/count", QString::number(kGoodWrites)});
    const auto second = start({"count", path, "b/count", QString::number(kGoodWrites)});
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
        const auto writer = start({"loop", path});
        for (int writes = random.bounded(4); writes > 0; --writes)
            ASSERT_TRUE(nextLine(*writer).startsWith("wrote"));
        ::kill(pid_t(writer->processId()), SIGKILL);
        ASSERT_TRUE(writer->waitForFinished());

        const QByteArray content = test::readFile(path);
        ASSERT_TRUE(content.endsWith("\n[zz]\nend=whole\n")) << content.size() << " bytes";
        const QString value = os::parseIni(content).value("big/value").toString();
        ASSERT_TRUE(value == QString(65'536, 'a') || value == QString(65'536, 'b')) << value.size();
        // The lock file of a writer killed while it held it, and a copy killed on its way to the file's name: the
        // next write takes them away, so they never pile up.
        ASSERT_LE(entriesOf(folder).size(), 3) << qPrintable(entriesOf(folder).join(' '));
    }

    CheckedSettings settings(path);
    settings.setValue("big/value", "small");
    EXPECT_TRUE(settings.syncChecked());
    EXPECT_EQ(entriesOf(folder), QStringList{"tyxcloud.ini"});
}

TEST(SettingsProcesses, AFullTmpfsWhereNoFolderOrLinkCanBeMadeLeavesEveryFileWhole)
{
    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(peerProgram(), {"fulldisk", test::homePath("tmpfs")});
    ASSERT_TRUE(peer.waitForFinished(120'000));
    const QString output = QString::fromUtf8(peer.readAll()).trimmed();
    if (peer.exitCode() == 77)
        GTEST_SKIP() << "a tmpfs cannot be mounted here: " << qPrintable(output);
    EXPECT_EQ(peer.exitCode(), 0) << qPrintable(output);
    EXPECT_FALSE(output.contains("fault")) << qPrintable(output);
    EXPECT_EQ(output.count("held"), 19) << qPrintable(output);
    EXPECT_THAT(entriesOf(test::homePath("tmpfs")), testing::IsEmpty()); // the mount went with the peer
}
