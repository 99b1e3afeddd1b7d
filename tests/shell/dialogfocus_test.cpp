// Where the focus goes when a dialog closes, on a real X server without a window manager. The other tests run
// offscreen, where the platform hands the focus back by itself.

#include "support/xserver.h"

#include <QCoreApplication>

namespace {

constexpr int kProgramMsec = 60'000;

// The dialog is one of the program's own, or one that another process shows over the program's window, as the sync
// process and the network diagnosis tool do.
TEST(XServerFocus, AClosedDialogGivesTheWindowBelowItTheFocusBack)
{
    for (const QStringList &arguments : {QStringList(), QStringList{"--other-process"}}) {
        SCOPED_TRACE(arguments.isEmpty() ? "its own dialog" : "another process's dialog");
        const test::VirtualXServer server;
        if (server.display().isEmpty())
            GTEST_SKIP() << "no X server could be started here";

        QProcess program;
        program.setProcessEnvironment(server.environment());
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        program.start(QCoreApplication::applicationDirPath() + "/dialogfocus/dialogfocus", arguments);
        ASSERT_TRUE(program.waitForFinished(kProgramMsec));
        ASSERT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardOutput().toStdString();
    }
}

} // namespace
