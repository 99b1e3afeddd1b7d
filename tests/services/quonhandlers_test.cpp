#include "kitfixture.h"

#include "runtime/kcc.h"
#include "services/quonhandlers.h"
#include "shell/cloudcollectinfomgr.h"
#include "widgets/jsonhelper.h"

using namespace KNuboDlgQuon;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Pair;

namespace {

constexpr char kSwitchStore[] = "tyxoffice/plugins/kclouddocs/file_collaration_state";

std::string fileInfo(const std::string &fileId, const std::string &collaboration)
{
    return R"({"fileinfo": {"fileid": )" + fileId + R"(}, "linkinfo": {"collaboration_switch": ")" + collaboration
           + R"("}})";
}

class QuonHandlers : public ScriptedKitFixture
{
protected:
    using Answer = std::tuple<int, std::string, int>;

    QuonHandlers() { record(&handler); }

    void record(KQuonRequestHandler *source)
    {
        QObject::connect(source, &KQuonRequestHandler::sig_finished,
                         [this](int error, std::string json, int time) { answers.emplace_back(error, json, time); });
    }

    static quonapi::QuonApiResult resultFor(const std::string &userId)
    {
        quonapi::QuonApiResult result = resultWith("{}");
        result.userId = userId;
        return result;
    }

    KQuonGetFileInfoV5Handler handler;
    std::vector<Answer> answers;
};

TEST_F(QuonHandlers, FileRequestCarriesItsPropertiesTheUserAndTheTimeout)
{
    handler.setProperty("include", "group");
    handler.setProperty("withLink", true);
    handler.setProperty("bGetCooperationFlag", false);
    handler.setProperty("review", true);
    ASSERT_TRUE(handler.request("501", "opener", 2500));

    auto arg = argOf<quonapi::clouddoc::GetFileInfoV5Arg>(kit->calls.last());
    EXPECT_EQ(arg.fileId, "501");
    EXPECT_TRUE(arg.bReview);
    EXPECT_THAT(arg.extraParam, ElementsAre(Pair("include", "group"), Pair("withLink", "true")));
    EXPECT_EQ(arg.baseInfo.requestKey, "metaDataV5-opener");
    EXPECT_EQ(arg.baseInfo.timeout, 2500);
    EXPECT_THAT(arg.baseInfo.extraParam, ElementsAre(Pair("userId", "1001")));

    answer("clouddocfile.getFileInfoV5", "late", 4);
    EXPECT_THAT(answers, ElementsAre(Answer{4, "late", 2500}));
    EXPECT_THAT(test::logText(), HasSubstr("<KNuboDlgQuon::KQuonGetFileInfoV5Handler::onCallbackResult#"));
    EXPECT_EQ(test::logged("TimeoutError"), 1);

    handler.request("501", {}, 0);
    arg = argOf<quonapi::clouddoc::GetFileInfoV5Arg>(kit->calls.last());
    EXPECT_EQ(arg.baseInfo.requestKey, "metaDataV5");
    EXPECT_EQ(arg.baseInfo.timeout, 15000);
}

TEST_F(QuonHandlers, NothingIsSentWithoutARequiredArgumentOrWithoutTheAddIn)
{
    EXPECT_FALSE(KQuonCompanyPackageUpgradableHandler().request("basic", {}, -1));
    EXPECT_FALSE(KQuonCompanyPackageUpgradableHandler().request({}, "filesize_limit", -1));
    EXPECT_FALSE(KQuonCompanyPromoPolicyHandler().request({}, "7", "pc_office", -1));
    EXPECT_FALSE(KQuonCompanyServiceSpaceHandler().request({}, -1));
    EXPECT_FALSE(KQuonCompanySpackagePrivilegeHandler().request({}, -1));
    setInstance(nullptr);
    EXPECT_FALSE(handler.request("501", {}, 0));
    EXPECT_THAT(kit->calls, IsEmpty());
}

TEST_F(QuonHandlers, CompanyHandlerAnswersOnceAndGoes)
{
    const QPointer space = new KQuonCompanyServiceSpaceHandler;
    record(space);
    ASSERT_TRUE(space->request({"7", "8"}, 100));
    const Call call = take("others.getCompanyServiceSpaceArg");
    const auto arg = argOf<quonapi::others::GetCompanyServiceSpaceArg>(call);
    EXPECT_THAT(arg.companyIds, ElementsAre("7", "8"));
    EXPECT_THAT(arg.baseInfo.extraParam, IsEmpty());

    complete(call, resultWith("first"));
    EXPECT_THAT(answers, IsEmpty());
    test::settle();
    EXPECT_THAT(answers, ElementsAre(Answer{0, "first", 0}));
    EXPECT_FALSE(space);
    EXPECT_TRUE(call.callback.expired());
}

TEST_F(QuonHandlers, OnlyTheLatestRequestIsAnswered)
{
    handler.request("1", {}, 0);
    complete(kit->calls.takeLast(), resultWith("already queued"));
    handler.request("2", {}, 0);
    const auto heldByKit = kit->calls.last().callback.lock();
    handler.request("3", {}, 0);
    complete(kit->calls.takeFirst(), resultWith("in the kit's hands"));

    answer("getFileInfoV5", "latest");
    EXPECT_THAT(answers, ElementsAre(Answer{0, "latest", 0}));
}

