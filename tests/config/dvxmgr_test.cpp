/*
 * Checks when KNubodlgDvxMgr takes over configuration values and when it keeps what it has. All
 * tests go through its single instance, whose switches and texts follow the configuration from
 * init() to unInit(). The sharing switches behave differently: they are static and read once,
 * while sharing values are looked up at each call.
 */
#include "support/config.h"
#include "support/dralvex.h"
#include "support/testing.h"

#include "config/dvxmgr.h"

#include <QJsonArray>

namespace {

KNubodlgDvxMgr &manager()
{
    return *KNubodlgDvxMgr::instance();
}

} // namespace

TEST(DvxMgr, FollowsTheFileBetweenInitAndUnInit)
{
    manager().init();
    test::settle();
    // Without any configuration the new detail pane is on and the other two switches are off.
    EXPECT_TRUE(manager().isNewDetailPaneEnabled());
    EXPECT_FALSE(manager().isTabPanel2024Enabled());
    EXPECT_FALSE(manager().isBackupToCloudDriveEnabled());

    test::writeConfigEntry("29716", QJsonObject{{"useNewDetalPane", false}});
    ASSERT_TRUE(test::waitUntil([] { return !manager().isNewDetailPaneEnabled(); }));
    test::writeConfigEntry("60/59369",
                           QJsonObject{{"enable_tabpanel2024", true}, {"enable_backup_to_cloud_drive", true}});
    ASSERT_TRUE(test::waitUntil([] { return manager().isTabPanel2024Enabled(); }));
    EXPECT_TRUE(manager().isBackupToCloudDriveEnabled());

    manager().unInit();
    test::setConfigItem("29716", {{"useNewDetalPane", true}});
    // The item now says true, but after unInit() the last value, false, has to stay.
    EXPECT_FALSE(manager().isNewDetailPaneEnabled());
}

TEST(DvxMgr, KeepsWhatItHasWhenAValueIsOfNoUse)
{
    test::setLanguage("de_DE");
    test::setConfigItem("60/59369",
                        {{"enable_tabpanel2024", true}, {"share_text", R"({"en_US": "Share", "de": "Teilen"})"}});
    manager().init();

    // Useless for a German reader are, in turn, a text in another language only, an empty one,
    // text that is not JSON, an empty string, a number and null. "Teilen" must survive them all,
    // as the switch survives "false", which is a string and not a bool.
    for (const QJsonValue text : QJsonArray{R"({"fr": "Partager"})", R"({"de": ""})", "Teilt", "", 5, QJsonValue()}) {
        test::setConfigItem("60/59369", {{"enable_tabpanel2024", "false"}, {"share_text", text}});
        EXPECT_EQ(manager().textValue("share_text", "Default"), "Teilen");
        EXPECT_TRUE(manager().isTabPanel2024Enabled());
    }
    EXPECT_EQ(manager().textValue("backup_text", "Default"), "Default");
}

TEST(DvxMgr, ReadsSharingSwitchesOnceAndSharingValuesAnew)
{
    test::setConfigItem("60/64071", {{"EnableShareUnified", false}, {"EnableShareUnifiedTooltip", true}});
    EXPECT_TRUE(KNubodlgDvxMgr::isShareUnifiedTurnedOff());
    EXPECT_TRUE(KNubodlgDvxMgr::isShareUnifiedTooltipEnabled());
    EXPECT_EQ(manager().shareTooltipText(), "");

    // Nulls are dropped at every depth: `gone` disappears and [1, null, "a"] becomes [1, "a"]. A
    // null at the top counts as missing and gives the default, 3.
    const QJsonObject nested{{"gone", QJsonValue()}, {"list", QJsonArray{1, QJsonValue(), "a"}}};
    test::setConfigItem("60/64071",
                        {{"share_tooltip_text", R"({"en": "Try it"})"}, {"nested", nested}, {"none", QJsonValue()}});

    EXPECT_TRUE(KNubodlgDvxMgr::isShareUnifiedTurnedOff());
    EXPECT_TRUE(KNubodlgDvxMgr::isShareUnifiedTooltipEnabled());
    EXPECT_EQ(manager().shareTooltipText(), "Try it");
    EXPECT_TRUE(manager().jsonValue("nested", 0) == QJsonObject({{"list", QJsonArray{1, "a"}}}));
    EXPECT_EQ(manager().jsonValue("none", 3).toInt(), 3);
}
