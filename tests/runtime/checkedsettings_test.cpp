#include "support/config.h"
#include "support/files.h"
#include "support/logspy.h"
#include "support/testing.h"

#include "os/inifile.h"
#include "os/wholefile.h"
#include "os/writerlock.h"
#include "runtime/configfiles.h"
#include "runtime/sampleconfiguration.h"
#include "runtime/settings.h"
#include "widgets/logger.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <functional>
#include <unistd.h>

using nxl::CheckedSettings;
using test::FileSizeLimit;

namespace {

/// A folder of the test's own, which no settings of the suite share.
QString settingsFolder()
{
    QDir().mkpath(test::homePath("own"));
    return test::homePath("own");
}

/// Settings of some 4 KB in groups, more than a disk that takes 1 KB has room for. Each write comes from a new object,
/// as most of the suite's do.
QString settingsOfFourKilobytes(const QString &path)
{
    CheckedSettings settings(path);
    for (int key = 0; key < 100; ++key)
        settings.setValue(QString("group/key%1").arg(key), QString(32, 'v'));
    settings.setValue("last/value", "ends=here");
    EXPECT_TRUE(test::synced(settings));
    return path;
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::Dirs | QDir::NoDotAndDotDot);
}

} // namespace

// Room for nothing, for the lock file alone, for part of a line, and for the file up to the end of a line, up to just
// after the last '=', and up to the last newline.
TEST(CheckedSettings, AWriteThatTheDiskRefusesLeavesTheEarlierFileWholeAndIsLoggedOnce)
{
    const QString model = settingsOfFourKilobytes(settingsFolder() + "/model.ini");
    const QByteArray earlier = test::readFile(model);
    const qint64 newSize = earlier.size() + 10;
    const qint64 rooms[] = {0, 200, 1024, earlier.indexOf('\n', 1024) + 1, earlier.lastIndexOf('=') + 1, newSize - 1};
    for (const qint64 room : rooms) {
        SCOPED_TRACE(room);
        // A file of its own, since the changes that failed wait in this process for the next write.
        const QString folder = test::homePath(QString("room%1").arg(room));
        const QString path = test::writeFile(folder + "/full.ini", earlier);
        bool synced = true;
        QSettings::Status status = QSettings::NoError;
        QString group;
        const test::WriteFailureLogSpy log;
        {
            const FileSizeLimit limit(room);
            CheckedSettings settings(path);
            settings.beginGroup("group");
            settings.setValue("new", "value");
            synced = test::synced(settings);
            status = settings.status();
            group = settings.group();
        }
        EXPECT_FALSE(synced);
        EXPECT_EQ(status, QSettings::AccessError);
        EXPECT_EQ(group, "group");
        EXPECT_EQ(test::readFile(path), earlier);
        EXPECT_EQ(filesIn(folder), (QStringList{"full.ini", "full.ini.writer"}));
        ASSERT_EQ(log.texts().size(), 1) << qPrintable(log.texts().join('\n'));
        EXPECT_TRUE(log.texts().first().startsWith("Could not write " + path + ": "))
            << qPrintable(log.texts().first());

        // Once there is room, what failed is written with the next change, also from another object.
        CheckedSettings settings(path);
        settings.setValue("group/newer", "value");
        EXPECT_TRUE(test::synced(settings));
        EXPECT_EQ(settings.status(), QSettings::NoError);
        EXPECT_TRUE(test::readFile(path).contains("\nnew=value\nnewer=value\n"));
    }
}

// QSettings writes when the object goes, or from its own sync(), and its status tells what happened either way. A write
// that the file's thread tries again for the same cause is not logged again.
TEST(CheckedSettings, TheStatusOfAnObjectTellsItsFailedWrite)
{
    const QString path = settingsOfFourKilobytes(settingsFolder() + "/status.ini");
    const QByteArray earlier = test::readFile(path);
    const test::WriteFailureLogSpy log;
    {
        const FileSizeLimit limit(1024);
        CheckedSettings settings(path);
        settings.setValue("group/new", QString(100, 'n'));
        EXPECT_FALSE(test::synced(settings));
        EXPECT_EQ(settings.status(), QSettings::AccessError);

        {
            CheckedSettings other(path);
            other.setValue("group/other", "value"); // written, and refused, as the object goes
        }
        EXPECT_FALSE(test::settingsWritten(path));
        EXPECT_EQ(settings.status(), QSettings::AccessError);
    }
    EXPECT_EQ(log.texts().size(), 1) << qPrintable(log.texts().join('\n'));
    EXPECT_EQ(test::readFile(path), earlier);
    EXPECT_TRUE(test::settingsWritten(path));
    EXPECT_EQ(os::parseIni(test::readFile(path)).value("group/other"), "value");
}

