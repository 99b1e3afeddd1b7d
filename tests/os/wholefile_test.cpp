#include "support/files.h"
#include "support/testing.h"

#include "os/wholefile.h"

#include <QDir>
#include <QSaveFile>
#include <QSettings>

using test::FileSizeLimit;

namespace {

const QByteArray kEarlier(513, 'e');

/// Settings of some 4 KB, more than a disk that takes 1 KB has room for.
QString settingsOfFourKilobytes(const QString &name = "full.ini")
{
    const QString path = test::homePath("settings/" + name);
    QDir().mkpath(test::homePath("settings"));
    QSettings settings(path, QSettings::IniFormat);
    for (int key = 0; key < 100; ++key)
        settings.setValue(QString("group/key%1").arg(key), QString(32, 'v'));
    EXPECT_TRUE(os::syncSettings(settings));
    return path;
}

} // namespace

// A disk that takes no byte more, one that takes a part, and one that takes a file only in the temporary buffer.
TEST(WholeFile, AFullDiskLeavesTheEarlierFileAndSaysWhy)
{
    for (const qint64 room : {qint64(0), qint64(100), qint64(600)}) {
        const QString path = test::writeFile(test::homePath("doc.bin"), kEarlier);
        QString error;
        bool written = true;
        {
            const FileSizeLimit limit(room);
            written = os::writeWholeFile(path, QByteArray(700, 'n'), &error);
        }
        EXPECT_FALSE(written) << room;
        EXPECT_FALSE(error.isEmpty()) << room;
        EXPECT_EQ(test::readFile(path), kEarlier) << room;
        EXPECT_EQ(QDir(test::homePath()).entryList(QDir::Files), QStringList{"doc.bin"}) << room;
    }

    const QString path = test::homePath("doc.bin");
    EXPECT_TRUE(os::writeWholeFile(path, "new"));
    EXPECT_EQ(test::readFile(path), "new");
}

TEST(WholeFile, AStreamThatTheDiskCutsIsCancelled)
{
    const QString path = test::writeFile(test::homePath("doc.bin"), kEarlier);
    bool written = true;
    {
        const FileSizeLimit limit(10'500);
        QSaveFile file(path);
        file.open(QIODevice::WriteOnly);
        for (int chunk = 0; chunk < 11; ++chunk)
            EXPECT_EQ(file.write(QByteArray(1'000, 'n')), 1'000); // the buffer takes them all
        written = os::commitWhole(file);
    }
    EXPECT_FALSE(written);
    EXPECT_EQ(test::readFile(path), kEarlier);
}

// With no room, the lock file fails already; with 1 KB, the settings would be cut inside a line, and with room up to
// the end of a line, cut after it.
TEST(WholeFile, SettingsThatTheDiskCannotTakeLeaveTheEarlierFile)
{
    constexpr qint64 kLineEnd = -1;
    for (const qint64 room : {qint64(0), qint64(1024), kLineEnd}) {
        const QString name = QString("full%1.ini").arg(room);
        const QString path = settingsOfFourKilobytes(name);
        const QByteArray earlier = test::readFile(path);
        bool synced = true;
        QString group;
        {
            const FileSizeLimit limit(room == kLineEnd ? earlier.indexOf('\n', 1024) + 1 : room);
            QSettings settings(path, QSettings::IniFormat);
            settings.beginGroup("group");
            settings.setValue("new", "value");
            synced = os::syncSettings(settings);
            group = settings.group();
        }
        EXPECT_FALSE(synced) << room;
        EXPECT_EQ(group, "group") << room;
        EXPECT_EQ(test::readFile(path), earlier) << room;
        EXPECT_THAT(QDir(test::homePath("settings")).entryList({"*.ini.*", "*.lock"}, QDir::Files), testing::IsEmpty());
        EXPECT_THAT(QDir(test::homePath("settings/.kept")).entryList(QDir::Files), testing::IsEmpty()) << room;
    }

    // Once there is room, they are written.
    const QString path = test::homePath("settings/full0.ini");
    QSettings settings(path, QSettings::IniFormat);
    settings.setValue("group/new", "value");
    EXPECT_TRUE(os::syncSettings(settings));
    EXPECT_TRUE(test::readFile(path).contains("new=value"));
}

TEST(WholeFile, SettingsThatFailedOnceAreWrittenOnceThereIsRoom)
{
    const QString path = settingsOfFourKilobytes();
    QSettings settings(path, QSettings::IniFormat);
    bool synced = true;
    {
        const FileSizeLimit limit(0);
        settings.setValue("group/new", "value");
        synced = os::syncSettings(settings);
    }
    EXPECT_FALSE(synced);

    settings.setValue("group/newer", "value");
    EXPECT_TRUE(os::syncSettings(settings));
    EXPECT_TRUE(test::readFile(path).contains("newer=value"));
}

TEST(WholeFile, NewSettingsThatTheDiskCutsLeaveNoPieceBehind)
{
    QDir().mkpath(test::homePath("settings"));
    const QString path = test::homePath("settings/new.ini");
    bool synced = true;
    {
        const FileSizeLimit limit(1024);
        QSettings settings(path, QSettings::IniFormat);
        for (int key = 0; key < 100; ++key)
            settings.setValue(QString("key%1").arg(key), QString(32, 'v'));
        synced = os::syncSettings(settings);
    }
    EXPECT_FALSE(synced);
    EXPECT_FALSE(QFile::exists(path));
}

TEST(WholeFile, SettingsThatOnlyReadWriteNothing)
{
    const QString path = settingsOfFourKilobytes();
    const QByteArray earlier = test::readFile(path);
    bool synced = false;
    {
        const FileSizeLimit limit(0);
        QSettings settings(path, QSettings::IniFormat);
        settings.value("group/key1");
        synced = os::syncSettings(settings);
    }
    EXPECT_TRUE(synced);
    EXPECT_EQ(test::readFile(path), earlier);
}
