#include "support/config.h"
#include "support/dralvex.h"
#include "support/suite.h"
#include "support/testing.h"

#include "config/dvxmgr.h"
#include "core/featureswitches.h"
#include "runtime/zullite.h"

using namespace KNuboDlgHelper;

TEST(FeatureSwitches, ConfigCenterSwitchesNeedTheirModules)
{
    const QStringList modules{"Dralvex", "Account", "TabPanel2024", "ShareUnified"};
    test::supportModules(modules);
    EXPECT_FALSE(isTabPanel2024Enabled() || isBackupToCloudDriveEnabled());

    test::setConfigItem("60/59369", {{"enable_tabpanel2024", true}, {"enable_backup_to_cloud_drive", true}});
    KNubodlgDvxMgr::instance()->init();
    for (const QString &module : modules) {
        test::removeModule(module);
        EXPECT_EQ(isTabPanel2024Enabled(), module == "ShareUnified") << qPrintable(module);
        EXPECT_EQ(isBackupToCloudDriveEnabled(), module == "TabPanel2024") << qPrintable(module);
        test::supportModules({module});
    }

    test::setCapability(zullite::NoConfigCenter);
    EXPECT_FALSE(isTabPanel2024Enabled() || isBackupToCloudDriveEnabled());
}

TEST(FeatureSwitches, TheOnlineParameterCountsOnlyWithoutTheConfigCenter)
{
    for (const auto &[text, on] : {std::pair{"1", false}, {"true", false}, {"ON", true}}) {
        test::setConfig(nxl::ConfigFile::Online, "tabdetailpanel_config/enable_tabpanel2024", text);
        EXPECT_EQ(isTabPanel2024Enabled(), on) << text;
    }
    test::supportModules({"Dralvex"});
    EXPECT_FALSE(isTabPanel2024Enabled());
}

/// The parameter is the configuration's "EnableShareUnified"; an absent one counts as on.
enum class Unified { Absent, On, Off };
using UnifiedSharing = testing::TestWithParam<Unified>;
INSTANTIATE_TEST_SUITE_P(FeatureSwitches, UnifiedSharing, testing::Values(Unified::Absent, Unified::On, Unified::Off));

TEST_P(UnifiedSharing, ExcludesTurningToAnOnlineDocument)
{
    QJsonObject item{{"EnableShareUnifiedTooltip", true}};
    if (GetParam() != Unified::Absent)
        item.insert("EnableShareUnified", GetParam() == Unified::On);
    test::setConfigItem("60/64071", item);
    const bool on = GetParam() != Unified::Off;
    EXPECT_TRUE(isShareUnifiedTooltipEnabled());
    EXPECT_FALSE(isTurnToOnlineDocumentEnabled());

    test::supportModules({"Dralvex", "TurnToOnlineDocument"});
    EXPECT_FALSE(isShareUnifiedTooltipEnabled());
    EXPECT_TRUE(isTurnToOnlineDocumentEnabled());

    test::setModuleValue("TurnToOnlineDocument", "withDVX", true);
    EXPECT_EQ(isShareUnifiedTooltipEnabled(), on);
    EXPECT_EQ(isTurnToOnlineDocumentEnabled(), !on);
}

TEST(FeatureSwitches, TheUploadGuideIsNotForRestrictedAccounts)
{
    test::Suite suite(test::Suite::NoWindow);
    test::supportModules({"TabPanelCloudFunction"});
    EXPECT_FALSE(isTabPanelWithUploadGuide());
    test::setSwitch("isTabPanelWithUploadGuide", true);
    EXPECT_TRUE(isTabPanelWithUploadGuide());

    NuboUserInfo user = test::sampleUser();
    user.cloudRestricted = true;
    suite.proxy().signIn(user);
    EXPECT_FALSE(isTabPanelWithUploadGuide());
}

TEST(FeatureSwitches, EachCloudSwitchFollowsItsOwnItem)
{
    test::setModuleValue("CloudSwitch", "win32", true);
    test::setConfigItem("60/58512", {{"cloud_diagnostic_tool_enable", false}});
    test::setConfigItem("60/71743", {{"isSupportCloudLoadErrPageContentBtn", false}});

    EXPECT_TRUE(isCloudDiagnosticToolEnabled());
    test::settle();
    EXPECT_FALSE(isCloudDiagnosticToolEnabled());
    EXPECT_TRUE(isSupportCloudLoadErrPageContentBtn());
    test::settle();
    EXPECT_FALSE(isSupportCloudLoadErrPageContentBtn());
}
