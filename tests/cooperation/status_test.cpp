#include "documentwindow.h"

#include "cooperation/infocollect.h"
#include "cooperation/noticewidget.h"
#include "messages/dcx.h"
#include "runtime/zullite.h"
#include "support/config.h"
#include "support/dralvex.h"

#include <QHelpEvent>
#include <QTextDocumentFragment>
#include <QToolTip>

using namespace coediting;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr char kQuery[] = "queryDocCooperativeStatus";

CoEditor editor(const std::string &userId, const std::string &clientType = "pc", const QByteArray &device = "laptop",
                Status status = Editing)
{
    CoEditor user;
    user.userId = userId;
    user.clientType = clientType;
    user.accountDeviceId = user.accountDeviceName = device.toBase64().toStdString();
    user.status = {status};
    return user;
}

TEST(CoEditors, BothReplyFormatsAreRead)
{
    const auto older = parseCooperativeStatusJson(
        R"({"fileid":"7","members":[{},{"userid":"1","jointime":"12","status":["subscribe","","edit","Edit"]}]})", 1);
    ASSERT_EQ(older.value().users.size(), 1u);
    EXPECT_EQ(older->users[0].joinTime, 12);
    EXPECT_THAT(older->users[0].status, ElementsAre(0, 1, -1));

    const std::string team = R"("docteam_users":[{"userId":"1","docteamStatus":"EDIT",
        "subscribeTypes":["","x","DocTeam","y"]},{"userId":"2","docteamStatus":["edit"]}])";
    const auto newer = parseCooperativeStatusJson(R"({"files":[{"file_id":"7",)" + team + "}]}", 2);
    EXPECT_THAT(newer.value().users.at(0).status, ElementsAre(1, 0));
    EXPECT_THAT(newer->users.at(1).status, IsEmpty());
    EXPECT_EQ(test::logged("fileId=7 memberCnt=2 {userid=1|docteamStatus=EDIT|clientType=|statusCnt=4[,x,DocTeam]}"),
              1);
    for (const char *text : {"", "{}", R"({"files":[]})", R"({"files":[{"fileId":"7"}]})"})
        EXPECT_FALSE(parseCooperativeStatusJson(text, 2)) << text;

    test::setCapability(zullite::CollaborationService);
    const auto service = parseCooperativeStatusJson(R"({"data":{"files":[{"fileId":"7",)" + team + "}]}}", 2);
    EXPECT_THAT(service.value().users.at(0).status, ElementsAre(0));
    EXPECT_THAT(service->users.at(1).status, ElementsAre(1));
}

TEST(CoEditors, WhatAListMeans)
{
    const Client client{"1", "desk", "uuid"};
    CoEditor selfByUuid = editor("1", "pc", "");
    selfByUuid.deviceId = "uuid";
    using enum NoticeState;
    const struct
    {
        CoEditors users;
        const char *label;
        bool editing, sameUser, sameUserLocks;
        std::optional<NoticeState> notice;
    } cases[] = {
        {{editor("1", "pc", "desk"), selfByUuid}, "", false, false, false, {}},
        {{editor("1")}, "same_pc", true, true, true, SelfOnOtherDevice},
        {{editor("1", "web")}, "same_web", false, false, false, MultiPerson},
        {{editor("2", "pc", "desk")}, "other_user", true, false, false, OtherUser},
        {{editor("2", "pc", "x", Subscribed), editor("1")}, "other_user", true, true, true, SelfOnOtherDevice},
        {{editor("2"), editor("1")}, "other_user", true, false, true, SelfOnOtherDevice}, // the scan stops early
        {{editor("2", "web"), editor("1")}, "other_user", true, true, true, MultiPerson},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(&row - cases);
        const FullStatus status = evaluateFullStatus(row.users, client);
        EXPECT_EQ(status.label, row.label);
        EXPECT_EQ(status.present, !status.label.isEmpty());
        EXPECT_EQ(status.someoneEditing, row.editing);
        EXPECT_EQ(status.sameUserEditing, row.sameUser);
        EXPECT_EQ(status.noSameUserEditor, !row.sameUser);
        EXPECT_EQ(evaluateLockStatus(row.users, client, false).sameUserEditing, row.sameUserLocks);
        EXPECT_EQ(noticeStateFor(row.users, client), row.notice);
    }
    EXPECT_TRUE(evaluateLockStatus({editor("2", "Web")}, client, true).someoneEditing);
}

