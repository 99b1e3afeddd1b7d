/*
 * Runs the final-file and online-mode tag checks against a scripted proxy and reads their answers
 * from signal spies. A check returns at once whether it started; its result comes later as a
 * signal carrying the document id and two flags. The group check may need two queries, first for
 * the file's group and then for that group's state. Proxy answers must therefore be planted before
 * a check starts, unless the test replies by hand.
 */
#include "core/finalfiletag.h"
#include "core/onlinemodetag.h"
#include "core/sacooperation.h"
#include "support/config.h"
#include "support/suite.h"

namespace {

using test::Values;

class TagChecks : public testing::Test
{
protected:
    /// The one answer that `spy` has caught since the last call, as "docId flag tagged".
    static QString answerOf(QSignalSpy &spy)
    {
        // Results arrive through the event loop, so it has to settle before the spy is read.
        // Taking the entries out leaves the spy empty for the next call; several answers are
        // joined in order of arrival.
        test::settle();
        QStringList words;
        while (!spy.isEmpty()) {
            for (const QVariant &argument : spy.takeFirst())
                words << argument.toString();
        }
        return words.join(' ');
    }

    // Without a page the group is unknown and has to be looked up through the proxy.
    QString checkGroup(QObject *page = nullptr, int docId = 7)
    {
        EXPECT_TRUE(onlineMode.startCheckOnlineModeGroupTag(page, docId, "42", "Plan.docx", {}));
        return answerOf(groupAnswers);
    }

    void answerGroupInfo(const QString &group)
    {
        proxy.answer("getFileInfoV5", {{"response", R"({"groupinfo":)" + group + '}'}});
    }