TEST(CheckedSettings, NewSettingsThatTheDiskRefusesLeaveNoFileButTheLockOfTheirWriters)
{
    const QString path = settingsFolder() + "/new.ini";
    bool synced = true;
    {
        const test::WriteFailureLogSpy log;
        const FileSizeLimit limit(1024);
        CheckedSettings settings(path);
        for (int key = 0; key < 100; ++key)
            settings.setValue(QString("key%1").arg(key), QString(32, 'v'));
        synced = test::synced(settings);
    }
    EXPECT_FALSE(synced);
    EXPECT_EQ(filesIn(settingsFolder()), QStringList{"new.ini.writer"});
    EXPECT_EQ(QFileInfo(settingsFolder() + "/new.ini.writer").size(), 0);
}

TEST(CheckedSettings, SettingsThatOnlyReadWriteNothing)
{
    const QString path = settingsOfFourKilobytes(settingsFolder() + "/read.ini");
    const QByteArray earlier = test::readFile(path);
    const QDateTime modified = QFileInfo(path).lastModified();
    bool synced = false;
    const test::WriteFailureLogSpy log;
    {
        const FileSizeLimit limit(0);
        CheckedSettings settings(path);
        EXPECT_EQ(settings.value("last/value"), "ends=here");
        synced = test::synced(settings);
    }
    EXPECT_TRUE(synced);
    EXPECT_THAT(log.texts(), testing::IsEmpty());
    EXPECT_EQ(test::readFile(path), earlier);
    EXPECT_EQ(QFileInfo(path).lastModified(), modified);
}

// A settings file may be a link into another folder. Its target takes the writes, whole or not at all, and the link
// stays as it is.
TEST(CheckedSettings, ASettingsFileThatIsALinkWritesItsTarget)
{
    const QString target =
        settingsOfFourKilobytes((QDir().mkpath(test::homePath("elsewhere")), test::homePath("elsewhere/target.ini")));
    for (const QString &linkTo : {QString("../elsewhere/target.ini"), target}) {
        SCOPED_TRACE(linkTo.toStdString());
        const QString link = settingsFolder() + "/linked.ini";
        QFile::remove(link);
        ASSERT_TRUE(QFile::link(linkTo, link));

        const test::WriteFailureLogSpy log;
        {
            CheckedSettings settings(link);
            settings.setValue("group/through", linkTo);
            EXPECT_TRUE(test::synced(settings));
        }
        EXPECT_THAT(log.texts(), testing::IsEmpty());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(target).absoluteFilePath());
        EXPECT_EQ(CheckedSettings(target).value("group/through"), linkTo);

        const QByteArray earlier = test::readFile(target);
        {
            const FileSizeLimit limit(1024);
            CheckedSettings settings(link);
            settings.setValue("group/big", QString(2048, 'b'));
            EXPECT_FALSE(test::synced(settings));
        }
        EXPECT_EQ(log.texts().size(), 1);
        EXPECT_EQ(test::readFile(target), earlier);
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), QFileInfo(target).absoluteFilePath());
        EXPECT_EQ(filesIn(test::homePath("elsewhere")), (QStringList{"target.ini", "target.ini.writer"}));
        EXPECT_EQ(filesIn(settingsFolder()), QStringList{"linked.ini"});
        CheckedSettings(link).remove("group/big"); // what failed waits in this process for the next write
    }
}

// The first start writes its sample settings before there is an application. On a disk without room none of them
// is cut, and the next start tries again.
TEST(CheckedSettings, TheFirstStartsSampleConfigurationIsWrittenWholeOrTriedAgain)
{
    const auto before = test::filesWithContent(test::homePath());
    {
        const test::WriteFailureLogSpy log;
        const FileSizeLimit limit(0);
        nxl::installSampleConfiguration();
    }
    EXPECT_EQ(test::filesWithContent(test::homePath()), before);

    nxl::installSampleConfiguration();
    EXPECT_EQ(nxl::KTYXCloudSettings().value("enableFinalFileTag").toBool(), true);
    EXPECT_EQ(nxl::Configuration(nxl::ConfigFile::Local).value("sample/installed").toBool(), true);
    const QString token = nxl::KTYXCloudSettings().value("launchLink/desktopSyncToken").toString();
    EXPECT_EQ(token.size(), 32);

    nxl::installSampleConfiguration();
    EXPECT_EQ(nxl::KTYXCloudSettings().value("launchLink/desktopSyncToken").toString(), token);
}

// Another process writes the cloud settings as the first start writes its samples: the start does not wait for it, and
// the next start tries again.
TEST(CheckedSettings, TheFirstStartWaitsForNoOtherWriterOfItsSampleConfiguration)
{
    const QString cloud = nxl::KTYXCloudSettings().fileName();
    QDir().mkpath(QFileInfo(cloud).path());
    auto holder = std::make_unique<os::WriterLock>(cloud, os::WriterLock::Wait::NotAtAll);
    ASSERT_TRUE(holder->isHeld());
    nxl::installSampleConfiguration();
    EXPECT_FALSE(nxl::Configuration(nxl::ConfigFile::Local).contains("sample/installed"));
    EXPECT_FALSE(os::parseIni(test::readFile(cloud)).contains("enableFinalFileTag"));

    holder.reset();
    EXPECT_TRUE(test::settingsWritten(cloud));
    nxl::installSampleConfiguration();
    EXPECT_EQ(nxl::Configuration(nxl::ConfigFile::Local).value("sample/installed").toBool(), true);
    EXPECT_EQ(os::parseIni(test::readFile(cloud)).value("enableFinalFileTag"), "true");
}

