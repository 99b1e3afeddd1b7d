#include "support/config.h"
#include "support/suite.h"

#include "modalwindow/triggerdotmonitor.h"
#include "runtime/settings.h"

#include <QProcess>

namespace {

const QString kEvent = "login_nubo_triggerdotinfo";
const QString kExec = "TD_TYX_EXEC_HOST";
const QString kLoaded = "TD_KNUBOACCOUNTSDK_CEF_LOAD_FINISHED";
const QString kVerify = "TD_TYX_PROCESS_ENTRY_VERIFY";

/// Counts the notices that the key watch has posted to it.
class Monitor : public KTriggerDotMonitor
{
public:
    /// Has another process store these trace points, and waits until the monitor has heard of it.
    void pass(const QMap<QString, qint64> &times)
    {
        QByteArray content = "[perfinfoc]\n";
        for (auto point = times.begin(); point != times.end(); ++point)
            content += point.key().toUtf8() + '=' + QByteArray::number(point.value()) + '\n';
        const int before = m_notices;
        const QString prepared = test::writeFile(test::homePath("prepared.ini"), content);
        ASSERT_EQ(QProcess::execute("mv", {prepared, nxl::KTYXCloudSettings().fileName()}), 0);
        ASSERT_TRUE(test::waitUntil([&] { return m_notices > before; }));
    }

protected:
    bool event(QEvent *event) override
    {
        m_notices += event->type() == QEvent::MetaCall;
        return KTriggerDotMonitor::event(event);
    }

private:
    int m_notices = 0;
};

class TriggerDotMonitor : public testing::Test
{
protected:
    TriggerDotMonitor() { test::setCommonSetting("ReportTriggerDotSupplyTime", 100000); }

    test::Suite suite{test::Suite::NoWindow};
};

} // namespace

TEST(TriggerDots, AreOrderedByTimeAndTimedFromStartFirstAndPrevious)
{
    const TriggerDotItems items = itemsOfPeriod(
        {{"d", 10700, 5}, {"c", 10200, 4}, {"b", 10200, 3}, {"a", 8000, 1}, {"stale", 7999, 0}, {"unset", 0, 2}},
        10000);
    EXPECT_EQ(reportLines(items).join(' '), "a|0|0|0|0|1 b|200|2200|2200|1|3 c|200|2200|0|2|4 d|700|2700|500|3|5");
}

TEST_F(TriggerDotMonitor, ReportsWhatAnotherProcessPassedOnceAtTheTimeOut)
{
    Monitor monitor;
    monitor.startMonitor("");
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    monitor.pass({{kExec, now + 100}});
    monitor.pass({{kExec, now + 100}, {kLoaded, now + 350}});
    monitor.pass({{kExec, now + 100}, {kLoaded, now + 350}, {kVerify, now + 400}}); // out of order
    EXPECT_TRUE(test::events(kEvent).isEmpty());

    test::jump(320s);
    test::jump(320s);
    ASSERT_EQ(test::events(kEvent).size(), 1);
    const test::Fields event = test::lastEvent(kEvent);
    EXPECT_EQ(event["status"], "timeout");
    EXPECT_EQ(event["source"], "knubodlg");
    EXPECT_EQ(event["td_count"], "2");
    EXPECT_EQ(event["td_detail"], event["td_firstkey"] + ',' + event["td_lastkey"]);
    const int sinceStart = event["td_firstkey"].section('|', 1, 1).toInt();
    EXPECT_GE(sinceStart, 100);
    EXPECT_EQ(event["td_lastkey"], kLoaded + QString("|%1|250|250|1|26").arg(sinceStart + 250));
    EXPECT_GE(event["monitortime"].toInt(), 300000);
}

TEST_F(TriggerDotMonitor, APointPassedAnewEndsThePeriodOnlyAfterTheSupplyTime)
{
    Monitor monitor;
    monitor.startMonitor("start");
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    monitor.pass({{kExec, now + 100}});
    monitor.pass({{kExec, now + 200}, {kVerify, now + 300}});
    EXPECT_TRUE(test::events(kEvent).isEmpty());

    test::jump(101s);
    monitor.pass({{kExec, now + 101000}});
    EXPECT_EQ(test::lastEvent(kEvent)["status"], "notifyRegedit");
    EXPECT_EQ(test::lastEvent(kEvent)["td_count"], "1");
}

TEST_F(TriggerDotMonitor, AQuickRestartIsARetryAndALateOneANewPeriod)
{
    {
        KTriggerDotMonitor monitor;
        monitor.startMonitor("first");
        monitor.startMonitor("second");
        test::jump(101s);
        monitor.startMonitor("third");
    }
    QStringList periods;
    for (const test::Fields &event : test::events(kEvent))
        periods << QStringList{event["source"], event["status"], event["retrycount"], event["td_count"]}.join(' ');
    EXPECT_EQ(periods, (QStringList{"first retry 1 0", "third quit 0 0"}));
}

TEST_F(TriggerDotMonitor, CanBeSwitchedOff)
{
    test::setCommonSetting("EnableReportTriggerDot", false);
    KTriggerDotMonitor().startMonitor("start");
    EXPECT_TRUE(test::events(kEvent).isEmpty());
}
