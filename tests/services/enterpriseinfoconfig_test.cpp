#include "kitfixture.h"

#include "services/enterpriseanswers.h"
#include "services/enterpriseinfoconfig.h"
#include "shell/appmgr.h"
#include "widgets/jsonhelper.h"

using testing::IsEmpty;

namespace {

constexpr char kPackageCall[] = "getCompanyServiceSpaceArg";
constexpr char kSpaceCall[] = "company_cloud_space";
constexpr char kFileLimitCall[] = "filesize_limit";
constexpr char kBannerCall[] = "cloud_tag_banner";
constexpr char kPlusBuyCall[] = "plus_buy_spackages";
constexpr char kPrivilegeCall[] = "getCompanySpackagesPrivilege";
constexpr char kProPackage[] = R"({"second": {"spkg_name": "pro", "value": 8589934592}})";
constexpr int kHostNotFound = 3;

/// Company 7 with room left, and with these members besides.
std::string company(const std::string &members)
{
    return R"({"info": [{"id": 7, "package_type": "basic", "space_total": 11, )" + members + "}]}";
}

std::string promo(const QString &key, const QJsonValue &value)
{
    const QJsonArray data{QJsonObject{{"key", key}, {"value", value}}};
    return JsonHelper::convertQJsonToString({{"data", data}}).toStdString();
}

class EnterpriseInfo : public ScriptedKitFixture
{
protected:
    EnterpriseInfo()
    {
        signIn("1001", "7");
        config = KEnterpriseInfoConfig::instance();
    }

    void restart()
    {
        kit->calls.clear();
        emit suite.accountSdk().accountInfoReady();
    }

