#include "support/files.h"
#include "support/testing.h"

#include "os/wholefile.h"

#include <QDir>
#include <QSaveFile>

using test::FileSizeLimit;

namespace {

const QByteArray kEarlier(513, 'e');

} // namespace

// A disk that takes no byte more, one that takes a part, and one that takes a file only in the temporary buffer. A
// file larger than that buffer goes to the disk at once, which takes what it has room for and tells no error.
TEST(WholeFile, AFullDiskLeavesTheEarlierFileAndSaysWhy)
{
    for (const int size : {700, 70'000}) {
        for (const qint64 room : {qint64(0), qint64(100), qint64(600)}) {
            SCOPED_TRACE(testing::Message() << size << " bytes, room for " << room);
            const QString path = test::writeFile(test::homePath("doc.bin"), kEarlier);
            QString error;
            bool written = true;
            {
                const FileSizeLimit limit(room);
                written = os::writeWholeFile(path, QByteArray(size, 'n'), &error);
            }
            EXPECT_FALSE(written);
            EXPECT_FALSE(error.isEmpty());
            EXPECT_EQ(test::readFile(path), kEarlier);
            EXPECT_EQ(QDir(test::homePath()).entryList(QDir::Files), QStringList{"doc.bin"});
        }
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
