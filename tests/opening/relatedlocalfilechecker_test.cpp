/*
 * Follows one cloud document through the search for a local file that can stand in for it. A check
 * hands the checker a full open record, the proxy answers with a file type and a path, and the
 * checker rewrites its record or leaves it as it was. The finished signal comes in both cases, so
 * the tests read the record to tell them apart. Roaming has to be on and the user signed in before
 * a check starts.
 */
#include "opening/relatedlocalfilechecker.h"

#include "support/config.h"
#include "support/suite.h"

namespace {

constexpr char kMethod[] = "getRelateLocalPath";
const QString kCloudName = "My cloud\\Plan.docx";

/// Comes before the checker, which reads the setting when it is made.
struct LongRetryWindow
{
    LongRetryWindow() { test::setCloudSetting("usercenter/checkRelateLocalTimeoutInterval", 60000); }
};

// The retry window is a base class because bases are constructed before members: set in the
// constructor's body, it would come after the checker had read it.
struct RelatedLocalFileChecker : testing::Test, LongRetryWindow
{
    RelatedLocalFileChecker()
    {
        test::setSwitch("loadingDocumentCheck", true);
        setRoaming("true");
    }

    void setRoaming(const QString &on)
    {
        emit proxy.signal_broadcast("act=broadcast&a=b&ROAMINGSYNCSTATUSCHANGE=" + on);
    }

    bool check(const QString &fileId = "501", const QString &filePath = {}, bool asDownload = false)
    {
        KZephCloudFileInfo file;
        file.fileId = fileId;
        file.historyId = historyId;
        // The record is given anew before each start, so nothing that an earlier check changed
        // carries over.
        checker.setOpenFileInfo(7, kCloudName, filePath, {}, true, file, false, 3, {}, asDownload, {{"k", "v"}}, {});
        return checker.startCheck();
    }

    OpenFileInfo outcome(const QString &fileType, const QString &localPath, const QString &directOpen = "true")
    {
        // The answer is laid down before the check starts, and settling lets it arrive. The record
        // is returned as a copy, so a test can hold several outcomes side by side.
        proxy.answer(kMethod, {{"fileType", fileType},
                               {"localPath", localPath},
                               {"bDirectOpen", directOpen},
                               {"fileId", "777"},
                               {"groupId", "300"},
                               {"cloudPath", "Team"},
                               {"createdTime", "1"}});
        EXPECT_TRUE(check());
        test::settle();
        return checker.getOpenFileInfo();
    }

    static bool isUntouched(const OpenFileInfo &record)
    {
        return record.bCloudFile && record.filePath.isEmpty() && record.fileName == kCloudName
               && record.cloudFileInfo.fileId == "501" && !record.downloadArgs.isEmpty();
    }

