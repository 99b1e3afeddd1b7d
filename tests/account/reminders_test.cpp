// The logout reminder, the agreements and the roaming notice.

#include "account/loginprotocoldlg.h"
#include "account/loginprotocolobj.h"
#include "account/temploginreminder.h"
#include "e2e/fixture/desktop.h"
#include "runtime/settings.h"
#include "shell/accountnotices.h"
#include "support/config.h"
#include "support/geometry.h"
#include "support/modal.h"
#include "support/outside.h"
#include "widgets/hittest.h"
#include "windows.h"

using namespace testing;
using test::addin;
using test::click;

namespace {

// test::shown matches these two against QObject::inherits, so they must equal the real class
// names. With a wrong name it returns null, and a check that no dialog is visible would pass
// without testing a thing.
constexpr char kMessage[] = "KZephMessageContentDlg";
constexpr char kAgreement[] = "KNuboLoginProtocolDlg";
constexpr char kPrivacy[] = "tyx_privacy_protection";
constexpr char kOnlineService[] = "tyx_online_service";
constexpr char kPaidPlan[] = "tyxplus_tyxcloudserve_online_service";

void signInTemporarily(test::Desktop &desktop)
{
    desktop.describe("session/temporary", true);
}

// The key of an agreement is not in the object; it is the key under which a test files this
// object. `id` is what ends up in the settings once the agreement is put off.
QJsonObject agreement(const QString &id, const QString &title)
{
    return {{"id", id},
            {"displayname", title},
            {"diff", QString("We say more clearly how long we keep deleted documents.\n").repeated(14)},
            {"content", "https://www.knubo.example/" + id}};
}

// Takes the first label found for the title, so it depends on the order in which the dialog
// creates its children. An empty string means that no dialog is visible; a visible one must have a
// label, since that pointer is not checked.
QString shownAgreement()
{
    const QWidget *dialog = test::shown(kAgreement);
    return dialog ? dialog->findChild<QLabel *>()->text() : QString();
}

// The path is fixed to user 1001, so values stored for another user stay out of sight. A missing
// key gives an invalid QVariant, which the agreement test relies on.
QVariant userSetting(const QString &key)
{
    return nxl::KTYXCloudSettings().value("usercenter/1001/" + key);
}

/// The next start of the host, on the same data.
void startAgain(test::Desktop &desktop)
{
    // The add-in goes first and comes back last, so it is not loaded while the sync process is
    // down.
    addin().unload();
    desktop.killSyncProcess();
    desktop.startSyncProcess();
    desktop.loadAddin();
}

// Shortens the reports for comparison: "privacy_tab,display,1" becomes "display,1".
QStringList roamingReports()
{
    return test::reported("startpage_collect", "items").replaceInStrings("privacy_tab,", "");
}

} // namespace

TEST(LogoutReminder, DecliningKeepsTheWindowAndConfirmingSignsOut)
{
    test::Desktop desktop;
    signInTemporarily(desktop);
    const QPointer window = desktop.window();
    // The second close comes while the question is already open. One click on Cancel must leave no
    // message window, so a second question stacked on the first would fail the test.
    window->close();
    window->close();
    EXPECT_THAT(test::layoutFaults(test::shown(kMessage)), IsEmpty());
    test::inBothSkins([](const QString &skin) { test::screenshot(test::shown(kMessage), "logout-question-" + skin); });
    // The question must still be there after twenty seconds, or the click finds no button and
    // fails.
    test::advance(20s);
    click(test::shown(kMessage), "Cancel");
    desktop.roundTrip();
    EXPECT_FALSE(test::shown(kMessage));
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(desktop.cloud().signedInAccount());

    window->close();
    click(test::shown(kMessage), "Sign out");
    EXPECT_TRUE(test::waitUntil([&] { return !window->isVisible(); }));
    EXPECT_FALSE(desktop.cloud().signedInAccount());
}

