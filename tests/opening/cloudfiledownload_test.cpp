#include "downloadwatcher.h"

#include "support/suite.h"

using namespace testing;

namespace {

constexpr char kStart[] = "startFileDownTask";
constexpr char kPoll[] = "getAllDowningFileProgress";

struct CloudFileDownload : Test, test::DownloadWatcher
{
    void accept(const QString &taskId, test::Values values = {})
    {
        values["taskid"] = taskId;
        proxy.reply(proxy.last(kStart), values);
        test::advance(10ms);
    }

    test::Suite suite;
    test::ScriptedProxy &proxy = suite.proxy();
};

TEST_F(CloudFileDownload, ReportsStartAndProgressUntilTheTaskEnds)
{
    download.startDownload(file("501", "3"), true, false, true);
    EXPECT_THAT(proxy.last(kStart).list,
                ElementsAre("501:100:", QString::number(qApp->applicationPid()), "Plan.docx", "3", "", "true", "false",
                            "true", "true", "true", "false", "true"));

    accept("t1", {{"fileCachePath", "/cache/Plan.docx"}, {"permission", "write"}, {"fileNotLand", "true"}});
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].fileCachePath, "/cache/Plan.docx");
    EXPECT_EQ(starts[0].permission, "write");
    EXPECT_TRUE(starts[0].fileNotLand);
    EXPECT_THAT(details, ElementsAre("ok:1,taskId is empty:0,resErr:,resSer:,resDes:,resHelp:"));

    test::advance(2s);
    ASSERT_EQ(proxy.count(kPoll), 1) << "no second poll while the first is unanswered";
    proxy.replyRefusal(proxy.last(kPoll));
    test::advance(1s);
    EXPECT_THAT(records, IsEmpty());

    proxy.reply(proxy.last(kPoll), {{"t1", "100"}, {"t1_speed", "2048.9"}});
    test::advance(1s);
    EXPECT_EQ(last().value, 100);
    EXPECT_EQ(last().speed, 2048);

    proxy.reply(proxy.last(kPoll), {{"t1", "-1"}, {"t1_cachePath", "/cache/Plan.docx"}});
    test::advance(2s);
    EXPECT_EQ(last().value, -1);
    EXPECT_EQ(last().fileCachePath, "/cache/Plan.docx");
    EXPECT_EQ(proxy.count(kPoll), 3);
}

TEST_F(CloudFileDownload, RunsOneTaskForEachKey)
{
    start(file("501"));
    start(file("501"));
    start(file("501", "2"));
    EXPECT_EQ(proxy.count(kStart), 2);

    for (KZephCloudFileInfo record : {file("502", "1"), file("502", "2")}) {
        record.byFileIdOnly = true;
        start(record);
    }
    EXPECT_EQ(proxy.count(kStart), 3);
}

TEST_F(CloudFileDownload, CancelledTasksSayNothingMore)
{
    start(file("501"));
    EXPECT_TRUE(download.cancelDownload(file("501")));
    EXPECT_FALSE(download.cancelDownload(file("501")));
    accept("t1");
    EXPECT_THAT(details, IsEmpty());

    // The first record's receiver cancels the task whose record would come next.
    start(file("502"));
    accept("t2");
    start(file("503"));
    accept("t3");
    QObject::connect(&download, &Download::signalTaskNotifyProgress, [&] { download.cancelDownload(file("503")); });
    EXPECT_THAT(proxy.last(kPoll).list, ElementsAre("t2", "t3"));
    proxy.reply(proxy.last(kPoll), {{"t2", "-1"}, {"t3", "-1"}});
    test::settle();
    EXPECT_EQ(records.size(), 1);
    EXPECT_THAT(proxy.last("cancelTask").list, ElementsAre("t3"));
}

TEST_F(CloudFileDownload, ATaskThatIsOverAtOnceLosesItsRoamingRecord)
{
    start(file("501"));
    accept("t1", {{"error_code", "7"}});
    test::advance(1s);

    EXPECT_EQ(starts.size(), 1);
    EXPECT_THAT(proxy.last("delRoamingfile").list, ElementsAre("501", qApp->applicationName(), "true"));
    EXPECT_EQ(proxy.count(kPoll), 0);
}

TEST_F(CloudFileDownload, EveryRefusalHasAnErrorCode)
{
    const struct
    {
        test::Values reply;
        QStringList codeTextHelpAndTag;
    } cases[] = {
        {{{"error_strcode", "quota"}, {"error_description", "Too many"}}, {"quota", "Too many", "", "ipcRetMsgExist"}},
        {{{"error_code", "8"}, {"error_description", "No"}}, {"-2", "No", "", "ipcRetMsgExist"}},
        {{{"error_helpinfo", "noLandState:UnUploaded:x"}}, {"-2", "File Not Uploaded", "UnUploaded", "ipcRetHelpInfo"}},
        {{{"error_helpinfo", "syncState:Busy"}}, {"-2", "", "Busy", "ipcRetHelpInfo"}},
        {{{"error_code", "13"}, {"error_helpinfo", "syncState:"}}, {"AccountUpgrading", "", "", "ipcRetHelpInfo"}},
    };
    for (const auto &refusal : cases) {
        proxy.answer(kStart, refusal.reply);
        start(file("501"));
        test::settle();
        EXPECT_EQ(QStringList({last().errCode, last().errDescript, last().helpInfo, last().openErrMsg}),
                  refusal.codeTextHelpAndTag);
    }

    proxy.refuse(kStart);
    start(file("501"));
    test::settle();
    EXPECT_EQ(last().errCode, "-1");
    EXPECT_EQ(last().ipcState, "ipcError");
    EXPECT_THAT(denied, IsEmpty());
}

TEST_F(CloudFileDownload, ALockedSecretFolderAsksToBeUnlocked)
{
    proxy.answer(kStart, {{"error_code", "9"}, {"error_description", "Locked"}});
    start(file("501"));
    test::settle();
    EXPECT_EQ(proxy.count("showSecretFolderUnlockDlg"), 1);
    EXPECT_EQ(last().errDescript, "Locked");
}

} // namespace
