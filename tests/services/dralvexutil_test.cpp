#include "runtime/settings.h"
#include "services/dralvexutil.h"
#include "support/config.h"
#include "support/dralvex.h"
#include "support/testing.h"

namespace {

constexpr char kSetting[] = "usercenter/devices/enableDocumentPagePosRelay";

bool isRelayEnabled()
{
    return KNuboDlgDralvexUtil::instance()->isDocumentPagePosRelayEnabled();
}

TEST(RelaySwitch, ComesFromTheSettingsUntilTheCentreHasLoaded)
{
    test::setCloudSetting(kSetting, false);
    test::setConfigLoading(true);
    EXPECT_FALSE(isRelayEnabled());
    EXPECT_FALSE(isRelayEnabled());

    test::setConfigItem("19617", {{"enableDocumentPagePosRelay", true}, {"enabledSelectPosRelay", false}});
    test::setConfigLoading(false);
    test::settle();
    EXPECT_TRUE(isRelayEnabled());
    EXPECT_EQ(test::logged("KNuboDlgDralvexUtil::onDvxCfgInited dralvex notify inited"), 1);

    const nxl::KTYXCloudSettings settings;
    EXPECT_TRUE(settings.value(kSetting).toBool());
    EXPECT_FALSE(settings.value("usercenter/devices/enabledSelectPosRelay", true).toBool());
}

TEST(RelaySwitch, IgnoresAValueThatIsNoBoolean)
{
    test::setConfigItem("19617", {{"enableDocumentPagePosRelay", "false"}});
    EXPECT_TRUE(isRelayEnabled());
    EXPECT_FALSE(nxl::KTYXCloudSettings().contains(kSetting));
}

} // namespace
