/*
 * Checks the small helpers for logging, telemetry, function switches and domain addresses. Each
 * test calls a helper and compares its result, or the log and events recorded by the test support.
 */
#include "support/config.h"
#include "support/suite.h"
#include "support/testing.h"

#include "config/domainurl.h"
#include "config/funcswitch.h"
#include "config/log.h"
#include "config/telemetry.h"
#include "shell/domainmgr.h"

using testing::HasSubstr;

namespace sample {
// The return type, the comma inside the template argument and the lambda make the function's
// signature hard to shorten. The log must still name it plainly as sample::Flow::step.
struct Flow
{
    static const QString *step(const QMap<QString, int> &)
    {
        [] { logShareError("id:%1", 7); }();
        return nullptr;
    }
    // The log call sits three lines above, so a line added or removed between the two breaks the
    // expected number.
    static constexpr int kLogLine = __LINE__ - 3;
};
} // namespace sample

TEST(Log, FillsPlaceholdersInOnePass)
{
    // The first argument itself contains "%2". Chained QString::arg calls would replace that as
    // well; here it must stay as it is.
    logInfo("name:%1, open:%2, level:%3, id:%4", QString("100%2"), true, LogLevel::Error, std::string("é"));
    LogModule{"quickaccess"}.warning("50%1 done");

    EXPECT_THAT(test::logText(), HasSubstr("INFO [KNuboDlg] name:100%2, open:1, level:2, id:é\n"));
    EXPECT_THAT(test::logText(), HasSubstr("WARNING [quickaccess] 50%1 done\n"));
}

TEST(Log, ShareLinesNameTheirFunctionAndLine)
{
    sample::Flow::step({});

    const std::string line = std::to_string(sample::Flow::kLogLine);
    EXPECT_THAT(test::logText(),
                HasSubstr("ERROR [KNuboDlg] <sample::Flow::step#" + line + ">ShareAndCooperation: id:7\n"));
}

TEST(Telemetry, NeedsTheDataCollectionService)
{
    postGeneralEvent("opened", {{"from", "tab"}});
    test::Suite::app().setServiceAvailable(KCoreApplication::Service::DataCollection, false);
    // An event posted while the service is off is not recorded.
    postGeneralEvent("opened", {{"from", "menu"}});

    EXPECT_EQ(test::events("opened"), (QList<test::Fields>{{{"from", "tab"}}}));
}

TEST(FuncSwitch, OnceKeepsItsFirstAnswer)
{
    EXPECT_TRUE(funcSwitchOnce("repair", true));
    test::setSwitch("repair", false);

    // The first call fixed the answer for funcSwitchOnce, while funcSwitch sees the change.
    EXPECT_TRUE(funcSwitchOnce("repair", true));
    EXPECT_FALSE(funcSwitch("repair", true));
}

TEST(DomainUrl, IsNeverTheBarePath)
{
    test::setDomainUrl("notes", "https://notes.example");

    EXPECT_EQ(domainUrlWithPath("notes", "/a"), "https://notes.example/a");
    // An unknown domain gives an empty string rather than "/a", which could pass for a local path.
    EXPECT_EQ(domainUrlWithPath("unknown", "/a"), "");
}
