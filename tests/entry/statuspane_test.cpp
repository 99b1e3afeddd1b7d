/*
 * Sends the status pane's request to jump to a file's location and checks the command that reaches
 * the start page. The scripted file information supplies the path and id path, and a signal spy on
 * the start page collects the commands.
 */
#include "messages/nubo.h"
#include "shell/startpage.h"
#include "support/linkedaddin.h"
#include "support/suite.h"

namespace {

using testing::ElementsAre;

QStringList commandsIn(const QSignalSpy &spy)
{
    QStringList commands;
    for (const QVariantList &call : spy)
        commands << call[0].toString();
    return commands;
}

} // namespace

TEST(StatusPaneBridge, TheJumpHandsTheStartPageThePathTheIdPathAndTheId)
{
    test::Suite suite;
    test::LinkedAddin addin;
    const QSignalSpy commands(suite.window()->startPage(), &KZephStartPage::commandReceived);
    const auto jump = [&](const char *path, const char *idPath) {
        GetCloudFileInfoResult result;
        result.fileInfo.path = path;
        result.fileInfo.idPath = idPath;
        result.fileInfo.id = "501";
        suite.proxy().answer("getCloudFileInfo", result);
        EXPECT_TRUE(
            addin->labelPanelNotify({{"type", "jumpToCurFileLocation"}, {"fileId", "501"}, {"groupId", "2001"}}));
        test::settle();
    };

    // The %2 and %1 must arrive unchanged; filling in the command with chained QString::arg calls
    // would replace them.
    jump("Team\\50%2", "0/7/%1");
    const auto asked = suite.proxy().last("getCloudFileInfo").as<tyx::nubo::GetCloudFileInfoArg>();
    EXPECT_EQ(asked.fileId + '|' + asked.groudId, "501|2001");
    EXPECT_THAT(commandsIn(commands), ElementsAre("loadCloudFiles&Team\\50%2&0/7/%1&501"));

    // With either path empty the request is still accepted, but no command follows, so the count
    // stays at one.
    jump("Team", "");
    jump("", "0/7");
    EXPECT_EQ(commands.size(), 1);
}
