#include "e2e/fixture/desktop.h"
#include "support/config.h"
#include "support/testing.h"

#include "core/loginmonitorresult.h"
#include "core/probes.h"
#include "os/namedmutex.h"
#include "os/windows.h"

#include <QCoreApplication>

#include <future>

using namespace KNuboDlgHelper;

namespace {

QString diagnosis()
{
    return KZephLoginMonitorResult::instance()->text();
}

/// Runs the probe on another thread, as the login monitor does, while this thread's windows answer.
bool probeWhileResponsive(const std::function<bool()> &probe)
{
    std::future<bool> answer = std::async(std::launch::async, probe);
    EXPECT_TRUE(test::waitUntil([&] { return answer.wait_for(0s) == std::future_status::ready; }));
    return answer.get();
}

} // namespace

TEST(Probes, TellAMissingWindowFromAHungAndALivingOne)
{
    test::setModuleValue("DcInfoCollect", "dcPlatform", "firebase");
    EXPECT_FALSE(checkLoginWinNormal(50));
    EXPECT_EQ(diagnosis(), "checkLoginWinNormal: WIndow HWND is Invalid");
    EXPECT_FALSE(checkWindowNormal("Sign in", 50));
    EXPECT_EQ(diagnosis(), "checkWindowNormal: Window HWND is NULL");

    const os::PublishedWindow window("Sign in");
    test::setPluginSetting("officespace/loginwin/loginwin", window.handle());
    EXPECT_TRUE(probeWhileResponsive([] { return checkLoginWinNormal(20'000); }));
    EXPECT_EQ(diagnosis(), "checkLoginWinNormal: Window Has Response");
    EXPECT_TRUE(probeWhileResponsive([] { return checkWindowNormal("Sign in", 20'000); }));
    EXPECT_EQ(diagnosis(), "checkWindowNormal: Window Has Response");

    // Waiting for the answer hangs the window's thread.
    EXPECT_FALSE(std::async(std::launch::async, checkLoginWinNormal, 50).get());
    EXPECT_EQ(diagnosis(), "checkLoginWinNormal: Window No Response");
    EXPECT_FALSE(std::async(std::launch::async, checkWindowNormal, "Sign in", 50).get());
    EXPECT_EQ(diagnosis(), "checkWindowNormal: Window No Response");
}

TEST(Probes, SeeTheRealSyncProcessAndItsLoginWindow)
{
    test::Desktop desktop(test::Desktop::SignedOut | test::Desktop::NoAddin);
    EXPECT_TRUE(isCloudServiceRunning());
    EXPECT_TRUE(checkNuboRunning());
    EXPECT_NE(findCloudSvrImpProcessId(), 0u); // not always this one: other tests run sync processes too
    EXPECT_FALSE(checkLoginWinNormal(50));

    desktop.proxy().requestLogin();
    desktop.roundTrip();
    EXPECT_TRUE(checkLoginWinNormal(20'000));
    EXPECT_TRUE(checkWindowNormal("User Login", 20'000));

    desktop.killSyncProcess();
    EXPECT_FALSE(checkNuboRunning());
    EXPECT_TRUE(test::waitUntil([] { return !isCloudServiceRunning(); }));
    EXPECT_FALSE(checkLoginWinNormal(50));
}

TEST(Probes, LookForTheMutexOfTheirEdition)
{
    EXPECT_FALSE(isCloudServiceRunning());
    EXPECT_EQ(diagnosis(), "");

    os::NamedMutex mutex("__#_NUBO_MUTEX_KEY_#__");
    ASSERT_TRUE(mutex.tryLock());
    EXPECT_TRUE(isCloudServiceRunning());

    test::setConfig(nxl::ConfigFile::Product, nxl::configkeys::kStoreEdition, true);
    test::setModuleValue("DcInfoCollect", "dcPlatform", "firebase");
    EXPECT_FALSE(isCloudServiceRunning());
    EXPECT_EQ(diagnosis(), "isCloudServiceRunning: CloudService no Response");
}

TEST(Probes, DiagnosisMayBeClearedWhileItIsWritten)
{
    const QString note(1000, 'x');
    const auto writer = std::async(std::launch::async, [] {
        for (int round = 0; round < 20'000; ++round)
            KZephLoginMonitorResult::instance()->setText(QString(1000, 'x'));
    });
    while (writer.wait_for(0s) != std::future_status::ready) {
        EXPECT_THAT(diagnosis(), testing::AnyOf(note, QString()));
        KZephLoginMonitorResult::instance()->clear();
    }
}

TEST(Probes, TimesReadAsUtcPlusEightAndKeepTheirInstant)
{
    const QDateTime evening({2024, 2, 29}, {20, 30, 0, 250}, Qt::UTC);
    const quint64 fileTime = QDateTime({1601, 1, 1}, {0, 0}, Qt::UTC).msecsTo(evening) * 10'000;
    QDateTime time;

    ASSERT_TRUE(fileTimeToDateTime(fileTime, &time));
    EXPECT_EQ(time.toString(Qt::ISODateWithMs), "2024-03-01T04:30:00.250+08:00");
    EXPECT_EQ(time.msecsTo(evening), 0);
    EXPECT_FALSE(fileTimeToDateTime(fileTime, nullptr));
    EXPECT_FALSE(fileTimeToDateTime(1ULL << 63, &time));
}

TEST(Probes, SeeThisProcessAndItsAge)
{
    const quint32 self = QCoreApplication::applicationPid();
    ProcessMap processes;
    QDateTime boot, now, created;

    ASSERT_TRUE(getProcessMap(&processes));
    EXPECT_TRUE(processes["core_tests"].contains(self));
    ASSERT_TRUE(getSystemTimeOfDay(&boot, &now));
    ASSERT_TRUE(getProcessCreateTime(self, &created));
    EXPECT_LE(boot, created);
    EXPECT_LT(qAbs(created.secsTo(QDateTime::currentDateTime())), 600);
    EXPECT_FALSE(getProcessCreateTime(0, &created));

    QDateTime logon;
    ASSERT_TRUE(getUserLogonTime(&logon));
    EXPECT_EQ(logon >= boot, getUserLogonTime(nullptr));
}

TEST(Probes, TimestampsCountInBothDirections)
{
    const qint64 hour = 3'600'000;
    test::setCloudSetting("perfinfoc/past", QDateTime::currentMSecsSinceEpoch() - hour);
    test::setCloudSetting("perfinfoc/future", QDateTime::currentMSecsSinceEpoch() + hour);

    for (const char *key : {"past", "future"}) {
        EXPECT_TRUE(isPerfInfocTimeWithin(key, 2 * hour)) << key;
        EXPECT_FALSE(isPerfInfocTimeWithin(key, hour / 2)) << key;
    }
    EXPECT_FALSE(isPerfInfocTimeWithin("absent", 0xFFFFFFFF));
}
