// The login monitor and its tips, through the exports of the loaded add-in.

#include "e2e/fixture/desktop.h"
#include "runtime/settings.h"
#include "shell/accountnotices.h"
#include "shell/domainmgr.h"
#include "shell/headerbar.h"
#include "shell/pluginmanager.h"
#include "support/config.h"
#include "support/outside.h"
#include "windows.h"

#include <QThreadPool>

using namespace testing;
using test::addin;

namespace {

constexpr char kSmallTip[] = "KZephLoginTipWidget";
constexpr char kLargeTip[] = "KZephLoginTipWidgetXa";
constexpr char kRecord[] = "login_nubo_monitorv2";

/// Moves the clock second by second, and lets each probe answer in between.
void watchFor(int seconds)
{
    for (int second = 0; second < seconds; ++second) {
        test::advance(1s);
        ASSERT_TRUE(test::waitUntil([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; }));
        test::settle();
    }
}

QStringList behaviours()
{
    return test::reported("login_nubo_monitorbehavior", "type");
}

QString installPlugin(const QString &name)
{
    Attribute plugin;
    plugin.name = name;
    plugin.path = test::homePath(name);
    KPluginManager::getInstance()->scan();
    KPluginManager::getInstance()->addPlugin(plugin);
    return test::writeFile(plugin.path + "/lib" + name + ".so", "");
}

/// The suite knows of the plug-in, but it is not installed.
void uninstallPlugin(const QString &name)
{
    Attribute plugin;
    plugin.name = name;
    KPluginManager::getInstance()->addPlugin(plugin);
}

class LoginWatch : public Test
{
protected:
    void watch() { addin().showNuboErrNotice(desktop.window(), false); }

    test::Desktop desktop{test::Desktop::SignedOut};
};

class LoginWatchWithEitherTip : public LoginWatch, public WithParamInterface<const char *>
{
};

class LoginTip : public Test
{
protected:
    LoginTip() { EXPECT_TRUE(addin().load()); }
    ~LoginTip() override { addin().unload(); }

    QWidget *show()
    {
        addin().showNuboErrNotice(suite.window(), true);
        return test::shown("KZephLoginTipBase");
    }

    test::Suite suite{test::Suite::SignedOut};
};

} // namespace

TEST_P(LoginWatchWithEitherTip, AStoppedSyncProcessBringsTheTipUntilTheUserSignsIn)
{
    const bool large = GetParam() == QLatin1String(kLargeTip);
    if (large)
        test::supportModules({"NubodeskLaunchFailTip"});
    desktop.killSyncProcess();
    watch();
    watchFor(2);
    watch();
    addin().showNuboErrNotice(desktop.window(), true);
    EXPECT_FALSE(test::shown(GetParam()));

    watchFor(4);
    const QWidget *tip = test::shown(GetParam());
    ASSERT_TRUE(tip);
    EXPECT_THAT(behaviours(), ElementsAre("show_tip"));
    EXPECT_EQ(desktop.window()->isLoginTipShown(), large);

    const auto *anchor = desktop.window()->findChild<QWidget *>("KStartPage_UserInfoWidget");
    const auto distance = [&] {
        return tip->geometry().topRight() - anchor->mapToGlobal(anchor->rect().bottomRight());
    };
    const QPoint expected = large ? QPoint(26, -26) : QPoint(20, -15);
    EXPECT_EQ(distance(), expected);
    desktop.window()->setGeometry(desktop.window()->geometry().adjusted(40, 30, -90, 0));
    EXPECT_TRUE(test::waitUntil([&] { return distance() == expected; }));

    desktop.startSyncProcess();
    desktop.describe("session/userId", "1001");
    EXPECT_FALSE(test::shown(GetParam()));
    EXPECT_FALSE(desktop.window()->isLoginTipShown());
    EXPECT_THAT(large ? test::reported("nubo_check_failed", "items") : test::reported("login_nubo_diagnosis", "type"),
                ElementsAre("nubo_error_show", "login_success_close"));

    emit desktop.proxy().loginStatusChanged();
    ASSERT_THAT(test::reported(kRecord, "result"), ElementsAre("loginsuccess"));
    EXPECT_EQ(test::lastEvent(kRecord)["nubownd_status_most"], "abnormal");
    EXPECT_EQ(test::lastEvent(kRecord)["click_count"], "1");
    EXPECT_EQ(test::lastEvent(kRecord)["quickclick_count"], "1");
}

INSTANTIATE_TEST_SUITE_P(Account, LoginWatchWithEitherTip, Values(kSmallTip, kLargeTip));

TEST_F(LoginWatch, TheHostWatchesASignInAndItsWindowCountsAsHealthy)
{
    offerAccountNotices(&desktop.proxy());
    desktop.proxy().requestLogin();
    desktop.roundTrip();
    // On a busy machine the window may come only after the tip.
    EXPECT_TRUE(test::waitUntil([] { return !behaviours().filter("hide_tip").isEmpty(); }));
    EXPECT_EQ(test::lastEvent("login_nubo_monitorbehavior")["source"], "kaccountsdk");
}

TEST_F(LoginWatch, ALateLoginWindowTakesTheTipAway)
{
    watch();
    watchFor(6);
    ASSERT_TRUE(test::shown(kSmallTip));

    desktop.call("login");
    watchFor(24);
    EXPECT_FALSE(test::shown(kSmallTip));
    EXPECT_THAT(behaviours(), ElementsAre("show_tip", "hide_tip_after_monitor"));
}