    KEnterpriseInfoConfig *config = nullptr;
};

TEST_F(EnterpriseInfo, IsReadyOnceAllThreeAreAnsweredEvenBadly)
{
    answer(kPackageCall, company(R"("space_used": 10)"));
    EXPECT_EQ(kit->calls.size(), 2) << "no banner while there is room";
    EXPECT_TRUE(config->hasUpgradablePackage());

    answer(kSpaceCall, kProPackage, kHostNotFound);
    EXPECT_FALSE(config->isConfigReady());
    answer(kFileLimitCall, "<html>");
    EXPECT_TRUE(config->isConfigReady());
    EXPECT_FALSE(config->hasUpgradablePackage());
    EXPECT_THAT(kit->calls, IsEmpty()) << "an ordinary member buys nothing";
    EXPECT_EQ(test::logged("onRequestEnterpriseUpgradablePackageInfo::qNetworkError:3, requestTime:0, jsonString:{"),
              1);
}

TEST_F(EnterpriseInfo, FailedPackageAnswerIsAnnouncedAndAsksOnlyForTheBanner)
{
    const QSignalSpy announced(config, &KEnterpriseInfoConfig::requestedEnterprisePackageConfig);
    answer(kPackageCall, {}, kHostNotFound);
    EXPECT_EQ(announced.size(), 1);
    take(kBannerCall);
    EXPECT_THAT(kit->calls, IsEmpty());
    EXPECT_FALSE(config->isConfigReady());
}

TEST_F(EnterpriseInfo, AsksNothingForAnIdThatIsNoCompany)
{
    kit->calls.clear();
    signIn("1001", "0");
    signIn("1001", "abc");
    signIn("1002");
    EXPECT_THAT(kit->calls, IsEmpty());
}

TEST_F(EnterpriseInfo, PurchaseAmountComesFromTheBestSourceThatAnswers)
{
    const auto offer = [](const char *name) {
        return promo("purchase_page_replace_spkgs", QString(R"([{"name": "%1", "online_min_amount": 3}])").arg(name));
    };
    const struct
    {
        std::string company, plusBuy, privilege;
        int amount;
    } cases[] = {
        {R"("service_is_basic": false, "user_limit": 50)", "", "", 50},
        {R"("service_is_basic": true, "role_id": 3)", "", "", 5},
        {R"("role_id": 1, "user_total": 8)", offer("pro"), "", 8},
        {R"("role_id": 1, "user_total": 2)", offer("pro"), "", 3},
        {R"("role_id": 2)", offer("other"), R"({"channel_amount": {"purchase": 12}})", 12},
        {R"("role_id": 2)", "garbage", R"({"channel_amount": {"purchase": "12"}})", 5},
    };
    for (const auto &row : cases) {
        restart();
        const QSignalSpy updates(config, &KEnterpriseInfoConfig::needUpdate);
        answer(kPackageCall, company(row.company));
        answer(kSpaceCall, kProPackage);
        if (!row.plusBuy.empty())
            answer(kPlusBuyCall, row.plusBuy);
        if (!row.privilege.empty())
            answer(kPrivilegeCall, row.privilege);
        EXPECT_EQ(config->channelAmount(), row.amount) << row.company;
        EXPECT_EQ(updates.size(), 1) << row.company;
    }
    EXPECT_EQ(config->upgradablePackageInfo().value, 8589934592U);
}

TEST_F(EnterpriseInfo, FileSizeLimitIsTheTopPackagesIfThereIsANextOne)
{
    const std::pair<std::string, qint64> cases[] = {
        {R"({"second": {"value": 10}, "top": {"value": 20}})", 20},
        {"{}", 20},
        {R"({"second": {"value": 10}})", 10},
        {R"({"second": {"value": 0}, "top": {"value": 5}})", 0},
    };
    for (const auto &[packages, limit] : cases) {
        restart();
        answer(kPackageCall, company(R"("role_id": 3)"));
        EXPECT_EQ(config->upgradableFileSizeLimit(), 0) << "while it is being asked for";
        answer(kFileLimitCall, packages);
        EXPECT_EQ(config->upgradableFileSizeLimit(), limit) << packages;
    }
}

TEST_F(EnterpriseInfo, BannerKeepsItsIconWhenALaterAnswerHasNone)
{
    const QString file = test::homePath("banner.png");
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    image.save(file);
    answer(kPackageCall, company(R"("space_used": 11)"));
    answer(kBannerCall, promo("icon", QUrl::fromLocalFile(file).toString()));
    const QString name = config->cloudTagPanelPolicy().icon;
    EXPECT_THAT(name.toStdString(), testing::MatchesRegex("[0-9a-f]{32}"));

    QMetaObject::invokeMethod(config, "onRequestCloudTagPanelPolicy", Q_ARG(int, 0),
                              Q_ARG(std::string, promo("text", "Full")), Q_ARG(int, 0));
    EXPECT_EQ(config->cloudTagPanelPolicy().text, "Full");
    EXPECT_EQ(config->cloudTagPanelPolicy().icon, name);
    EXPECT_FALSE(KAppMgr::getInstance()->getIcon(name, false).isNull());
}

TEST_F(EnterpriseInfo, LateAnswersForTheUsersPreviousCompanyAreDropped)
{
    answer(kPackageCall, company(R"("space_used": 11)"));
    signIn("1001", "8");
    answer(kBannerCall, promo("text", "Company 7 is full"));
    answer(kSpaceCall, kProPackage);
    EXPECT_EQ(config->cloudTagPanelPolicy().text, "");
    EXPECT_EQ(config->upgradablePackageInfo().spkgName, "");
}

TEST(EnterpriseAnswers, PackageIsTheFirstElementWithTheCompanysNumber)
{
    const QString tomorrow = QDateTime::currentDateTime().addDays(1).toString(Qt::ISODateWithMs);
    const QString answer = R"({"info": [3, {"id": "5000000000", "role_id": 9}, {"id": 6, "role_id": 9},
        {"id": 5000000000, "role_id": 1, "user_limit": "30", "space_total": 1e30, "space_used": -4,
         "service_end_at": "%1"},
        {"id": 5000000000, "role_id": 9}]})";
    KEnterprisePackageInfo package;
    enterprise::mergePackage(JsonHelper::convertStringToQJson(answer.arg(tomorrow)), "5000000000", package);
    EXPECT_EQ(package.roleId, 1);
    EXPECT_EQ(package.userLimit, 20);
    EXPECT_EQ(package.spaceTotal, std::numeric_limits<quint64>::max());
    EXPECT_EQ(package.spaceUsed, 0U);
    EXPECT_EQ(package.remainingDays, 1);
}

TEST(EnterpriseAnswers, PolicyTakesOnlyTextsAndNeedsData)
{
    KCloudTagPanelPolicy policy;
    const auto merge = [&](const char *json) {
        return enterprise::mergePolicy(JsonHelper::convertStringToQJson(json), policy);
    };
    EXPECT_TRUE(merge(R"({"policy_id": 4, "data": [{"key": "text", "value": "a"}, {"key": "text", "value": "b"}]})"));
    EXPECT_TRUE(merge(R"({"task_id": 6, "data": [{"key": "text", "value": 1}]})"));
    EXPECT_FALSE(merge(R"({"policy_id": 5, "data": []})"));
    EXPECT_EQ(policy.text, "b");
    EXPECT_EQ(policy.policyId, 4);
    EXPECT_EQ(policy.taskId, 6);
}

} // namespace