/// The add-in, loaded by name, with a document that is being checked.
class PreOpenCheck : public testing::Test
{
protected:
    bool check(bool tags = false, bool fullStatus = false, qint64 historyVersion = 0)
    {
        return addin.checkDocCooperativeStatus(&window, document->page(), document->documentID(), "501", "Plan.docx",
                                               "", historyVersion, true, tags, tags, fullStatus);
    }

    void answerEditedBy(const QString &userId, int version = 2)
    {
        const QString older = R"({"fileid":"501","members":[{"userid":"%1","deviceid":"x","status":["edit"]}]})";
        const QString newer = R"({"files":[{"file_id":"501","docteam_users":[{"userId":"%1","clientType":"pc",
                                  "docteamStatus":"edit"}]}]})";
        suite.proxy().reply(suite.proxy().last(kQuery), {{"version", QString::number(version)},
                                                         {"response", (version < 2 ? older : newer).arg(userId)}});
        test::settle();
    }

    test::Suite suite;
    NuboDlgAddin &addin = NuboDlgAddin::instance();
    bool loaded = addin.load();
    KZephTyxSubPage *document = suite.addLoadingDocument(cloudRequest("501"));
    DocumentWindow window;
    CheckAnswers answers;
};

TEST_F(PreOpenCheck, EachButtonOfTheNoticeGivesItsSignal)
{
    const std::tuple<int, const char *, const char *> choices[] = {
        {1, "edit on this computer", SIGNAL(openDocDirect(int))},
        {2, "edit on this computer", SIGNAL(openDocForEdit(int))},
        {2, "open read only", SIGNAL(openDocReadOnly(int))},
    };
    for (const auto &[version, button, signal] : choices) {
        QSignalSpy chosen(addin.nuboDlgObj(), signal);
        ASSERT_TRUE(check());
        answerEditedBy("1001", version);
        EXPECT_THAT(answers.flags(), ElementsAre("notice", "locked"));

        window.showDocument();
        addin.showDocCooperativeStatus(&window, "501", document->documentID());
        window.click(button);
        ASSERT_EQ(chosen.size(), 1);
        EXPECT_EQ(chosen[0][0], document->documentID());
        EXPECT_FALSE(addin.cooperativeDocHasOpened("501"));
    }
    EXPECT_EQ(window.pageCount(), 2);
    EXPECT_EQ(suite.proxy().last(kQuery).arguments["lockStatusOnly"], "true");
    EXPECT_EQ(test::lastEvent("cloud_clientfunctions_openfiletip_editbymyself")["click"], "read");
}

TEST_F(PreOpenCheck, TheFullStatusTellsTheHostAndKeepsNoList)
{
    QSignalSpy info(addin.nuboDlgObj(), SIGNAL(updateClientCoopInfo(int, bool, bool, QString)));
    check(false, true);
    answerEditedBy("2001");
    EXPECT_FALSE(suite.proxy().last(kQuery).arguments.contains("lockStatusOnly"));
    EXPECT_EQ(info.value(0), (QVariantList{document->documentID(), true, true, "other_user"}));
    EXPECT_THAT(answers.flags(), ElementsAre("locked"));
    EXPECT_FALSE(addin.cooperativeDocHasOpened("501"));
}

TEST_F(PreOpenCheck, TheListGoesWithItsDocument)
{
    check();
    answerEditedBy("2001");
    EXPECT_FALSE(addin.clearCooperativeDoc(""));
    EXPECT_TRUE(addin.clearCooperativeDoc("other"));
    EXPECT_TRUE(addin.cooperativeDocHasOpened("501"));
    document->close();
    EXPECT_FALSE(addin.cooperativeDocHasOpened("501"));
}

TEST_F(PreOpenCheck, ReadingModeTakesThePlaceOfTheNotice)
{
    test::setSwitch("TyxCloudDocReadingMode", true);
    test::setSwitch("TyxCloudDocReadingMode2", true);
    suite.proxy().answer("getFileHandlePermission", {{"update", "true"}, {"upload", "true"}});
    check();
    answerEditedBy("1001");
    EXPECT_THAT(answers.flags(), ElementsAre("locked", "reading"));
    EXPECT_FALSE(window.showsNotice());

    check(false, false, 3); // an earlier version has no reading mode, so the notice that was kept back is shown
    answerEditedBy("1001");
    EXPECT_THAT(answers.flags(), ElementsAre("notice", "locked"));
    EXPECT_TRUE(window.showsNotice());

    suite.proxy().answer("getFileHandlePermission", {{"update", "false"}});
    suite.proxy().fail(kQuery);
    check();
    test::settle();
    EXPECT_THAT(answers.flags(), ElementsAre("reading"));
}

