#include "support/config.h"
#include "support/suite.h"
#include "support/testing.h"

#include "core/cloudfolders.h"
#include "os/namedmutex.h"

#include <QDir>
#include <QStandardPaths>

using namespace KNuboDlgHelper;

namespace {

class CloudFolders : public testing::Test
{
protected:
    CloudFolders()
    {
        user.appCacheFolder = "/data/App";
        user.userCacheFolder = "/data/Cache";
        user.localSyncFolders = QStringList{"/data/Sync/"};
        user.driveFolders = QStringList{"/data/Drive"};
        suite.proxy().signIn(user);
    }

    void setSyncFolders(const QStringList &folders)
    {
        user.localSyncFolders = folders;
        suite.proxy().signIn(user);
    }

    test::Suite suite{test::Suite::NoWindow};
    NuboUserInfo user = test::sampleUser();
};

} // namespace

TEST_F(CloudFolders, MatchAtTheStartAndAtAFolderBoundary)
{
    test::setDriveMode(true);
    os::NamedMutex drive("__#_SUPPORT_NUBODESK_TYXDRIVE_MUTEX_KEY_#__");
    EXPECT_FALSE(isDriveLocalFile("/data/Drive/a.docx"));
    ASSERT_TRUE(drive.tryLock());

    const std::pair<QString, bool (*)(const QString &)> tests[] = {
        {"/data/App", isInAppCacheFolder},          {"/data/Cache", isInUserCacheFolder},
        {"/data/Cache", startsWithUserCacheFolder}, {"/data/Sync", isInLocalSyncFolder},
        {"/data/Drive", isDriveLocalFile},          {"/data/App", isInCloudFolders},
        {"/data/Drive", isInCloudFolders},
    };
    for (const auto &[folder, isInside] : tests) {
        SCOPED_TRACE(folder.toStdString());
        EXPECT_TRUE(isInside(folder + "/a.docx"));
        EXPECT_TRUE(isInside(folder.toUpper() + "\\deep\\a.docx"));
        EXPECT_FALSE(isInside(folder + "2/a.docx"));
        EXPECT_FALSE(isInside("/backup" + folder + "/a.docx"));
        EXPECT_FALSE(isInside(""));
        EXPECT_FALSE(isInside(folder + "/1001/../../x/a.docx"));
        EXPECT_FALSE(isInside(folder + "\\..\\a.docx"));
        EXPECT_TRUE(isInside("/x/.." + folder + "//./a.docx"));
    }

    suite.proxy().signOut();
    for (const auto &[folder, isInside] : tests)
        EXPECT_FALSE(isInside(folder + "/a.docx"));
}

TEST_F(CloudFolders, AnEmptyEntryEndsTheSyncFolders)
{
    setSyncFolders({"/First", "", "/second"});

    EXPECT_EQ(getLocalSyncFolderOf("/first/a.docx"), "/First");
    EXPECT_FALSE(isInLocalSyncFolder("/second/a.docx"));
    EXPECT_TRUE(isInCloudFolders("/second/a.docx"));
    EXPECT_FALSE(isInCloudFolders("/third/a.docx"));
}

TEST_F(CloudFolders, TheDesktopCountsOnlyWhenItIsItselfSynced)
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);

    setSyncFolders({desktop + "/Work"});
    EXPECT_FALSE(isInDesktopSyncFolder(desktop + "/Work/a.docx"));

    setSyncFolders({desktop + "2", desktop + "/"});
    EXPECT_TRUE(isInDesktopSyncFolder(desktop + "/Work/a.docx"));
    EXPECT_FALSE(isInDesktopSyncFolder(desktop + "2/a.docx"));
}

TEST(ShareTempFile, LiesDirectlyInANumberedFolder)
{
    EXPECT_TRUE(isNuboShareTempFile(QDir::tempPath() + "/NuboShare/123/report.docx"));
    for (const char *rest : {"/nuboshare/abc/a.docx", "/nuboshare/0/a.docx", "/nuboshare/1/2/a.docx", "/nuboshare/1",
                             "/nuboshare2/1/a.docx"})
        EXPECT_FALSE(isNuboShareTempFile(QDir::tempPath() + rest)) << rest;
}