TEST_F(QuonHandlers, AnswerForAnAccountThatHasChangedNeverArrives)
{
    signIn("Ann");
    handler.request("501", {}, 0);
    const Call call = take("getFileInfoV5");
    complete(call, resultFor("ann"));
    test::settle();
    EXPECT_EQ(answers.size(), 1U);

    complete(call, resultFor("Ann")); // waits in the queue during the change
    signIn("Bob");
    complete(call, resultFor("Ann"));
    test::settle();
    EXPECT_EQ(answers.size(), 1U);
    EXPECT_EQ(test::logged("account has changed, method:onCallbackResult, loginUserId:Bob, userId:Ann"), 2);
}

TEST_F(QuonHandlers, GarbageArrivesAsAnEmptyAnswer)
{
    for (const QByteArray &garbage : {QByteArray(), QByteArray(64, '\xff'), QByteArray("\x78\xff\xff\xff\x7f")}) {
        answers.clear();
        handler.request("501", {}, 0);
        complete(take("getFileInfoV5"), garbage);
        test::settle();
        EXPECT_THAT(answers, ElementsAre(Answer{0, "", 0}));
    }
    EXPECT_EQ(test::logged("quon::decodeProtocol error"), 3);
}

TEST_F(QuonHandlers, StoreFollowsTheCoEditingSwitchOfGoodAnswers)
{
    const auto storeAfter = [this](const std::string &json, int error = 0) {
        handler.request("501", {}, 0);
        answer("getFileInfoV5", json, error);
        return nxl::kcc::value(kSwitchStore).toString();
    };
    EXPECT_EQ(storeAfter(fileInfo("100200300400", "open")), R"({"100200300400":true})");
    EXPECT_EQ(storeAfter(fileInfo(R"("100200300400")", "close"), 4), R"({"100200300400":true})");
    EXPECT_EQ(storeAfter(fileInfo(R"("")", "open")), R"({"100200300400":true})");
    EXPECT_EQ(storeAfter(fileInfo(R"("100200300400")", "close")), "{}");

    QJsonObject full;
    for (int id = 0; id < 100; ++id)
        full.insert(QString::number(id), true);
    nxl::kcc::setValue(kSwitchStore, JsonHelper::convertQJsonToString(full));
    EXPECT_EQ(JsonHelper::convertStringToQJson(storeAfter(fileInfo("501", "open"))).size(), 101);
    EXPECT_EQ(storeAfter(fileInfo("502", "open")), R"({"502":true})");
}

TEST_F(QuonHandlers, ReceiverSeesItsOwnStartTimeAndMayDeleteTheHandler)
{
    using TimePoint = KZephCloudCollectInfoMgr::TimePoint;
    KZephCloudCollectInfoMgr *collector = suite.app().getCloudCollectInfoMgr();
    auto *doomed = new KQuonGetFileInfoV5Handler;
    TimePoint seen;
    QObject::connect(doomed, &KQuonRequestHandler::sig_finished, [&] {
        seen = collector->getStartOpenTime();
        delete doomed;
    });
    collector->setStartOpenTime(TimePoint(1s));
    doomed->request("501", {}, 0);
    collector->setStartOpenTime(TimePoint(2s));

    answer("getFileInfoV5", fileInfo("501", "open"));
    EXPECT_EQ(seen, TimePoint(1s));
    EXPECT_EQ(collector->getStartOpenTime(), TimePoint());
    EXPECT_EQ(nxl::kcc::value(kSwitchStore).toString(), R"({"501":true})");
}

using QuonApiProxy = ScriptedKitFixture;

TEST_F(QuonApiProxy, StartsAndStopsTheKit)
{
    KNubodlgQuonApiProxy client;
    EXPECT_TRUE(client.init());
    EXPECT_TRUE(kit->running);
    client.unInit();
    EXPECT_FALSE(kit->running);
}

TEST_F(QuonApiProxy, FailsEveryCallWithoutAUsableLibrary)
{
    test::writeFile(test::homePath("broken/libquonapi.so"), "not a library");
    QDir().mkpath(test::homePath("foreign"));
    QFile::link(test::installPath("libknubo_os.so"), test::homePath("foreign/libquonapi.so"));

    const std::pair<const char *, const char *> cases[] = {
        {"absent", "path=\n"}, {"broken", "load error"}, {"foreign", "resolve failed."}};
    for (const auto &[folder, reason] : cases) {
        test::clearRecords();
        installKitFrom(test::homePath(folder));
        KNubodlgQuonApiProxy client;
        EXPECT_FALSE(client.init()) << folder;
        EXPECT_FALSE(client.call("others.getPromoPolicy", {}, {})) << folder;
        client.unInit();
        EXPECT_THAT(test::logText(), HasSubstr(reason));
    }
}

} // namespace
