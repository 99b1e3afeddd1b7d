#include "services/veskermgr.h"
#include "shell/privilegeresource.h"
#include "support/config.h"
#include "support/suite.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace {

constexpr int kFileSize = KNubodlgVeskErMgr::kFileSizeTip;
constexpr int kSpaceFull = KNubodlgVeskErMgr::kSpaceFullTip;

class LimitTips : public testing::Test
{
protected:
    LimitTips() { test::supportModules({"LimitUploadTipWithVesker"}); }

    void fetch()
    {
        tips.requestConfigIfNeeded();
        test::settle();
    }

    /// Shows the tip as long as it may be shown, but not for ever.
    int showings(int type)
    {
        int count = 0;
        for (; count < 10 && tips.canShowTip(type); ++count)
            tips.reportTipShow(type, "key");
        return count;
    }

    test::Suite suite{test::Suite::NoWindow};
    KNubodlgVeskErMgr &tips = *KNubodlgVeskErMgr::instance();
};

TEST_F(LimitTips, ShowAsOftenADayAsConfigured)
{
    EXPECT_EQ(showings(kSpaceFull), 0);
    fetch();
    EXPECT_EQ(showings(kSpaceFull), 3);
    EXPECT_EQ(showings(kFileSize), 3);
    EXPECT_EQ(showings(36), 0);
    EXPECT_EQ(test::events("vesker_show").size(), 6);

    test::jump(25h);
    EXPECT_EQ(showings(kSpaceFull), 3);
}

TEST_F(LimitTips, LoginChangeForgetsTipsAndCountsUntilAPaneAsksAgain)
{
    fetch();
    showings(kSpaceFull);
    tips.onLoginStatusChanged();
    tips.onPrivilegeInfoChanged();
    test::settle();
    EXPECT_EQ(tips.getSpaceFullTipInfo().buttonText, "");
    EXPECT_EQ(showings(kSpaceFull), 0);

    fetch();
    EXPECT_EQ(showings(kSpaceFull), 3);
}

TEST_F(LimitTips, OnlyACompleteTipShows)
{
    const QJsonObject complete{
        {"channel_code", "DORVA1006"},
        {"accessory_panel_error_message", "Too large"},
        {"button_text", "Buy"},
        {"mk_key", "key"},
        {"url_params", QJsonObject{{"payconfig", "a"}, {"position", "b"}, {"csource", "c"}}},
    };
    const struct
    {
        const char *key;
        QJsonValue value;
        bool shows;
    } cases[] = {
        {"times_to", "1", true},
        {"times_to", "many", false},
        {"times_from", "2", false},
        {"url_params", QJsonValue::Undefined, false},
        {"button_text", "Upgrade", true},
        {"space_panel_error_message", "", false},
        {"times_to", 2, true},
        {"channel_code", "other", false},
    };
    fetch();
    for (const auto &row : cases) {
        QJsonObject tip = complete;
        tip.insert(row.key, row.value);
        test::writeFile(test::homePath("config/privileges.json"),
                        QJsonDocument(QJsonObject{{"tips", QJsonArray{tip}}}).toJson());
        tips.onPrivilegeInfoChanged();
        test::settle();
        EXPECT_EQ(tips.canShowFileSizeTip(), row.shows) << row.key;
        EXPECT_FALSE(tips.canShowSpaceFullTip());
    }
}

TEST_F(LimitTips, FailedRequestWithdrawsBothTips)
{
    fetch();
    test::writeFile(test::homePath("config/privileges.json"), "garbage");
    tips.requestConfig();
    test::settle();
    EXPECT_EQ(showings(kFileSize) + showings(kSpaceFull), 0);
}

TEST_F(LimitTips, CompanyMembersGetNoneNotEvenThoseAskedForByThePreviousAccount)
{
    NuboUserInfo member = test::sampleUser();
    member.userId = "1002";
    member.companyId = "7";
    tips.requestConfigIfNeeded();
    tips.onLoginStatusChanged();
    suite.proxy().signIn(member);
    fetch();
    EXPECT_EQ(showings(kSpaceFull), 0);
}

TEST_F(LimitTips, ClickIsReportedAndNotCounted)
{
    fetch();
    tips.reportTipClick(kFileSize, "key");
    tips.reportTipClick(36, "other");
    const test::Fields expected{
        {"channel_code", "DORVA1006"}, {"mk_key", "key"}, {"position", "pc_limit_panel"}, {"source", ""}};
    EXPECT_THAT(test::events("vesker_click"), testing::ElementsAre(expected));
    EXPECT_EQ(showings(kFileSize), 3);
    EXPECT_EQ(QByteArray::fromBase64(KNubodlgVeskErMgr::buildBizContent("a\"b").toUtf8()), R"({"mk_key":"a\"b"})");
}

TEST(PrivilegeResource, OffersTheSmallestPackageThatIsEnough)
{
    constexpr qint64 kGiB = 1 << 30;
    KPrivilegePayInfo info;
    EXPECT_FALSE(KPrivilegeResource::getPayInfo("pane", "unsold", 1, info, {}));
    EXPECT_EQ(info.kind, KPrivilegePayInfo::NoOffer);

    KPrivilegeResource::getPayInfo("cloud_space", "pc_cloud_space", 100 * kGiB, info, {});
    EXPECT_EQ(info.kind, KPrivilegePayInfo::Upgrade);
    EXPECT_EQ(info.amount, 100 * kGiB);

    KPrivilegeResource::getPayInfo("cloudSyncButton", "filesize_limit", 3 * kGiB, info, {});
    EXPECT_EQ(info.kind, KPrivilegePayInfo::AboveTopPackage);
    EXPECT_EQ(info.amount, 2 * kGiB);
    EXPECT_EQ(test::logged("getPayInfo position:cloud_space, privilege:pc_cloud_space, amount:107374182400 {}"), 1);
}

} // namespace