TEST(LogoutReminder, NeitherAnOwnDeviceNorAFailedLogoutHoldsTheClose)
{
    test::Desktop desktop;
    EXPECT_TRUE(desktop.window()->close());

    // The close above has hidden the window, so it must be visible again before the second half
    // can tell whether it closes.
    desktop.window()->show();
    signInTemporarily(desktop);
    desktop.fail("logout");
    // close() returns false because the question holds the window. It has to disappear later, even
    // though the logout fails.
    EXPECT_FALSE(desktop.window()->close());
    click(test::shown(kMessage), "Sign out");
    EXPECT_TRUE(test::waitUntil([&] { return !desktop.window()->isVisible(); }));
}

TEST(LogoutReminder, SigningOutAtTheNextStartLetsTheWindowClose)
{
    test::Suite suite;
    NuboUserInfo user = test::sampleUser();
    user.temporaryLogin = true;
    suite.proxy().signIn(user);
    KTempLoginCloseMainWindowRemindObj reminder(nullptr);
    reminder.registerCloseHandler();
    const QPointer window = suite.window();

    EXPECT_FALSE(window->close());
    // What the account service answers when the person chooses to be signed out when the suite starts again.
    suite.accountSdk().finishLogout({{"result", "ok"}, {"bConfirmLogout", false}, {"bRebootLogout", true}});
    // The window may be deleted as well as hidden. The QPointer is null then and must be tested
    // before isVisible() is called through it.
    EXPECT_TRUE(test::waitUntil([&] { return !window || !window->isVisible(); }));
}

TEST(LogoutReminder, ANewWindowAtTheAddressOfAnOldOneIsHeldToo)
{
    test::Suite suite(test::Suite::NoWindow);
    NuboUserInfo user = test::sampleUser();
    user.temporaryLogin = true;
    suite.proxy().signIn(user);
    KTempLoginCloseMainWindowRemindObj reminder(nullptr);

    std::optional<KZephMainWindow> window;
    // emplace() destroys the first window and builds the second in the same storage, hence at the
    // same address. A handler that recognised windows by address alone would take the second for
    // one already registered and let it close.
    for (int round = 0; round < 2; ++round) {
        window.emplace().show();
        reminder.registerCloseHandler();
    }
    EXPECT_FALSE(window->close());
}

TEST(Agreements, ShowOneByOneAndEachAnswerOutlastsARestart)
{
    test::Desktop desktop;
    // QJsonObject sorts its keys, which puts the service agreement before the privacy policy. The
    // order expected below, privacy, service, membership, can therefore not come from the order of
    // this data.
    desktop.describe("agreements", QJsonObject{{kPaidPlan, agreement("p1", "Membership Terms")},
                                               {kOnlineService, agreement("s1", "Service Agreement")},
                                               {kPrivacy, agreement("v1", "Privacy Policy")}});
    offerAccountNotices(&desktop.proxy());
    desktop.roundTrip();
    EXPECT_EQ(shownAgreement(), "Privacy Policy update");
    click(test::shown(kAgreement), "Agree to the agreement");
    // Only queued calls are delivered; deferred deletions are events of another type and stay in
    // the queue. The next dialog must thus appear while the first, hidden one still exists.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall); // the first dialog is not deleted yet
    EXPECT_EQ(shownAgreement(), "Service Agreement update");
    click(test::shown(kAgreement), "Remind me later");
    desktop.roundTrip();
    // Putting one agreement off ends the round: the membership terms are still pending, but no
    // dialog shows them until the next start.
    EXPECT_EQ(shownAgreement(), "");
    EXPECT_EQ(userSetting("protocol/tyx_online_service/rejectedIDs"), "s1");

    startAgain(desktop);
    EXPECT_TRUE(addin().checkIfShowProtocolUpdateDlg());
    desktop.roundTrip();
    // The agreement put off before the restart comes first again, now with a button that ends the
    // reminders. Using it removes the stored id and lets the membership terms follow at once.
    click(test::shown(kAgreement), "No more reminders");
    desktop.roundTrip();
    EXPECT_FALSE(userSetting("protocol/tyx_online_service/rejectedIDs").isValid());
    EXPECT_EQ(shownAgreement(), "Membership Terms update");
    click(test::shown(kAgreement), "Agree to the agreement");
    // All three agreements have been answered, so the service has none left to offer.
    EXPECT_TRUE(desktop.call("getNeedShowUpdateProtocolInfo").result.resultMap.empty());
}

