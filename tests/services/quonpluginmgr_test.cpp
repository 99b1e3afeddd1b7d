#include "runtime/dirs.h"
#include "services/quonpluginmgr.h"
#include "shell/pluginmanager.h"
#include "support/outside.h"
#include "support/suite.h"

namespace {

class DetectionTool : public testing::Test
{
protected:
    DetectionTool()
    {
        Attribute plugin;
        plugin.name = "kquon";
        plugin.path = test::homePath("kquon");
        test::writeFile(plugin.path + "/readme", {});
        KPluginManager::getInstance()->addPlugin(plugin);
        qputenv("path", "/tools");
    }

    static bool start() { return KQuonPluginMgr::instance()->startDetect("loginmonitor", {"/disallowUAC"}); }

    test::Suite suite{test::Suite::NoWindow};
};

TEST_F(DetectionTool, StartsWithItsCommandLineAndFindsTheResources)
{
    const QString tool = test::writeFile(test::homePath("kquon/quon-detect"), {});
    KQuonPluginMgr::instance()->loadPlugin();
    ASSERT_TRUE(start());
    EXPECT_EQ(test::launches().last().program, tool);
    EXPECT_EQ(test::launches().last().arguments, QStringList({"/plugin", "/start_from=loginmonitor", "/disallowUAC"}));

    test::refuseLaunches();
    EXPECT_FALSE(start());
    EXPECT_EQ(qEnvironmentVariable("path"), "/tools;" + nxl::dirs::resources());
}

TEST_F(DetectionTool, ChangesNothingWhenItIsMissing)
{
    EXPECT_FALSE(start());
    EXPECT_TRUE(test::launches().isEmpty());
    EXPECT_EQ(qgetenv("path"), "/tools");
}

} // namespace
