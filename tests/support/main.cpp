#include "shell/application.h"
#include "support/config.h"
#include "support/outside.h"
#include "support/testing.h"
#include "widgets/logger.h"

#include <QTemporaryDir>
#include <QThreadPool>

#include <cstdio>

namespace {

// Mistakes that Qt reports only as a warning at run time.
constexpr const char *kFatalWarnings[] = {
    "No such slot",           "No such signal",   "No such method", "Incompatible sender/receiver",
    "Cannot queue arguments", "Argument missing", "another thread", "different thread",
};

void onQtMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (message.startsWith("This plugin does not support")) // the offscreen platform, on every raise()
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
    // Icons and the theme are always there. The texts come with the add-in, so the desktop fixture looks for those.
    if (message.startsWith("missing ") && !message.startsWith("missing text"))
        ADD_FAILURE() << qPrintable(message);
    for (const char *warning : kFatalWarnings) {
        if (message.contains(warning))
            ADD_FAILURE() << qPrintable(message);
    }
}

/// The edition is read afresh at each question, so one test's would reach the next in the same program.
class EditionReset : public testing::EmptyTestEventListener
{
    void OnTestEnd(const testing::TestInfo &) override { test::resetCapabilities(); }
};

} // namespace

int main(int argc, char **argv)
{
    testing::InitGoogleMock(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();

    const QTemporaryDir home(QDir::tempPath() + "/knubo-XXXXXX");
    test::isolateProcess(home.path());
    qInstallMessageHandler(onQtMessage);
    KxLoggerLite::takeWriteFailures();

    KZephApplication application(argc, argv);
    test::recordOutsideCalls();
    test::installLooks();
    testing::UnitTest::GetInstance()->listeners().Append(new EditionReset);
    const int result = RUN_ALL_TESTS();
    QThreadPool::globalInstance()->waitForDone();
    test::settle();
    test::uninstallLooks();
    return result;
}
