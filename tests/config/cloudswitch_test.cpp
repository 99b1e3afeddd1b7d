/*
 * Checks how KCloudSwitchConfig decides whether a switch is on and how KCloudDralvexProxy copies
 * configuration items into the nxl::kcc store. A decision draws on three masks, the edition, the
 * local configuration file and the store. isEnabled() builds a new object for each call, so what
 * lasts between calls lies outside it, in the settings, the store and the proxies owned by
 * KDraLvexCloudMgr.
 */
#include "support/config.h"
#include "support/dralvex.h"
#include "support/testing.h"

#include "config/clouddralvexproxy.h"
#include "config/cloudswitch.h"
#include "config/dralvexcloudmgr.h"
#include "runtime/kcc.h"

namespace {

const KDraLvexConfigCenterInfo kTool{.itemId = 7, .key = "tool"};

bool isEnabled(quint64 support, quint64 configCenter, quint64 byDefault, const KDraLvexConfigCenterInfo &info = kTool)
{
    KCloudSwitchConfig config;
    config.setSupportMask(support);
    config.setConfigCenterMask(configCenter);
    config.setDefaultMask(byDefault);
    return config.isEnabled(info);
}

int proxyCount()
{
    return KDraLvexCloudMgr::instance()->findChildren<KCloudDralvexProxy *>().size();
}

} // namespace

TEST(CloudSwitch, PacksTheEditionFlags)
{
    // All ones leave thirteen bits, 0 to 12. The five input bits below give only four output bits,
    // so the mask is repacked and not just cut off.
    EXPECT_EQ(KCloudSwitchConfig::translateMask(~0ULL), 0x1FFFu);
    EXPECT_EQ(KCloudSwitchConfig::translateMask(1 << 3 | 1 << 4 | 1 << 9 | 1 << 16 | 1 << 26),
              1u << 3 | 1 << 5 | 1 << 7 | 1 << 12);
}

TEST(CloudSwitch, ExistsOnlyInItsEditions)
{
    EXPECT_FALSE(isEnabled(0xF, 0, 0xF));

    // Each edition takes precedence over those before it.
    for (const auto &[edition, flag] : {std::pair{"winOverseas", 8}, {"winEnterprise", 4}, {"win32", 1}}) {
        // Values from earlier rounds stay set. In the second round winOverseas and winEnterprise
        // are both on, yet only flag 4 counts: 0xF - 4 = 0xB still contains 8 and must give false.
        test::setModuleValue("CloudSwitch", edition, true);
        EXPECT_TRUE(isEnabled(flag, 0, flag)) << edition;
        EXPECT_FALSE(isEnabled(0xF - flag, 0, 0xF)) << edition;
        EXPECT_FALSE(isEnabled(0xF, 0, 0xF - flag)) << edition;
    }
}

TEST(CloudSwitch, ReadsTheLocalConfiguration)
{
    test::setModuleValue("CloudSwitch", "win32", true);
    for (const auto &[text, on] : {std::pair{"TRUE", true}, {"1", true}, {"0", false}, {"2", false}, {"yes", false}}) {
        test::setConfig(nxl::ConfigFile::Local, "Support/tool", text);
        // The default is the opposite of the expected answer, so a pass cannot come from it. Text
        // such as "yes" therefore means off, not "use the default".
        EXPECT_EQ(isEnabled(1, 0, !on), on) << text;
    }
}

TEST(CloudSwitch, AnswersFromTheStoreAndFillsItAfterwards)
{
    test::setModuleValue("CloudSwitch", "win32", true);
    test::setConfigItem("60/7", {{"tool", false}, {"i18n_title", "Tool"}, {"none", QJsonValue()}});

    // Without an item id the default is the answer, and no proxy is created for it, as the count
    // below shows.
    EXPECT_TRUE(isEnabled(1, 1, 1, {.key = "tool"}));
    // The item says false, but the store is still empty, so both calls give the default. The store
    // is filled by the time test::settle() returns; the later change to true does not reach it.
    EXPECT_TRUE(isEnabled(1, 1, 1));
    EXPECT_TRUE(isEnabled(1, 1, 1));
    test::settle();
    test::setConfigItem("60/7", {{"tool", true}});

    EXPECT_FALSE(isEnabled(1, 1, 1));
    EXPECT_EQ(proxyCount(), 1);
    EXPECT_EQ(nxl::kcc::value(kTool.prefix + "i18n_title").toString(), "Tool");
    EXPECT_EQ(nxl::kcc::value("dralvex/i18n/0").toStringList(), QStringList{"Tool"});
    EXPECT_FALSE(nxl::kcc::value(kTool.prefix + "none").isValid());
}

TEST(CloudDralvexProxy, WaitsForItsProjectAndMayFollowUpdates)
{
    test::setConfigLoading(true);
    test::setConfigItem("60/7", {{"size", 1}});
    KCloudDralvexProxy once(nullptr);
    KCloudDralvexProxy following(nullptr, true);
    // An empty prefix is refused.
    EXPECT_FALSE(once.init(60, 7, ""));
    EXPECT_TRUE(once.init(60, 7, "once/"));
    EXPECT_TRUE(following.init(60, 7, "following/"));
    EXPECT_FALSE(nxl::kcc::value("once/size").isValid());

    test::setConfigLoading(false);
    test::setConfigItem("60/7", {{"size", 2}});
    // Loading once more stands for an update: the proxy that follows takes the 2, the other keeps
    // the 1 it copied first.
    test::setConfigLoading(true);
    test::setConfigLoading(false);

    EXPECT_EQ(nxl::kcc::value("once/size").toInt(), 1);
    EXPECT_EQ(nxl::kcc::value("following/size").toInt(), 2);
}