    // Read by each check(); left empty, it asks for the newest version.
    QString historyId;
    test::Suite suite;
    test::ScriptedProxy &proxy = suite.proxy();
    const QString copy = test::writeFile(test::homePath("Documents/Plan.docx"), "Plan");
    KRelatedLocalFileChecker checker{nullptr, nullptr};
    QSignalSpy finished{&checker, &KRelatedLocalFileChecker::relateLocalFileCheckFinished};
};

TEST_F(RelatedLocalFileChecker, ChecksOnlyCloudDocumentsOfARoamingUser)
{
    // Each call breaks one condition: no file id, a local path already given, a plain download,
    // roaming off, signed out. The count at the end shows that none of them reached the proxy.
    EXPECT_FALSE(check(""));
    EXPECT_FALSE(check("501", copy));
    EXPECT_FALSE(check("501", {}, true));
    setRoaming("false");
    EXPECT_FALSE(check());
    setRoaming("true");
    proxy.signOut();
    EXPECT_FALSE(check());
    EXPECT_EQ(proxy.count(kMethod), 0);
}

TEST_F(RelatedLocalFileChecker, PointsTheRecordAtTheRelatedFile)
{
    const OpenFileInfo roaming = outcome("roaming", copy);
    EXPECT_EQ(roaming.relateType, RelateType::Roaming);
    EXPECT_EQ(roaming.filePath, copy);
    EXPECT_EQ(roaming.fileName, copy);
    EXPECT_FALSE(roaming.bCloudFile);
    EXPECT_TRUE(roaming.cloudFileInfo.fileId.isEmpty() && roaming.downloadArgs.isEmpty());

    const OpenFileInfo cache = outcome("cache", copy, "false");
    EXPECT_EQ(cache.relateType, RelateType::Cache);
    EXPECT_EQ(cache.filePath, copy);
    EXPECT_FALSE(cache.bCloudFile);

    // A synced file stays a cloud file: the path remains empty, the ids come from the answer (777
    // for 501, 300 for the group), and the name is the last part of the local path.
    const OpenFileInfo sync = outcome("sync", copy);
    EXPECT_EQ(sync.relateType, RelateType::Sync);
    EXPECT_EQ(QStringList({sync.filePath, sync.fileName, sync.cloudPath, sync.cloudFileInfo.fileId,
                           sync.cloudFileInfo.groupId, sync.cloudFileInfo.fileName}),
              QStringList({"", "Plan.docx", "Team", "777", "300", "Plan.docx"}));
    EXPECT_EQ(finished.size(), 3);
}

TEST_F(RelatedLocalFileChecker, AFileThatCannotStandInChangesNothing)
{
    const QString gone = test::homePath("Gone.docx");
    // In turn: a direct-open flag that is not exactly "true", an empty path, a missing file for
    // sync and for cache, an empty cache path, and a type that is not known although its file
    // exists.
    for (const OpenFileInfo &record : {outcome("roaming", copy, "True"), outcome("roaming", ""), outcome("sync", gone),
                                       outcome("cache", gone, "false"), outcome("cache", ""), outcome("Cloud", copy)}) {
        EXPECT_EQ(record.relateType, RelateType::None);
        EXPECT_TRUE(isUntouched(record));
    }
    EXPECT_EQ(finished.size(), 6);
}

TEST_F(RelatedLocalFileChecker, ACopyOfTheNewestVersionDoesNotStandInForAnEarlierOne)
{
    historyId = "3";
    EXPECT_TRUE(isUntouched(outcome("roaming", copy)));
    EXPECT_TRUE(isUntouched(outcome("cache", copy)));
    // Sync still applies with a version set, since it only redirects the ids and carries the
    // version along.
    EXPECT_EQ(outcome("sync", copy).cloudFileInfo.historyId, "3");
}

TEST_F(RelatedLocalFileChecker, RoamingTurnedOffMeanwhileGivesTheEmptyOutcome)
{
    check();
    setRoaming("false");
    proxy.reply(proxy.last(kMethod), {{"fileType", "roaming"}, {"localPath", copy}, {"bDirectOpen", "true"}});
    test::settle();

    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(checker.getOpenFileInfo().relateType, RelateType::None);
    EXPECT_EQ(checker.getOpenFileInfo().relatedLocalPath, "");
    EXPECT_TRUE(isUntouched(checker.getOpenFileInfo()));
}

TEST_F(RelatedLocalFileChecker, OnlyReportsWhileTheCheckIsSwitchedOff)
{
    test::setSwitch("loadingDocumentCheck", false);
    QSignalSpy reports(&checker, &KRelatedLocalFileChecker::handleReportData);

    // With the switch off the check still starts and asks; the answer goes out as a report, and
    // neither the record nor the finished signal follows.
    EXPECT_TRUE(isUntouched(outcome("roaming", copy)));
    EXPECT_THAT(reports, testing::ElementsAre(QVariantList({7, copy, "", "roaming", true, true})));
    EXPECT_EQ(finished.size(), 0);
}

TEST_F(RelatedLocalFileChecker, AsksAgainForAWhileButNotForAnAbandonedCheck)
{
    NuboIpcResult busy;
    busy.state = 1;
    busy.resultMap["msg"] = "starting";
    const auto refuseLast = [&] {
        proxy.reply(proxy.last(kMethod), busy);
        test::settle();
    };

    check();
    refuseLast();
    // This check is turned down because it has a local path, yet it drops the retry that was
    // pending for the first one: the count stays at 1.
    check("502", copy);
    test::advance(1s);
    EXPECT_EQ(proxy.count(kMethod), 1);

    check();
    refuseLast();
    test::advance(1s);
    // One request from the abandoned check, one from the new check and one retry make 3.
    EXPECT_EQ(proxy.count(kMethod), 3);
    test::advance(70s);
    EXPECT_EQ(finished.size(), 0);
    // The 60 s window has passed, but the third request is still open. Only its refusal ends the
    // check, since no retry is allowed any more.
    refuseLast();
    EXPECT_EQ(finished.size(), 1);
}

} // namespace
