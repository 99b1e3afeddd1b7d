// The add-in's clients against the real kit library, which answers from the sample cloud on a thread of its own.

#include "kitfixture.h"

#include "services/enterpriseinfoconfig.h"
#include "services/quonhandlers.h"
#include "shell/appmgr.h"
#include "syncprocess/cloud/samples.h"
#include "widgets/jsonhelper.h"

#include <QNetworkReply>

namespace {

constexpr char kFileInfoApi[] = "clouddocfile.getFileInfoV5";

class RealKit : public KitFixture
{
protected:
    struct Answer
    {
        int error;
        QJsonValue json;
    };

    RealKit() { EXPECT_TRUE(cloud::createSampleCloud(cloud)); }

    QString idOf(const QString &name) const { return cloud.fileNamed(name).value().id; }

    static Answer askFor(const QString &fileId, int timeout = 0)
    {
        KNuboDlgQuon::KQuonGetFileInfoV5Handler handler;
        handler.setProperty("include", "group");
        handler.setProperty("withLink", true);
        std::optional<Answer> answer;
        QObject::connect(&handler, &KNuboDlgQuon::KQuonRequestHandler::sig_finished, [&](int error, std::string json) {
            answer = Answer{error, JsonHelper::convertStringToQJson(QString::fromStdString(json))};
        });
        handler.request(fileId, {}, timeout);
        EXPECT_TRUE(test::waitUntil([&] { return answer.has_value(); }));
        return answer.value_or(Answer{-1, {}});
    }

    cloud::Folder cloud;
};

TEST_F(RealKit, FullCompanyGetsPackagesAndBannerUntilSignOut)
{
    cloud.description().setValue("session/userId", "2001");
    cloud.description().setValue("companies/70/totalSpace", cloud.usedSpace("400"));
    signIn("2001", "70");
    const KEnterpriseInfoConfig *config = KEnterpriseInfoConfig::instance();
    ASSERT_TRUE(test::waitUntil([&] {
        return config->isConfigReady() && config->channelAmount() == 10 && config->cloudTagPanelPolicy().taskId != 0;
    }));

    EXPECT_EQ(config->packageInfo().packageType, "team_basic");
    EXPECT_EQ(config->roleId(), 1);
    EXPECT_EQ(config->upgradablePackageInfo().spkgName, "team_plus");
    EXPECT_EQ(config->fileLimitUpgradablePackageInfo().second.spkgDesc, "Team Plus");
    EXPECT_EQ(config->upgradableFileSizeLimit(), 20480);
    EXPECT_EQ(config->cloudTagPanelPolicy().rightBtnContent, "Upgrade");
    EXPECT_FALSE(KAppMgr::getInstance()->getIcon(config->cloudTagPanelPolicy().icon, true).isNull());

    const QSignalSpy reset(config, &KEnterpriseInfoConfig::requestedEnterpriseUpgradablePackageInfo);
    suite.proxy().signOut();
    EXPECT_FALSE(reset.isEmpty());
    EXPECT_FALSE(config->isConfigReady());
    EXPECT_EQ(config->packageInfo().packageType, "");
    EXPECT_EQ(config->upgradablePackageInfo().spkgName, "");
    EXPECT_EQ(config->cloudTagPanelPolicy().text, "");
    EXPECT_EQ(config->channelAmount(), 5);
}

TEST_F(RealKit, DescribesAFileOfTheCloudFolder)
{
    const QString id = idOf("Kick-off.pptx");
    EXPECT_TRUE(askFor(id).json["linkinfo"].isUndefined());

    cloud.updateFile(id, {{"collaboration", "open"}, {"rights", QJsonObject{{"update", false}}}});
    const Answer answer = askFor(id);
    EXPECT_EQ(answer.error, QNetworkReply::NoError);
    EXPECT_EQ(answer.json["fileinfo"]["fname"].toString(), "Kick-off.pptx");
    EXPECT_EQ(answer.json["groupinfo"]["type"].toString(), "normal");
    EXPECT_EQ(answer.json["linkinfo"]["collaboration_switch"].toString(), "open");
    EXPECT_EQ(answer.json["user_acl"]["update"].toInt(1), 0);
}

TEST_F(RealKit, ReportsFailuresAsNetworkErrors)
{
    const QString id = idOf("Kick-off.pptx");
    EXPECT_EQ(askFor("1").error, QNetworkReply::ContentNotFoundError);

    cloud.updateFile(id, {{"rights", QJsonObject{{"read", false}}}});
    EXPECT_EQ(askFor(id).json["result"].toString(), "permissionDenied");

    cloud.updateFile(id, {{"failures", QJsonObject{{kFileInfoApi, QNetworkReply::InternalServerError}}}});
    EXPECT_EQ(askFor(id).error, QNetworkReply::InternalServerError);

    cloud.description().setValue("delays", QJsonObject{{kFileInfoApi, 600000}});
    EXPECT_EQ(askFor(id, 1).error, QNetworkReply::TimeoutError);

    cloud.description().setValue("offline", true);
    EXPECT_EQ(askFor(id).error, QNetworkReply::HostNotFoundError);
}

TEST_F(RealKit, AnswerForThePreviousUserIsDropped)
{
    KNuboDlgQuon::KQuonGetFileInfoV5Handler handler;
    QObject::connect(&handler, &KNuboDlgQuon::KQuonRequestHandler::sig_finished, [] { ADD_FAILURE(); });
    handler.request(idOf("Budget.xlsx"), {}, 0);
    signIn("2001");
    EXPECT_TRUE(test::waitUntil([] { return test::logged("account has changed") == 1; }));
}

TEST_F(RealKit, HandlersAndTheKitMayGoWhileCallsAreOpen)
{
    const QString id = idOf("Budget.xlsx");
    for (int round = 0; round < 50; ++round)
        KNuboDlgQuon::KQuonGetFileInfoV5Handler().request(id, {}, 0);
    EXPECT_EQ(askFor(id).error, QNetworkReply::NoError);

    cloud.description().setValue("delays", QJsonObject{{kFileInfoApi, 600000}});
    KNuboDlgQuon::KQuonGetFileInfoV5Handler handler;
    handler.request(id, {}, 900000);
    quonApiProxy()->unInit();
}

} // namespace
