/*
 * Checks the logger by the text of its file and the telemetry by the events it has recorded.
 */
#include "support/testing.h"

#include "widgets/infocollector.h"
#include "widgets/logger.h"

#include <QFile>

#include <thread>

using testing::HasSubstr;

TEST(Logger, WritesOneLineForEachCall)
{
    // The line break is written as a backslash and an n to keep the entry on one line, and %5 must
    // not be taken for a placeholder.
    KxLoggerLite::writeInfo("one", "a name with\na break and %5");
    KxLoggerLite::writeError("two", "failed");

    EXPECT_THAT(test::logText(), HasSubstr("INFO [one] a name with\\na break and %5\n"));
    EXPECT_THAT(test::logText(), HasSubstr("ERROR [two] failed\n"));
    EXPECT_EQ(test::logged("\n"), 2);
}

TEST(Logger, LosesNoLineBetweenThreads)
{
    const auto writeLines = [] {
        for (int line = 0; line < 200; ++line)
            KxLoggerLite::writeWarning("pool", "busy");
    };
    std::thread other(writeLines);
    writeLines();
    // Both threads have to be finished before counting, 200 lines from each.
    other.join();

    EXPECT_EQ(test::logged("WARNING [pool] busy\n"), 400);
}

TEST(Logger, SetsALargeFileAside)
{
    // The filler is nothing but line breaks, so a count of 1 afterwards means that the new file
    // started empty.
    test::writeFile(test::homePath("logs/knubo.log"), QByteArray(9 * 1024 * 1024, '\n'));

    KxLoggerLite::writeInfo("one", "fresh");

    EXPECT_EQ(test::logged("\n"), 1);
    EXPECT_TRUE(QFile::exists(test::homePath("logs/knubo.log.old")));
}

TEST(Telemetry, SamplesOnlyTheEventsThatAskForIt)
{
    DUdInfoCDetail::forceRandomHit(false);
    // This event names no probability, so it is posted although the draw is set to miss.
    DUdInfoC::instance()->postGeneralEvent("opened", {{"name", "a\n\"b\""}});
    DUdInfoC::instance()->postGeneralEvent("opened", {{"name", "missed"}}, DUdProbability{10});
    DUdInfoCDetail::forceRandomHit(true);
    DUdInfoC::instance()->postGeneralEvent("opened", {{"name", "hit"}}, DUdProbability{10});

    EXPECT_EQ(test::events("opened"), (QList<test::Fields>{{{"name", "a\n\"b\""}}, {{"name", "hit"}}}));
}
