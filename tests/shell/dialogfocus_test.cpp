// Where the focus goes when a dialog closes, on a real X server without a window manager. The other tests run
// offscreen, where the platform hands the focus back by itself.

#include "support/xserver.h"

#include <QCoreApplication>

namespace {

constexpr int kProgramMsec = 60'000;

TEST(XServerFocus, AClosedDialogGivesTheWindowBelowItTheFocusBack)
{
    const test::VirtualXServer server;
    if (server.display().isEmpty())
        GTEST_SKIP() << "no X server could be started here";

    QProcess program;
    program.setProcessEnvironment(server.environment());
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationDirPath() + "/dialogfocus/dialogfocus", QStringList());
    ASSERT_TRUE(program.waitForFinished(kProgramMsec));
    ASSERT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardOutput().toStdString();
}

} // namespace