TEST(Agreements, APaidPlanPutOffOnceMayBeSilencedTheNextTime)
{
    test::Desktop desktop;
    desktop.describe("agreements", QJsonObject{{kPaidPlan, agreement("p1", "Membership Terms")}});
    offerAccountNotices(&desktop.proxy());
    desktop.roundTrip();
    ASSERT_EQ(shownAgreement(), "Membership Terms update");
    click(test::shown(kAgreement), "Remind me later");
    desktop.roundTrip();
    // The first showing is remembered per agreement and user. After the restart this agreement
    // offers "No more reminders" in the place of "Remind me later".
    EXPECT_EQ(userSetting(QString("protocol/%1/firstShow").arg(kPaidPlan)), false);

    startAgain(desktop);
    EXPECT_TRUE(addin().checkIfShowProtocolUpdateDlg());
    desktop.roundTrip();
    click(test::shown(kAgreement), "No more reminders");
    desktop.roundTrip();
    EXPECT_EQ(shownAgreement(), "");
}

TEST(Agreements, BelongToTheUserWhoAsked)
{
    test::Suite suite;
    const test::Values pending{{kPrivacy, R"({"name": "tyx_privacy_protection", "id": "v1"})"}};
    NuboUserInfo other = test::sampleUser();
    other.userId = "2001";

    // The user changes at two moments: right after the reply, before test::settle(), and once the
    // dialog is visible. In the first case the dialog must not appear, in the second it must go
    // away.
    for (const bool answeredInTime : {false, true}) {
        suite.proxy().signIn();
        KNuboLoginProtocolObj watcher(nullptr);
        watcher.startCheck();
        suite.proxy().reply(suite.proxy().last("getNeedShowUpdateProtocolInfo"), pending);
        if (answeredInTime) {
            test::settle();
            EXPECT_TRUE(test::shown(kAgreement));
        }
        suite.proxy().signIn(other);
        test::settle();
        EXPECT_FALSE(test::shown(kAgreement));
    }
    // One request for each of the two rounds, so the change to user 2001 sends none. A dialog
    // taken away by that change must not be stored as a rejection either.
    EXPECT_EQ(suite.proxy().count("getNeedShowUpdateProtocolInfo"), 2);
    EXPECT_FALSE(nxl::KTYXCloudSettings().contains("usercenter/lastRejectedProtocolTime"));
}

TEST(Agreements, GoWithTheAddInUnanswered)
{
    test::Suite suite;
    suite.proxy().answer("getNeedShowUpdateProtocolInfo", {{kPrivacy, R"({"name": "tyx_privacy_protection"})"}});
    ASSERT_TRUE(addin().load());
    addin().checkIfShowProtocolUpdateDlg();
    test::settle();
    ASSERT_TRUE(test::shown(kAgreement));

    // Unloading happens with the dialog still open. It must take the dialog along, leave no modal
    // window that would block the host, and store no rejection, since nobody answered.
    addin().unload();
    EXPECT_FALSE(QApplication::activeModalWidget());
    EXPECT_FALSE(nxl::KTYXCloudSettings().contains("usercenter/lastRejectedProtocolTime"));
}

