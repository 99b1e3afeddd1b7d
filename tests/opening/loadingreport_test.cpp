#include "opening/loadingreport.h"

#include "support/testing.h"

using namespace testing;
using test::Fields;

TEST(LoadingReport, AnAcceptedRetryIsReportedOnce)
{
    KLoadingReport report;
    report.setDiagnosticRetryInfo(1);
    report.setDiagnosticRetryInfo(1);
    report.setDiagnosticRetryInfo(2);
    report.removeDiagnosticRetryInfo(2);

    report.setDiagnosticRetryResult(2, true, "502");
    report.setDiagnosticRetryResult(1, false, "501");
    report.setDiagnosticRetryResult(1, true, "501");
    EXPECT_THAT(test::events("cloud_feedback_diagnostic_openfileretry"),
                ElementsAre(Fields{{"fileid", "501"}, {"open_result", "error"}, {"version", "1.0"}}));
    EXPECT_THAT(test::logText(), HasSubstr("KLoadingReport::setDiagnosticRetryResult  docId:1, ok:0, fileId:501"));
}

TEST(LoadingReport, ASilentRepairWaitsForItsOwnFile)
{
    KLoadingReport report;
    QHash<QString, QString> data{{"suffix", "docx"}};
    report.setAutoSientRepairLaunchReport(true, "501", "-1", "offline", data);
    report.setAutoSlientRepairReporting(true, data);
    Fields fields{{"suffix", "docx"},  {"fileid", "501"},  {"result", "success"},
                  {"errorcode", "-1"}, {"msg", "offline"}, {"version", "2.1"}};
    EXPECT_THAT(test::events("cloud_feedback_diagnostic_autoslientrepair_launch"), ElementsAre(fields));

    report.setDiagnosticRetryResult(2, false, "502");
    report.setDiagnosticRetryResult(1, true, "501");
    report.setDiagnosticRetryResult(1, false, "501");
    fields["open_result"] = "success";
    EXPECT_THAT(test::events("cloud_feedback_diagnostic_autoslientrepair_result"), ElementsAre(fields));
}

TEST(LoadingReport, TheButtonIsReportedAtItsFirstShowing)
{
    KLoadingReport report;
    report.slot_diagnosticToolButtonShow(true, "500");
    report.setDiagnosticEntranceReportPending(true);
    report.slot_diagnosticToolButtonShow(false, "501");
    report.slot_diagnosticToolButtonShow(true, "502");
    report.slot_diagnosticToolButtonShow(true, "503");
    EXPECT_THAT(test::events("cloud_feedback_diagnostic_entrancedisplay_fileopen"),
                ElementsAre(Fields{{"fileid", "502"}}));
}

TEST(LoadingReport, ForgetsCodesAndClicksOneAtATime)
{
    KLoadingReport report;
    for (const char *code : {"b", "a", ""})
        report.setDiagnosticRandomInfo(code, 1);
    EXPECT_FALSE(report.checkIsRandomExist(""));
    report.removeDiagnosticRandom(1);
    EXPECT_EQ(report.getDiagnosticDocId("a"), 0);
    EXPECT_EQ(report.getDiagnosticDocId("b"), 1);

    report.addLoadingErrorClickReport(1);
    EXPECT_TRUE(report.hasLoadingErrorClickReport(false, 1));
    EXPECT_TRUE(report.hasLoadingErrorClickReport(true, 1));
    EXPECT_FALSE(report.hasLoadingErrorClickReport(false, 1));
}
