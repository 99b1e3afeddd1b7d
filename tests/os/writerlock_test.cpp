#include "support/testing.h"

#include "os/writerlock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using os::WriterLock;

// The lock is of the open lock file, not of the process: a second writer of the same process is kept out too, and
// closing another descriptor of that file lets nothing go.
TEST(WriterLock, KeepsOutEveryOtherHolderUntilItGoesAndLeavesItsFile)
{
    QDir().mkpath(test::homePath("locks"));
    const QString file = test::homePath("locks/common.ini");
    {
        const WriterLock first(file, WriterLock::Wait::NotAtAll);
        ASSERT_TRUE(first.isHeld()) << qPrintable(first.whyNot());
        EXPECT_EQ(WriterLock(file, WriterLock::Wait::NotAtAll).state(), WriterLock::State::Busy);
        {
            QFile other(WriterLock::lockFileOf(file));
            ASSERT_TRUE(other.open(QIODevice::ReadWrite));
        }
        EXPECT_EQ(WriterLock(file, WriterLock::Wait::NotAtAll).state(), WriterLock::State::Busy);
    }
    EXPECT_TRUE(WriterLock(file, WriterLock::Wait::ForHolder).isHeld());
    EXPECT_EQ(QDir(test::homePath("locks")).entryList(QDir::Files), QStringList{"common.ini.writer"});
    EXPECT_EQ(QFileInfo(WriterLock::lockFileOf(file)).size(), 0);
}

TEST(WriterLock, ALockThatCannotBeHadSaysWhy)
{
    const WriterLock lock(test::homePath("no/such/folder/common.ini"), WriterLock::Wait::ForHolder);
    EXPECT_EQ(lock.state(), WriterLock::State::Failed);
    EXPECT_TRUE(lock.whyNot().contains("cannot be opened")) << qPrintable(lock.whyNot());
}