TEST_F(PreOpenCheck, ASilentSyncProcessReadsAsNobodyEditing)
{
    check();
    test::advance(3100ms);
    EXPECT_THAT(answers.flags(), IsEmpty());
    EXPECT_EQ(test::lastEvent("cloud_clientfunctions_openfiletip_abnormal")["status"], "timeout");
    answerEditedBy("1001");
    EXPECT_FALSE(window.showsNotice());

    test::advance(6s);
    check(true);
    test::advance(1s); // past the end of the first check's patience, which is not this one's
    EXPECT_EQ(answers.count(), 1);
    test::advance(30s);
    EXPECT_EQ(answers.count(), 2);
}

TEST_F(PreOpenCheck, BytesThatDoNotDecodeAreAFailedReply)
{
    test::setCapability(zullite::CollaborationService);
    suite.proxy().answer(kQuery, dcx::SubscribeDocCollaborativeStatusArg());
    check();
    test::settle();
    EXPECT_THAT(answers.flags(), IsEmpty());

    suite.proxy().fail(kQuery, messages::kStateMethodNotFound);
    suite.proxy().answer("subscribeDocCollaborativeStatus", dcx::DcxIpcArg());
    check();
    test::settle();
    EXPECT_EQ(answers.count(), 2);
    EXPECT_EQ(suite.proxy().count("subscribeDocCollaborativeStatus"), 1);
}

class Notice : public testing::Test
{
protected:
    Notice()
    {
        suite.proxy().on("batchQueryUserData", [this](const test::Request &request) {
            BatchQueryUserDataResult result;
            for (const std::string &id : request.as<tyx::nubo::BatchQueryUserDataArg>().userIds) {
                tyx::nubo::UserDataRecord &user = result.users.emplace_back();
                user.userId = user.avatarUrl = id;
                user.name = "<b>Tomas</b> & the harbour master's deputy";
            }
            suite.proxy().reply(request, result);
        });
        notice.show();
    }

    test::Suite suite{test::Suite::NoWindow};
    KZephCooperationNoticeWidget notice;
    KZephCooperationInfoWidget *card = notice.findChild<KZephCooperationInfoWidget *>();
};

TEST_F(Notice, EveryTextFitsInEveryState)
{
    const std::pair<QString, CoEditors> states[] = {
        {"together", {editor("2", "web"), editor("3"), editor("4"), editor("5")}},
        {"myself", {editor("1001", "pc", "The laptop in the harbour office, second floor, by the window")}},
        {"other", {editor("2")}},
    };
    notice.setFilePath("/docs/Survey of the quay and the new landing, with the tide tables for next year.docx");
    for (const auto &[name, users] : states) {
        notice.setCooperativeUserInfos(users);
        test::settle();
        test::screenshotSkins(&notice, "cooperation-notice-" + name);
        for (const auto *button : notice.findChildren<QAbstractButton *>())
            EXPECT_GE(button->width(), button->sizeHint().width());
        for (const auto *label : notice.findChildren<QLabel *>()) {
            if (label->wordWrap())
                EXPECT_GE(label->height(), label->heightForWidth(label->width()));
            else
                EXPECT_GE(label->width(), label->sizeHint().width());
        }
    }
    EXPECT_EQ(test::logged("missing "), 0);
}

TEST_F(Notice, ANameIsNotTakenForMarkup)
{
    notice.setCooperativeUserInfos({editor("2")});
    test::settle();
    card->grab();
    QHelpEvent rest(QEvent::ToolTip, card->avatars()[0].hitRect.center(), {});
    QCoreApplication::sendEvent(card, &rest);
    EXPECT_EQ(QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText(),
              "<b>Tomas</b> & the harbour master's deputy");
}

TEST_F(Notice, MissingPicturesAreRetriedFiveTimes)
{
    suite.proxy().answer("getUserThumbnail", GetUserThumbnailResult());
    notice.setCooperativeUserInfos({editor("2"), editor("2"), editor("3", "pc", "x", Subscribed)});
    test::advance(2s);
    EXPECT_EQ(card->avatars().size(), 1);
    EXPECT_EQ(suite.proxy().count("getUserThumbnail"), 6);
}

