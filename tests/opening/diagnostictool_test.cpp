#include "opening/diagnostictool.h"

#include "runtime/dirs.h"
#include "shell/pluginmanager.h"
#include "support/outside.h"
#include "support/testing.h"

using CloudModuleHlp::launchDiagnosticTool;
using namespace testing;

TEST(DiagnosticTool, RunsThroughTheLauncherOnceItIsInstalled)
{
    Attribute plugin;
    plugin.name = "kdiagnostictools";
    plugin.path = test::homePath("tool");
    KPluginManager::getInstance()->addPlugin(plugin);
    EXPECT_FALSE(launchDiagnosticTool("loading", "7", "Cloud", {}));
    EXPECT_THAT(test::logText(), HasSubstr("CloudModuleHlp::launchDiagnosticTool  dll not exist"));

    const QString library = test::writeFile(plugin.path + "/libkdiagnostictools.so", "");
    EXPECT_FALSE(launchDiagnosticTool("loading", "", "Cloud", {}));
    EXPECT_TRUE(launchDiagnosticTool("loading", "7", "Cloud", {{"skipUac", true}, {"randomCode", "%2"}}));

    ASSERT_EQ(test::launches().size(), 1);
    EXPECT_EQ(test::launches().first().program, nxl::dirs::launchExePath());
    EXPECT_THAT(test::launches().first().arguments,
                ElementsAre("Run", "/InstanceId=kdiagnostictools", library, "/source=loading",
                            "/feedbackParams=N3xDbG91ZA==", "/randomCode=%2", "/skipUac=true"));

    test::refuseLaunches();
    EXPECT_FALSE(launchDiagnosticTool("loading", "7", "Cloud", {}));
}