TEST(Agreements, AreNotAskedForAfterALateSignIn)
{
    test::Suite suite(test::Suite::SignedOut);
    KNuboLoginProtocolObj watcher(nullptr);
    watcher.startCheck();
    // Nobody is signed in when the check starts, and it must have given up waiting before these
    // twelve seconds are over. The sign-in that follows then sends no request.
    test::advance(12s);
    suite.proxy().signIn();
    EXPECT_EQ(suite.proxy().count("getNeedShowUpdateProtocolInfo"), 0);
}

TEST(AgreementDialog, ShowsItsNameAsPlainTextAndOpensOnlySafeLinks)
{
    test::Suite suite;
    for (const char *address : {"no address", "file://host/etc/passwd", "https://www.knubo.example/terms"}) {
        KNuboLoginProtocolDlg dialog(suite.window());
        dialog.setProtocolInfo({{"displayname", "<b>Terms</b>"}, {"content", address}, {"is_affect", 0}});
        dialog.show();
        // By default a QLabel guesses the format and would render the tags in the name as bold
        // text. Each label therefore has to be set to plain text.
        for (const QLabel *label : dialog.findChildren<QLabel *>())
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_TRUE(test::control<QAbstractButton>(&dialog, "I know"));
        EXPECT_FALSE(test::control<QAbstractButton>(&dialog, "Remind me later"));
        // The last label is taken for the link, which depends on the order of the children. Of the
        // three clicks only the one on the https address may open something.
        QTest::mouseClick(dialog.findChildren<QLabel *>().last(), Qt::LeftButton);
    }
    EXPECT_THAT(test::openedUrls(), ElementsAre("https://www.knubo.example/terms"));
    EXPECT_EQ(test::logged("url is invalid"), 1);
}

TEST(AgreementDialog, DecliningAnUnknownKindWarnsFirst)
{
    test::Suite suite;
    test::inBothSkins([&](const QString &skin) {
        auto *dialog = new KNuboLoginProtocolDlg(suite.window());
        const QSignalSpy rejected(dialog, &QDialog::rejected);
        // The information carries no `name`, so the dialog cannot match it to one of the known
        // agreements.
        dialog->setProtocolInfo(agreement("o1", "Team Terms ").toVariantMap());
        dialog->show();
        EXPECT_THAT(test::layoutFaults(dialog), IsEmpty());
        test::screenshot(dialog, "agreement-" + skin);

        click(dialog, "Remind me later");
        EXPECT_THAT(test::layoutFaults(test::shown(kMessage)), IsEmpty());
        test::screenshot(test::shown(kMessage), "agreement-warning-" + skin);
        // The warning names the day thirty days ahead in ISO form: on 2024-01-15 a label must
        // contain "2024-02-14".
        EXPECT_TRUE(
            test::control<QLabel>(test::shown(kMessage), QDate::currentDate().addDays(30).toString(Qt::ISODate)));
        // Rereading closes just the warning. The dialog stays open without a rejection, so the
        // same button can be clicked again and must warn again.
        click(test::shown(kMessage), "Reread the agreement");
        EXPECT_EQ(rejected.size(), 0);
        click(dialog, "Remind me later");
        click(test::shown(kMessage), "Disagree agreement");
        EXPECT_EQ(rejected.size(), 1);
    });
}