// The path may hold an old or half-written picture until the sync process marks it available.
TEST_F(Notice, ShowsAPictureOnlyOnceTheSyncProcessHasIt)
{
    const QString path = test::homePath("avatars/2.png");
    QDir().mkpath(QFileInfo(path).path());
    QImage picture(48, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    ASSERT_TRUE(picture.save(path));
    const auto answer = [&](int state) {
        GetUserThumbnailResult result;
        tyx::nubo::UserThumbnailEntry &entry = result.entries.emplace_back();
        entry.userId = entry.url = "2";
        entry.thumbnailPath = path.toStdString();
        entry.state = state;
        suite.proxy().answer("getUserThumbnail", result);
    };

    answer(0);
    notice.setCooperativeUserInfos({editor("2")});
    test::settle();
    ASSERT_EQ(card->avatars().size(), 1);
    EXPECT_TRUE(card->avatars()[0].avatar.isNull());

    answer(1);
    test::advance(1s);
    EXPECT_EQ(card->avatars()[0].avatar.toImage().pixelColor(24, 24), QColor(Qt::darkCyan));
}

constexpr char kReport[] = "share_file_cooperater_cloudtolocal";

TEST_F(PreOpenCheck, TheCollectorRecordsStepsAndReportsOnce)
{
    QMetaObject::invokeMethod(addin.nuboDlgObj(), "initCooperateInfoCollect");
    QObject *collector = qApp->property("CooperateInfoCollectCloudToLocal").value<QObject *>();
    const auto call = [collector](const char *slot, auto... arguments) {
        EXPECT_TRUE(QMetaObject::invokeMethod(collector, slot, Q_ARG(QString, "t"), arguments...));
    };
    call("recordStartInfo", Q_ARG(QString, "/a/Plan.docx"), Q_ARG(qulonglong, 1000));
    call("recordStep", Q_ARG(QString, "openfilebegin"), Q_ARG(qulonglong, 1200));
    call("recordStep", Q_ARG(QString, "openfilefinish"), Q_ARG(qulonglong, 1250));
    call("record", Q_ARG(QString, "delayinittime"), Q_ARG(qulonglong, 40));
    for (int attempt = 0; attempt < 2; ++attempt)
        call("reportCloudToLocalFinish", Q_ARG(bool, true), Q_ARG(bool, true), Q_ARG(QString, ""));

    ASSERT_EQ(test::events(kReport).size(), 1);
    const test::Fields report = test::lastEvent(kReport);
    EXPECT_EQ(report["stepsandusetime"], R"({"openfilebegin":"200","openfilefinish":"50","start":"0"})");
    EXPECT_EQ(report["nodetime"], R"({"openfilebegin":"200","openfilefinish":"250"})");
    EXPECT_EQ(report["nodelist"], "start;openfilebegin;openfilefinish;");
    EXPECT_EQ(report["suffix"], "docx");
    EXPECT_EQ(report["totalusetime"].toLongLong() - report["unadjustedusetime"].toLongLong(), 40);

    addin.unload();
    EXPECT_FALSE(qApp->property("CooperateInfoCollectCloudToLocal").isValid());
}

TEST(Collector, TracesLastForTheDay)
{
    KCooperateInfoCollectCloudToLocal().recordStartInfo("t", "", 1000);
    KCooperateInfoCollectCloudToLocal().recordStep("t", "earlier", 900);
    KCooperateInfoCollectCloudToLocal().reportCloudToLocalFinish("t", false, false, "late");
    EXPECT_EQ(test::lastEvent(kReport)["stepsandusetime"], R"({"errormsg":"time invalid"})");

    test::jump(25h);
    KCooperateInfoCollectCloudToLocal().reportCloudToLocalFinish("t", false, true, "");
    EXPECT_EQ(test::events(kReport).size(), 1);
}

TEST(Collector, CanBeSwitchedOff)
{
    test::setConfigItem("60/51194", {{"cloudtolocal", false}});
    KCooperateInfoCollectCloudToLocal().reportCloudToLocalFinish("t", true, false, "");
    EXPECT_THAT(test::events(kReport), IsEmpty());
}

} // namespace
