#include "support/config.h"
#include "support/dralvex.h"
#include "support/testing.h"

#include "core/addinsettings.h"
#include "runtime/kcc.h"

using namespace KNuboDlgHelper;

TEST(AddinSettings, TheShareTooltipIsRememberedUnderTheAddinsPrefix)
{
    EXPECT_FALSE(hasShownShareUnifiedTooltip());
    setShownShareUnifiedTooltip();

    EXPECT_TRUE(hasShownShareUnifiedTooltip());
    EXPECT_TRUE(nxl::kcc::value("tyxoffice/plugins/knubodlg/tabDetailPane2024/hasShowShareUnifiedTooltip").toBool());
}

TEST(AddinSettings, AnUnknownRoamingNoticeMethodMeansNoNotice)
{
    EXPECT_FALSE(hasRoamingNoticeMethod());
    for (const auto &[text, method] : {std::pair{"3", 0}, {"-1", 0}, {"two", 0}, {"1", 1}, {"2", 2}}) {
        test::setCloudSetting("NuboRoamingNoticeMethod", text);
        EXPECT_EQ(readRoamingNoticeMethod(), method) << text;
    }
    EXPECT_EQ(roamingNoticeMethod(), 0);
}

TEST(AddinSettings, TheRoamingNameReplacesTheBuiltInOne)
{
    EXPECT_EQ(readRoamingName(), "云端同步");
    test::setCloudSetting("NuboRoamingName", QString(QByteArray("漫游").toBase64()));

    EXPECT_EQ(replaceRoamingName("开启云端同步, 云端同步"), "开启漫游, 漫游");
}

TEST(AddinSettings, SilentRepairKeepsTheCallersValuesForWhatIsNotConfigured)
{
    using Values = std::tuple<bool, int, bool>;
    const std::pair<QJsonObject, Values> cases[] = {
        {{{"repair_overtime", 5}}, {false, 60000, true}},
        {{{"isautoslientrepair", "true"}, {"repair_overtime", 5}}, {false, 60000, true}},
        {{{"isautoslientrepair", 1.5}}, {false, 60000, true}},
        {{{"isautoslientrepair", 2}, {"repair_overtime", 5}, {"skipuac", "0"}}, {true, 5, false}},
        {{{"isautoslientrepair", "1"}, {"repair_overtime", 5.5}, {"skipuac", 0.5}}, {true, 60000, true}},
        {{{"isautoslientrepair", true}, {"repair_overtime", 1e18}, {"skipuac", 0}}, {true, INT_MAX, false}},
    };
    for (const auto &[config, expected] : cases) {
        test::setConfigItem("66824", config);
        auto [repair, timeout, skipUac] = Values(false, 60000, true);
        EXPECT_EQ(readSilentRepairConfig(&repair, &timeout, &skipUac), std::get<0>(expected));
        EXPECT_EQ(Values(repair, timeout, skipUac), expected);
    }
}

TEST(AddinSettings, SilentRepairGivesEveryCallerTheFirstOnesValues)
{
    test::setConfigItem("66824", {{"isautoslientrepair", true}});
    auto [repair, timeout, skipUac] = std::tuple(false, 60000, true);
    EXPECT_TRUE(getSilentRepairConfig(&repair, &timeout, &skipUac));

    test::setConfigItem("66824", {});
    std::tie(repair, timeout, skipUac) = std::tuple(false, 0, false);
    EXPECT_TRUE(getSilentRepairConfig(&repair, &timeout, &skipUac));
    EXPECT_EQ(std::tuple(repair, timeout, skipUac), std::tuple(true, 60000, true));
}
