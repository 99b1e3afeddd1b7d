#include "support/testing.h"

#include "os/folderwatch.h"

#include <QDir>
#include <QSaveFile>

namespace {

class FolderWatchTest : public testing::Test
{
protected:
    FolderWatchTest() { QDir().mkpath(folder); }

    /// Keeps what the file holds each time the watch says that it changed.
    void readOnEachChange(os::FolderWatch &watch)
    {
        QObject::connect(&watch, &os::FolderWatch::changed, [this] { m_read << test::readFile(path); });
    }

    const QString folder = test::homePath("watched");
    const QString path = folder + "/cloud.json";
    QList<QByteArray> m_read;
};

// Other files of its folder change while it is written, as an upload lands beside it: none of that is a reason to
// read the file before its writer has closed it.
TEST_F(FolderWatchTest, AFileWrittenInPlaceInPiecesIsReadOnlyOnceClosed)
{
    test::writeFile(path, R"({"offline": true})");
    os::FolderWatch watch({path});
    ASSERT_TRUE(watch.isWatching());
    readOnEachChange(watch);

    QByteArray whole;
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    for (int piece = 0; piece < 10; ++piece) {
        const QByteArray text = piece == 0 ? R"({"files": [)" : piece == 9 ? "9]}" : QByteArray::number(piece) + ',';
        ASSERT_EQ(file.write(text), text.size());
        ASSERT_TRUE(file.flush());
        whole += text;
        QDir(folder).mkdir(QString("folder %1").arg(piece));
        test::writeFile(folder + "/upload.docx", QByteArray::number(piece));
        QSaveFile replaced(folder + "/other.json");
        ASSERT_TRUE(replaced.open(QIODevice::WriteOnly) && replaced.write("{}") == 2 && replaced.commit());
        test::settle();
        EXPECT_THAT(m_read, testing::IsEmpty()) << "after piece " << piece;
    }
    file.close();
    ASSERT_TRUE(test::waitUntil([&] { return !m_read.isEmpty(); }));
    test::settle();
    EXPECT_EQ(m_read, QList<QByteArray>{whole});
}

// A watch that left its records unread would be woken again at every turn of the event loop, and its listener would
// read the file again each time.
TEST_F(FolderWatchTest, EachWayOfChangingTheFileIsToldOnce)
{
    os::FolderWatch watch({path});
    ASSERT_TRUE(watch.isWatching());
    QSignalSpy changes(&watch, &os::FolderWatch::changed);
    const auto replace = [&](const QByteArray &content) {
        QSaveFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit());
    };
    const std::vector<std::pair<const char *, std::function<void()>>> ways{
        {"made elsewhere and linked in", [&] { replace("{}"); }},
        {"written in place", [&] { test::writeFile(path, "{ }"); }},
        {"replaced", [&] { replace("{  }"); }},
        {"removed", [&] { ASSERT_TRUE(QFile::remove(path)); }},
        {"made in place", [&] { test::writeFile(path, "{}"); }},
    };
    for (const auto &[way, change] : ways) {
        SCOPED_TRACE(way);
        changes.clear();
        change();
        ASSERT_TRUE(test::waitUntil([&] { return !changes.isEmpty(); }));
        for (int turn = 0; turn < 100; ++turn)
            test::settle();
        EXPECT_EQ(changes.size(), 1);
    }
}

// What the watch told is told once: records of other files of the folder that come after tell nothing of this one.
TEST_F(FolderWatchTest, AChangeTakenIsNotTakenAgain)
{
    os::FileChanges changes;
    ASSERT_TRUE(changes.add(path));
    test::writeFile(path, "{}");
    EXPECT_EQ(changes.takeChanges(), QSet<QString>{path});
    test::writeFile(folder + "/upload.docx", "beside");
    EXPECT_EQ(changes.takeChanges(), QSet<QString>{});
}

// More records than the system queues: the change of the file is among those that it dropped, and the file counts as
// changed all the same.
TEST_F(FolderWatchTest, AChangeThatTheSystemDroppedIsTold)
{
    const int queued = test::readFile("/proc/sys/fs/inotify/max_queued_events").trimmed().toInt();
    ASSERT_GT(queued, 0);
    os::FileChanges changes;
    ASSERT_TRUE(changes.add(path));
    // Each write in place makes a record of its open's change, of its write and of its close.
    for (int write = 0; write <= queued / 2; ++write)
        test::writeFile(folder + "/upload.docx", "beside");
    test::writeFile(path, "{}");
    EXPECT_EQ(changes.takeChanges(), QSet<QString>{path});
}

} // namespace