TEST_F(LoginWatch, EndsWithTheAddIn)
{
    watch();
    watchFor(6);
    ASSERT_TRUE(test::shown(kSmallTip));
    watch();

    addin().unload();
    watchFor(6);
    EXPECT_FALSE(test::shown(kSmallTip));
    EXPECT_THAT(behaviours(), ElementsAre("show_tip"));
    EXPECT_THAT(test::reported(kRecord, "result"), ElementsAre("quit"));
}

TEST_F(LoginWatch, AnOldProcessIsDiagnosedOnceADay)
{
    KPluginManager::getInstance()->scan();
    uninstallPlugin("kdiagnostictools");
    test::setCommonSetting("DiagnosisProcessExistTime", 0);
    watch();
    watchFor(6);
    EXPECT_THAT(behaviours(), ElementsAre("auto_diagnosis_failed"));
    EXPECT_TRUE(test::shown(kSmallTip));

    const QString library = installPlugin("kdiagnostictools");
    watch();
    watchFor(6);
    EXPECT_FALSE(test::shown(kSmallTip));
    ASSERT_EQ(test::launches().size(), 1);
    EXPECT_THAT(test::launches().first().arguments,
                ElementsAre("Run", "/InstanceId=kdiagnostictools", library, "/source=loginmonitor",
                            "/toFeedback=", "/windowStaysOnTop="));

    watch();
    watchFor(6);
    EXPECT_THAT(behaviours(), ElementsAre("auto_diagnosis_failed", "auto_diagnosis", "show_tip"));

    // Once a day: a minute short of it the tip shows again, a minute past it the tools run again.
    test::jump(24h - 1min);
    watch();
    watchFor(6);
    EXPECT_EQ(test::launches().size(), 1);
    test::jump(2min);
    watch();
    watchFor(6);
    EXPECT_EQ(test::launches().size(), 2);
    EXPECT_THAT(behaviours(),
                ElementsAre("auto_diagnosis_failed", "auto_diagnosis", "show_tip", "show_tip", "auto_diagnosis"));
    desktop.describe("session/userId", "1001");
    EXPECT_FALSE(nxl::KCommonSettings().contains("LastAutoDiagnosisTime"));
}

TEST_F(LoginTip, TheSmallOneRepairsAndClosesWithItsPage)
{
    test::inBothSkins([&](const QString &skin) {
        test::screenshot(show(), "login-tip-" + skin);
        test::click(show(), "Close");
    });
    test::clearRecords();

    test::click(show(), "Repair Now");
    EXPECT_EQ(suite.proxy().last("startDiagnosis").arguments["source"], "nubodlg");
    const QWidget *tip = show();
    suite.openLocal();
    EXPECT_FALSE(tip->isVisible());
    EXPECT_THAT(test::reported("login_nubo_diagnosis", "type").mid(0, 4),
                ElementsAre("nubo_error_show", "click_open_from_nubo", "nubo_error_show", "click_tab_close"));

    const QWidget *user = suite.window()->headerBar()->userInfoWidget();
    EXPECT_EQ(show()->geometry().topRight() - user->mapToGlobal(user->rect().bottomRight()), QPoint(22, -15));
}

TEST_F(LoginTip, AnIntranetOffersNoRepairAndAHiddenWindowNoTip)
{
    test::setIntranet(true);
    suite.window()->hide();
    EXPECT_FALSE(show());
    suite.window()->show();
    EXPECT_TRUE(test::control<QLabel>(show(), "restart process"));
    EXPECT_FALSE(test::control<QAbstractButton>(show(), "Repair Now"));
}

TEST_F(LoginTip, EachLinkOfTheLargeOneActsAndClosesIt)
{
    test::supportModules({"NubodeskLaunchFailTip"});
    test::inBothSkins([&](const QString &skin) { test::screenshot(show(), "login-tip-large-" + skin); });
    KPluginManager::getInstance()->scan();
    const QString library = KPluginManager::getInstance()->getPluginPath("kdiagnostictool") + "/libkdiagnostictool.so";
    EXPECT_TRUE(QFile::exists(library));

    const auto follow = [&](const QString &text, const QString &link) {
        QLabel *hint = test::control<QLabel>(show(), text);
        ASSERT_TRUE(hint);
        emit hint->linkActivated(link);
        EXPECT_FALSE(test::shown(kLargeTip));
    };
    follow("diagnose network", {});
    follow("reinstall", {});
    follow("contact us", "mailto:support@knubo.example");
    follow("contact us", "file:///etc/passwd");

    ASSERT_EQ(test::launches().size(), 1);
    EXPECT_THAT(test::launches().first().arguments,
                ElementsAre("Run", "/InstanceId=kdiagnostictool", library, "/from=loginTip"));
    EXPECT_THAT(test::openedUrls(), ElementsAre("https://www.knubo.example/download", "mailto:support@knubo.example"));
}

TEST_F(LoginTip, AMinimizedWindowGetsNone)
{
    suite.window()->showMinimized();
    EXPECT_FALSE(show());
    suite.window()->showNormal();
    EXPECT_TRUE(show());
}

// The large one belongs to the host's header, which outlives the add-in.
TEST_F(LoginTip, TheLargeOneGoesWithTheAddIn)
{
    test::supportModules({"NubodeskLaunchFailTip"});
    ASSERT_TRUE(show());
    addin().unload();
    test::settle();
    EXPECT_FALSE(test::shown(kLargeTip));
}