    // The suite stands first because `proxy` refers into it, and the spies come after the objects
    // they watch. Members are built in this order and destroyed in reverse.
    test::Suite suite;
    test::ScriptedProxy &proxy = suite.proxy();
    KZephDocFinalFileTag finalFile;
    KZephDocOnlineModeTag onlineMode;
    QSignalSpy finalAnswers{&finalFile, &KZephDocFinalFileTag::finalFileTagCheckResult};
    QSignalSpy onlineAnswers{&onlineMode, &KZephDocOnlineModeTag::onlineModeTagCheckResult};
    QSignalSpy groupAnswers{&onlineMode, &KZephDocOnlineModeTag::onlineModeGroupTagCheckResult};
};

TEST_F(TagChecks, TheFirstEntryOfTheFileDecides)
{
    // Ids match as text, whether JSON holds a number or a string, and their case counts. The
    // status ignores case. 120000000000 does not fit in 32 bits and must still be found behind the
    // entry for file 1. Malformed responses still give "true false", since the query itself
    // succeeded.
    const std::tuple<QString, QString, bool> cases[] = {
        {"42", R"({"tagfiles":[{"fileid":42,"status":"Open"}]})", true},
        {"120000000000", R"({"tagfiles":[{"fileid":1,"status":"close"},{"fileid":120000000000,"status":"open"}]})",
         true},
        {"42", R"({"tagfiles":[{"fileid":"42","status":"close"},{"fileid":"42","status":"open"}]})", false},
        {"a1", R"({"tagfiles":[{"fileid":"A1","status":"open"}]})", false},
        {"42", R"({"tagfiles":{"fileid":42,"status":"open"}})", false},
        {"42", "not JSON", false},
    };
    for (const auto &[fileId, response, tagged] : cases) {
        proxy.answer("batchQueryFilesTags", {{"response", response}});
        ASSERT_TRUE(finalFile.startCheckFinalFileTag(7, fileId));
        EXPECT_EQ(answerOf(finalAnswers), tagged ? "7 true true" : "7 true false") << qPrintable(response);
    }
}

TEST_F(TagChecks, EachQueryGetsItsOwnAnswerInAnyOrder)
{
    // The setting reaches the final-file queries alone; the online-mode query keeps its 5000.
    test::setCloudSetting("checkFinalFileTagTimeout", 8000);
    finalFile.startCheckFinalFileTag(1, "42");
    finalFile.startCheckFinalFileTag(2, "42");
    onlineMode.startCheckOnlineModeTag(3, "42", "Plan.DOCX", "CloudDriver");
    const QList<test::Request> queries = proxy.requests("batchQueryFilesTags");
    ASSERT_EQ(queries.size(), 3);
    EXPECT_EQ(queries[0].arguments, (Values{{"tagId", "2"}, {"fileIds", "42"}, {"timeout", "8000"}}));
    EXPECT_EQ(queries[2].arguments, (Values{{"tagId", "1"}, {"fileIds", "42"}, {"timeout", "5000"}}));

    // The replies come in reverse order, and two queries share file id "42", so an answer has to
    // be tied to its own request to carry the right document id.
    proxy.reply(queries[2], {{"response", R"({"tagfiles":[{"fileid":"42","status":"open"}]})"}});
    proxy.replyFailure(queries[1]);
    proxy.replyRefusal(queries[0]);
    EXPECT_EQ(answerOf(finalAnswers), "2 true false 1 false false");
    EXPECT_EQ(answerOf(onlineAnswers), "3 true true");
}

TEST_F(TagChecks, NothingStartsForFilteredDocumentsOrWithoutProxy)
{
    EXPECT_FALSE(finalFile.startCheckFinalFileTag(7, ""));
    EXPECT_FALSE(onlineMode.startCheckOnlineModeTag(7, "", "Plan.docx", {}));
    // The blacklist compares case exactly: "clouddriver" is held back here, while "CloudDriver"
    // gets its query in the test above.
    EXPECT_FALSE(onlineMode.startCheckOnlineModeTag(7, "42", "Plan.docx", "clouddriver"));
    for (const char *path : {"", "docx", "Plan.", "Plan.txt"})
        EXPECT_FALSE(onlineMode.startCheckOnlineModeGroupTag(nullptr, 7, "42", path, {})) << path;

    suite.removeProxy();
    EXPECT_FALSE(finalFile.startCheckFinalFileTag(7, "42"));
    EXPECT_FALSE(onlineMode.startCheckOnlineModeGroupTag(nullptr, 7, "42", "Plan.docx", {}));
}

TEST_F(TagChecks, TheListsAreSettingsWhosePartsAreNotTrimmed)
{
    // Blanks around the whole text are ignored, so " TXT" matches "txt", but the blank after a
    // comma stays and " docx" never matches. A list of nothing but blanks leaves the default in
    // force.
    test::setCloudSetting("supportOnlineModeExtList", " TXT,doc, docx");
    test::setCloudSetting("checkOnlineModeBlackList", "  ");
    EXPECT_TRUE(isOnlineModeSupportedFile("a.txt"));
    EXPECT_FALSE(isOnlineModeSupportedFile("a.docx"));
    EXPECT_TRUE(isInOnlineModeBlackList("clouddriver"));
}

TEST_F(TagChecks, AGroupThatThePageKnowsIsAskedAtOnce)
{
    const KZephTyxSubPage *document = suite.openCloud();
    // The document id differs from the default 7, so it is cut off and the two flags remain.
    const auto check = [&] { return checkGroup(document->tyxPage(), document->documentID()).section(' ', 1); };
    const QString method = "getShareFolderMultiEditState";

    // In group answers the first flag tells of failure, the reverse of the final-file answer:
    // "false true" is a good reply with an open state. "OK" is not "ok" and so yields no tag,
    // though no failure either.
    proxy.answer(method, {{"result", "ok"}, {"status", "open"}});
    EXPECT_EQ(check(), "false true");
    EXPECT_EQ(proxy.last(method).arguments, (Values{{"groupid", "2001"}, {"tagid", "1"}}));
    proxy.answer(method, {{"result", "OK"}, {"status", "open"}});
    EXPECT_EQ(check(), "false false");
    proxy.refuse(method);
    EXPECT_EQ(check(), "true false");
    EXPECT_EQ(proxy.count("getFileInfoV5"), 0);
}

TEST_F(TagChecks, AnUnknownGroupIsLookedUpFirst)
{
    test::setSwitch("isSupportShareAndCooperation", false);
    proxy.answer("getShareFolderMultiEditState", {{"result", "ok"}, {"status", "open"}});
    answerGroupInfo(R"({"groupid":300,"type":"normal"})");
    EXPECT_EQ(checkGroup(), "7 false true");
    EXPECT_EQ(proxy.last("getShareFolderMultiEditState").arguments["groupid"], "300");

    // Without a group id the check reports failure, although an open state is waiting to be
    // answered.
    answerGroupInfo("{}");
    EXPECT_EQ(checkGroup(), "7 true false");
    proxy.refuse("getFileInfoV5");
    EXPECT_EQ(checkGroup(), "7 true false");
}

TEST_F(TagChecks, WithShareAndCooperationOnlyCompanyGroupsCount)
{
    test::setModuleValue("CooperationSyncAssist", "force", true);
    ASSERT_TRUE(isSupportShareAndCooperation());
    proxy.answer("getShareFolderMultiEditState", {{"result", "ok"}, {"status", "open"}});

    // The group's state would say open, but its type is rejected first. With the feature switched
    // off, the same "normal" group passes in the test above.
    answerGroupInfo(R"({"groupid":300,"type":"normal"})");
    EXPECT_EQ(checkGroup(), "7 true false");
    answerGroupInfo(R"({"groupid":400,"type":"corpdep"})");
    EXPECT_EQ(checkGroup(), "7 false true");
}

} // namespace