// A writer of QSettings killed after it made its lock file but before it wrote its name into it leaves the file empty,
// which QLockFile would take for held until it is 30 s old. One killed later leaves its number and program, and another
// process of that program may have that number by now: here this one. Neither holds a write up, and neither is
// removed: it is another program's.
TEST(CheckedSettings, ALockFileOfQSettingsHoldsNoWriteUpAndStays)
{
    const QByteArray reusedNumber =
        QByteArray::number(::getpid()) + '\n' + QFile::encodeName(QFileInfo("/proc/self/exe").symLinkTarget()) + "\n\n";
    for (const QByteArray &left : {QByteArray(), reusedNumber}) {
        SCOPED_TRACE(left.constData());
        const QString path = settingsOfFourKilobytes(settingsFolder() + "/locked.ini");
        test::writeFile(path + ".lock", left);
        QElapsedTimer waited;
        waited.start();
        {
            CheckedSettings settings(path);
            settings.setValue("group/after", "the kill");
            EXPECT_TRUE(test::synced(settings));
        }
        EXPECT_LT(waited.elapsed(), 1'000);
        EXPECT_EQ(CheckedSettings(path).value("group/after"), "the kill");
        EXPECT_EQ(filesIn(settingsFolder()), (QStringList{"locked.ini", "locked.ini.lock", "locked.ini.writer"}));
        EXPECT_EQ(test::readFile(path + ".lock"), left);
    }
}

// Copies that a user keeps beside a settings file, or beside the target of a link to it, are named as a writer's
// temporary files may be.
TEST(CheckedSettings, FilesOfTheUsersBesideASettingsFileOutliveItsWrites)
{
    const QString target =
        settingsOfFourKilobytes((QDir().mkpath(test::homePath("elsewhere")), test::homePath("elsewhere/common.ini")));
    const QString link = settingsFolder() + "/common.ini";
    ASSERT_TRUE(QFile::link(target, link));
    QMap<QString, QByteArray> kept;
    for (const QString &folder : {settingsFolder(), test::homePath("elsewhere")}) {
        for (const QString name : {"common.ini.backup", "common.ini.before", "common.ini.save01", "common.ini.0Ab9zZ"})
            kept[folder + '/' + name] = test::readFile(test::writeFile(folder + '/' + name, name.toUtf8()));
    }
    for (const QString &path : {target, link}) {
        CheckedSettings settings(path);
        settings.setValue("group/through", path);
        EXPECT_TRUE(test::synced(settings));
    }
    for (auto file = kept.cbegin(); file != kept.cend(); ++file)
        EXPECT_EQ(test::readFile(file.key()), file.value()) << qPrintable(file.key());
    EXPECT_EQ(CheckedSettings(target).value("group/through"), link);
}

// What stands at the name of a settings file may be no file that QSettings can replace. Each write fails, its cause is
// logged once, and it is left as it was.
TEST(CheckedSettings, AWriteOfWhatIsNoSettingsFileFailsAndIsLogged)
{
    struct Case
    {
        const char *name;
        std::function<void(const QString &)> make;
        std::function<bool(const QString &)> stays;
        const char *reason;
    };
    const Case cases[] = {
        {"folder", [](const QString &path) { QDir().mkpath(path + "/inside"); },
         [](const QString &path) { return QFileInfo(path + "/inside").isDir(); }, "folder"},
        {"link to itself", [](const QString &path) { QFile::link(QFileInfo(path).fileName(), path); },
         [](const QString &path) { return QFileInfo(path).isSymLink(); }, "link"},
        {"link in a ring",
         [](const QString &path) {
             QFile::link(path, path + ".other");
             QFile::link(path + ".other", path);
         },
         [](const QString &path) { return QFileInfo(path).isSymLink() && QFileInfo(path + ".other").isSymLink(); },
         "link"},
    };
    for (const Case &what : cases) {
        SCOPED_TRACE(what.name);
        const QString path = test::homePath(QString("case-%1/common.ini").arg(QString(what.name).replace(' ', '-')));
        QDir().mkpath(QFileInfo(path).path());
        what.make(path);
        const test::WriteFailureLogSpy log;
        for (int write = 1; write <= 2; ++write) {
            CheckedSettings settings(path);
            settings.setValue("group/key", write);
            EXPECT_FALSE(test::synced(settings));
            EXPECT_EQ(settings.status(), QSettings::AccessError);
        }
        const QStringList writes = log.texts().filter("Could not write ");
        ASSERT_EQ(writes.size(), 1) << qPrintable(log.texts().join('\n'));
        EXPECT_TRUE(writes.first().startsWith("Could not write " + path + ": "));
        EXPECT_TRUE(writes.first().contains(what.reason)) << qPrintable(writes.first());
        EXPECT_TRUE(what.stays(path));
    }
}