TEST(RoamingNotice, ShowsOncePagesBackAndForthAndChangesTheMode)
{
    test::setCloudSetting("NuboRoamingNoticeMethod", 1);
    test::Desktop desktop;
    test::onNextDialog([](QDialog *notice) {
        // Neither Escape nor close() may dismiss the notice. The clicks further down need it open,
        // so they fail if it went away.
        QTest::keyClick(notice, Qt::Key_Escape);
        EXPECT_FALSE(notice->close());
        KLiteHitTestEvent hitTest(notice->rect().center());
        QCoreApplication::sendEvent(notice, &hitTest);
        // The centre of the notice counts as its title bar.
        EXPECT_EQ(hitTest.result, KLiteHitTestEvent::Caption);

        click(notice, "More");
        EXPECT_THAT(test::layoutFaults(notice), IsEmpty());
        test::screenshotSkins(notice, "roaming-notice-detail");
        click(notice, "Return");
        // test::control finds visible buttons only, so this shows that the first page is back and
        // not merely that a button was clicked.
        EXPECT_FALSE(test::control<QAbstractButton>(notice, "Return"));
        EXPECT_THAT(test::layoutFaults(notice), IsEmpty());
        test::screenshotSkins(notice, "roaming-notice");
        click(notice, "OK");
    });
    offerAccountNotices(&desktop.proxy());
    EXPECT_TRUE(addin().showAutoRoamingModeNotice(desktop.window()));

    ASSERT_TRUE(test::waitUntil([] { return userSetting("autoEnabledRoamingFlag").toInt() == 5; }));
    EXPECT_TRUE(desktop.proxy().isAutoRoamingMode());
    EXPECT_TRUE(userSetting("autoRoamingModeNoticed").toBool());
    // The number at the end is the notice method set for the test: 1 here, 2 in the test of the
    // second method.
    EXPECT_THAT(roamingReports(), ElementsAre("display,1", "data_storage,1", "i_know,1"));
    EXPECT_FALSE(addin().showAutoRoamingModeNotice(desktop.window()));
    EXPECT_EQ(test::logged("missing "), 0) << test::logText();
}

TEST(RoamingNotice, CancelTurnsRoamingOff)
{
    test::setCloudSetting("NuboRoamingNoticeMethod", 1);
    test::Desktop desktop(test::Desktop::Company);
    test::clickOnNextDialog("Cancel");
    addin().showAutoRoamingModeNotice(desktop.window());
    // With method 1, Cancel is a refusal and sets the mode to manual. With method 2 the same
    // button leaves roaming on.
    EXPECT_TRUE(test::waitUntil([&] { return desktop.proxy().currentUser().roamingMode == "manual"; }));
}

TEST(RoamingNotice, TheSecondMethodWaitsForALocalDocumentAndTakesCancelForYes)
{
    test::setCloudSetting("NuboRoamingNoticeMethod", 2);
    test::Desktop desktop;
    desktop.openFetched(desktop.addFile());
    // The call returns true although nothing is shown yet: the open document came from the cloud,
    // so the notice waits and no report is sent. Opening Notes.docx from the disk brings it up.
    EXPECT_TRUE(addin().showAutoRoamingModeNotice(desktop.window()));
    test::settle();
    EXPECT_THAT(roamingReports(), IsEmpty());

    const QSignalSpy tabs(desktop.window()->tabBar(), &KZephTabBar::tabAddFinished);
    test::clickOnNextDialog("Cancel");
    desktop.window()->notifyOpenFiles({test::writeFile(test::homePath("Notes.docx"), "Notes")});
    EXPECT_TRUE(test::waitUntil([&] { return desktop.proxy().isAutoRoamingMode(); }));
    EXPECT_THAT(roamingReports(), ElementsAre("display,2", "i_reject,2"));
    EXPECT_EQ(tabs.size(), 2);
}

TEST(RoamingNotice, LosingItsWindowCountsAsClosed)
{
    test::setCloudSetting("NuboRoamingNoticeMethod", 1);
    test::Desktop desktop;
    const QPointer parent(new QWidget);
    // Deletes the parent from inside the open notice. This must end like Cancel, with manual mode,
    // and still mark the notice as seen.
    test::onNextDialog([&](QDialog *) { delete parent; });
    addin().showAutoRoamingModeNotice(parent);
    ASSERT_TRUE(test::waitUntil([&] { return !parent; }));
    EXPECT_TRUE(test::waitUntil([&] { return desktop.proxy().currentUser().roamingMode == "manual"; }));
    EXPECT_TRUE(userSetting("autoRoamingModeNoticed").toBool());
}
