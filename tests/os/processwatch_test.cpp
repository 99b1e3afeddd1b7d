/*
 * Starts a real child process and checks when watches made from process tokens emit their signal.
 * One watch has the child's own token, one the same id with another start, and one a string that
 * is no token.
 */
#include "support/testing.h"

#include "os/process.h"
#include "os/processwatch.h"

#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>

namespace {

TEST(ProcessEndWatch, TellsOnceTheEndOfTheProcessThatItsTokenNamesAndOfNoOther)
{
    QProcess child;
    child.start(QStandardPaths::findExecutable("sleep"), {"3600"});
    ASSERT_TRUE(child.waitForStarted());
    const QString token = os::processToken(os::ProcessId(child.processId()));
    ASSERT_FALSE(token.isEmpty());

    os::ProcessEndWatch live(token);
    // The same id with another start is a process that ran under that id before, or has since taken it.
    os::ProcessEndWatch earlier(token.section(':', 0, 0) + ":1");
    os::ProcessEndWatch nobody("not a token");
    QSignalSpy liveEnded(&live, &os::ProcessEndWatch::ended);
    QSignalSpy earlierEnded(&earlier, &os::ProcessEndWatch::ended);
    QSignalSpy nobodyEnded(&nobody, &os::ProcessEndWatch::ended);
    // The child still runs, so both signals come from tokens without a living process. The spies
    // connect after the watches are made, so a signal emitted inside the constructor would be
    // missed.
    EXPECT_TRUE(test::waitUntil([&] { return earlierEnded.size() == 1 && nobodyEnded.size() == 1; }));
    EXPECT_EQ(liveEnded.size(), 0);

    child.kill();
    EXPECT_TRUE(test::waitUntil([&] { return liveEnded.size() == 1; }));
    test::settle();
    EXPECT_EQ(liveEnded.size(), 1);
    EXPECT_EQ(earlierEnded.size(), 1);
}

} // namespace
