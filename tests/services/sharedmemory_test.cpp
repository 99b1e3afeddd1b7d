#include "services/sharedmemory.h"
#include "support/testing.h"

#include <QtEndian>

using os::Access;

namespace {

TEST(SharedMemory, AReaderSeesTheDataBehindTheHeaderUntilTheCreatorGoes)
{
    for (const bool tempFile : {false, true}) {
        KSharedMemoryCommon writer("block");
        KSharedMemoryCommon reader("block");
        writer.setUseTempFile(tempFile);
        reader.setUseTempFile(tempFile);
        ASSERT_TRUE(writer.create(5, Access::ReadWrite));
        EXPECT_EQ(writer.write("he", 2, KSharedMemoryCommon::kAtPosition), 2);
        EXPECT_EQ(writer.readBytes(4, 0), QByteArray("\5\0\0\0", 4)); // does not move the position
        EXPECT_EQ(writer.write("llo, world", 10, KSharedMemoryCommon::kAtPosition), 3);

        ASSERT_TRUE(reader.attach(Access::ReadOnly));
        EXPECT_EQ(QByteArray(static_cast<const char *>(reader.constData()), reader.size()), "hello");
        EXPECT_EQ(reader.data(), nullptr);
        EXPECT_EQ(reader.write("x", 1, 4), 0);
        EXPECT_EQ(reader.readBytes(1, 9), QByteArray());

        writer.detach();
        EXPECT_FALSE(reader.attach(Access::ReadOnly));
        EXPECT_EQ(reader.lastError(), ENOENT);
    }
}

TEST(SharedMemory, AHeaderThatAnnouncesMoreThanTheBlockHoldsIsRefused)
{
    KSharedMemoryCommon writer("block");
    ASSERT_TRUE(writer.create(100, Access::ReadWrite));
    KSharedMemoryCommon reader("block");

    for (const quint32 announced : {100u, 101u, 0x7fffffffu, 0x80000000u, 0u}) {
        const quint32 header = qToLittleEndian(announced);
        writer.write(reinterpret_cast<const char *>(&header), sizeof header, 0);
        EXPECT_EQ(reader.attach(Access::ReadWrite), announced <= 100) << announced;
        EXPECT_EQ(reader.isAttached(), announced <= 100);
    }
}

TEST(SharedMemory, EachHeaderWidthReadsBackTheSizeItWrote)
{
    struct Case
    {
        int width;
        qint64 dataSize;
    };
    for (const Case &row : {Case{1, 255}, Case{2, 32'768}, Case{2, 65'535}, Case{4, 70'000}, Case{8, 70'000}}) {
        SCOPED_TRACE(row.width);
        KSharedMemoryWrapper writer(row.width);
        writer.setKey("sized");
        ASSERT_TRUE(writer.create(int(row.width + row.dataSize), Access::ReadWrite));
        ASSERT_TRUE(writer.writeSizeHeader(row.dataSize));

        KSharedMemoryWrapper reader(row.width);
        reader.setKey("sized");
        EXPECT_TRUE(reader.attach(Access::ReadOnly)) << row.dataSize;
        EXPECT_EQ(reader.size(), row.width + row.dataSize);
    }

    // Beyond what 32 bits hold, in a block that holds 100 bytes.
    KSharedMemoryWrapper writer(8);
    writer.setKey("sized");
    ASSERT_TRUE(writer.create(108, Access::ReadWrite));
    const quint64 header = qToLittleEndian((quint64(1) << 32) + 100);
    writer.write(reinterpret_cast<const char *>(&header), sizeof header, 0);
    KSharedMemoryWrapper reader(8);
    reader.setKey("sized");
    EXPECT_FALSE(reader.attach(Access::ReadOnly));
}

TEST(SharedMemory, CreatingAnExistingBlockNeitherShrinksNorOutgrowsIt)
{
    KSharedMemoryCommon first("block");
    ASSERT_TRUE(first.create(100'000, Access::ReadWrite));
    first.write("far", 3, 70'000);

    EXPECT_TRUE(KSharedMemoryCommon("block").create(10, Access::ReadWrite));
    EXPECT_FALSE(KSharedMemoryCommon("block").create(200'000, Access::ReadWrite));
    EXPECT_FALSE(KSharedMemoryCommon("").create(10, Access::ReadWrite));

    KSharedMemoryWrapper headless(0);
    headless.setKey("block");
    ASSERT_TRUE(headless.attach(Access::ReadOnly));
    EXPECT_EQ(headless.readBytes(3, 70'000), "far");
    EXPECT_EQ(headless.readBytes(3, 100'003), QByteArray());
}

} // namespace
