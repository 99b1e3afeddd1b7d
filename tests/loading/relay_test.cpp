// The relay, with the test in the place of the other device.

#include "loading/loadingfixture.h"
#include "loading/relaynotice.h"
#include "shell/accountsdk.h"
#include "shell/workareamanagerproxy.h"
#include "support/config.h"
#include "support/modal.h"
#include "widgets/jsonhelper.h"
#include "widgets/litecontentdlg.h"

#include <QSignalSpy>

using test::Loading;
using test::relayed;
using test::tell;

namespace {

TEST(RelayNotice, MembersMustHaveTheirTypes)
{
    loading::RelayNotice notice;
    // The device id is a number where a string is expected, and this alone rejects the whole
    // notice. In the status below, a file type of the wrong kind or a missing status does the
    // same.
    EXPECT_FALSE(
        parseRelayData(notice, {{"app_id", "a"}, {"user_id", "u"}, {"device_id", 1}, {"cmd", "c"}, {"data", ""}}));
    loading::RelayDocStatus status;
    EXPECT_FALSE(parseRelayDocStatus(status, {{"ftype", "1"}, {"status", 1}}));
    EXPECT_FALSE(parseRelayDocStatus(status, {{"ftype", 1}}));
    ASSERT_TRUE(parseRelayDocStatus(status, {{"ftype", 1},
                                             {"fid", 7},
                                             {"status", 1},
                                             {"tyxPos", QJsonObject{{"endGcp", 12.9}}},
                                             {"ygoPos", QJsonObject{{"row", 3}}}}));
    // Optional members are treated more gently: a numeric fid becomes empty, 12.9 is cut to 12,
    // and a cell position with a row but no other member is dropped as a whole, which leaves the
    // row at -1.
    EXPECT_EQ(status.file.fid, "");
    EXPECT_EQ(status.endGcp, 12);
    EXPECT_EQ(status.cellPos.row, -1);
    EXPECT_TRUE(loading::parseJsonObject("[1]", "tag").isEmpty());
    EXPECT_EQ(test::logged("empty or invalid json content: tag"), 1);
}

TEST(Relay, GoesOnInTheBackgroundAndMatchesOnlyItsUuid)
{
    Loading loading;
    KZephTyxSubPage *plan = loading.open(relayed("plan"));
    EXPECT_TRUE(loading.view().shows("geting file status..."));
    EXPECT_TRUE(NuboDlgAddin::instance().isLabelRelaying(plan->page()));
    loading.open("Notes.docx", "502");
    // The relay itself goes on, but it is no longer reported for a page that is not in front.
    EXPECT_FALSE(NuboDlgAddin::instance().isLabelRelaying(plan->page()));

    // An empty uuid is not a wildcard: it finds no document, just like a foreign one, and both are
    // logged.
    tell("", "upload_file_success");
    tell("other", "upload_file_success");
    EXPECT_EQ(test::logged("noFind uuid"), 2);
    // The upper-case uuid still finds "plan", so the comparison ignores case. Status 1 asks the
    // other device to close its file, and the download waits until that device confirms it.
    tell("PLAN", "push_file_status", {{"status", 1}});
    EXPECT_EQ(loading.proxy().last("sendToDevice").arguments["cmd"], "close_file");
    tell("plan", "close_file_respond", {{"result", 1}});
    EXPECT_EQ(loading.starts("501"), 1);
    EXPECT_EQ(loading.starts("502"), 1);
    EXPECT_TRUE(loading.view().shows("Notes.docx"));
    EXPECT_EQ(test::lastEvent("heels_label_ralaysuccess")["docstate"], "saved");
}

TEST(Relay, ItsTimeOutGivesUpItsOwnDocument)
{
    Loading loading;
    const QPointer plan(loading.open(relayed("plan")));
    const QPointer notes(loading.open("Notes.docx", "502"));
    // The handler must be set before time moves on, because the dialog opens while the clock
    // advances and would otherwise block the test.
    test::onNextDialog([](QDialog *dialog) {
        test::screenshotSkins(dialog, "loading-relay-failed");
        // Success that arrives while the dialog is open no longer counts, which is why no download
        // of 501 is started.
        tell("plan", "upload_file_success"); // too late
        dialog->reject();
    });
    test::advance(11s);
    // The pointers tell which documents are gone: the one that timed out is closed, and the other,
    // although in front, stays.
    EXPECT_FALSE(plan);
    EXPECT_TRUE(notes);
    EXPECT_EQ(loading.starts("501"), 0);
    EXPECT_EQ(test::lastEvent("manurelay_singledocs")["reason"], "6");
}

TEST(Relay, ALocalDocumentIsUploadedAndThenRetriedLikeAnyOther)
{
    Loading loading;
    // With an empty file id there is nothing in the cloud to download yet, so the other device is
    // asked to upload first. The id arrives with its success message.
    const QPointer plan(loading.open(relayed("plan", "")));
    test::onNextDialog([](QDialog *dialog) {
        test::screenshotSkins(dialog, "loading-relay-upload");
        auto *reminder = qobject_cast<KLiteContentDlg *>(dialog);
        reminder->onLeftButtonClicked();
    });
    tell("plan", "push_file_status", {{"ftype", 1}, {"status", 6}});
    EXPECT_EQ(loading.proxy().last("sendToDevice").arguments["cmd"], "relay_file");

    tell("plan", "upload_file_begin", {{"ftype", 1}});
    tell("plan", "upload_file_update", {{"fname", "plan.docx"}, {"progress", 60}});
    EXPECT_TRUE(loading.view().shows("file is upload...") && loading.view().offers("Cancel"));
    test::screenshotSkins(loading.window(), "loading-relay");
    tell("plan", "upload_file_success", {{"ftype", 1}, {"fid", "777"}});
    EXPECT_EQ(plan->getClouldFileInfo()["fileId"], "777");

    // From here on the document counts as an ordinary download. Its retry starts 777 again and
    // does not fall back to the relay or close the tab.
    loading.refuse("777", {{"error_code", "6"}});
    loading.view().click("Retry");
    test::settle();
    EXPECT_TRUE(plan);
    EXPECT_EQ(loading.starts("777"), 2);
}

TEST(Relay, AfterASignOutDuringTheUploadRetryDoesNotCloseTheTab)
{
    Loading loading;
    loading.open("Notes.docx", "502");
    const QPointer plan(loading.open(relayed("plan")));
    // The sign-out cuts the relay off in the middle of the upload. After the new sign-in, Retry
    // downloads 501 directly and leaves the tab in place.
    tell("plan", "upload_file_begin", {{"ftype", 1}});
    loading.proxy().signOut();
    test::settle();
    loading.proxy().signIn(test::sampleUser());
    test::settle();
    loading.view().click("Retry");
    test::settle();
    EXPECT_TRUE(plan);
    EXPECT_EQ(loading.starts("501"), 1);
}

TEST(Relay, ItsPageMayGoWhileAReminderIsOpen)
{
    Loading loading;
    QPointer plan(loading.open(relayed("plan")));
    tell("plan", "push_file_status", {{"status", 2}});
    plan->close();
    test::settle();
    // The closed document was the only one, so the loading window goes with it, even though a
    // reminder was open.
    EXPECT_FALSE(loading.loadingWindow());

    plan = loading.open(relayed("plan", ""));
    // Closes the page from inside the dialog's own event loop. When that loop returns its page no
    // longer exists, and the dialog must not stay open without it either.
    test::onNextDialog([&](QDialog *) { plan->close(); });
    tell("plan", "push_file_status", {{"ftype", 1}, {"status", 6}});
    EXPECT_FALSE(loading.loadingWindow());
    EXPECT_FALSE(QApplication::activeModalWidget());
}

TEST(Relay, TheSyncProcessShowsTheLimitWhereItCan)
{
    Loading loading;
    // The feature has to be known before the failure arrives, since it decides between the bubble
    // of the sync process and a dialog of our own.
    loading.proxy().answerList("getNuboFeatureSupports", {"labelsync_uploadlimitbubble"});
    loading.proxy().release("getNuboFeatureSupports");
    const QPointer plan(loading.open(relayed("plan")));
    tell("plan", "upload_file_fail", {{"fname", "a.docx"}, {"error", "exceed_limit"}, {"fsize", 3e9}});

    const test::Request bubble = loading.proxy().last("showNuboBubble");
    const QJsonObject params = JsonHelper::convertStringToQJson(bubble.arguments["params"]);
    EXPECT_EQ(bubble.arguments["type"], "filesizelimit_disk");
    // 3e9 comes as a JSON number and has to be passed on digit by digit, not as "3e+09"; it is
    // also too large for a signed 32-bit int.
    EXPECT_EQ(params["FileSize"].toString(), "3000000000");
    EXPECT_EQ(params["UploadLimitType"].toString(), "FreeUserFileSizeLimit");
    EXPECT_FALSE(plan);
}

TEST(Relay, EachRefusedUploadHasItsDialogAndGivesThePageUp)
{
    struct Case
    {
        const char *error;
        const char *button;
        const char *code;
        const char *reason;
    };
    Loading loading;
    // The error text serves as the uuid of its document as well, so each round speaks to its own
    // page. Upper case is understood too, and an unknown error such as "lost" ends as a general
    // upload failure.
    for (const Case &c : {Case{"exceed_limit", "upgrade vip", "10mb", "3"},
                          {"exceed_vip_limit", "ok", "2gb", "4"},
                          {"EXCEED_SPACE", "manager cloud space", "oversize", "2"},
                          {"lost", "cancel", "upload_fail", "1"}}) {
        const QPointer document(loading.open(relayed(c.error)));
        test::clickOnNextDialog(c.button);
        tell(c.error, "upload_file_fail", {{"fname", "a.docx"}, {"error", c.error}});
        EXPECT_FALSE(document) << c.error;
        EXPECT_EQ(test::lastEvent("heels_label_failed")["code"], c.code);
        EXPECT_EQ(test::lastEvent("manurelay_singledocs")["reason"], c.reason);
    }
    EXPECT_EQ(test::lastEvent("workspace_ralaydoc_over10mbclick")["button"], "upgrade");
    EXPECT_EQ(test::launches().size(), 1); // the page that manages the space
}

TEST(Relay, AnUpgradeThroughTheAccountIsConfirmedOnceTheMembershipChanges)
{
    // The settings are made before the fixture is built, so they already hold when its objects are
    // created.
    test::setCloudSetting("usercenter/isSupportAccountSdkUpdateVip_v2", true);
    test::setCommonSetting("account/features/zephloadingpanel", true);
    Loading loading;
    kacctoutsdk::KAccountSdkProxy &sdk = loading.accountSdk();
    QSignalSpy asked(&sdk, &kacctoutsdk::KAccountSdkProxy::upgradeRequested);
    QSignalSpy confirmed(&sdk, &kacctoutsdk::KAccountSdkProxy::upgradeConfirmed);

    loading.open("Notes.docx", "502"); // keeps the window when the relayed document gives up
    loading.open(relayed("exceed_limit"));
    test::clickOnNextDialog("upgrade vip");
    tell("exceed_limit", "upload_file_fail", {{"fname", "a.docx"}, {"error", "exceed_limit"}});
    ASSERT_EQ(asked.size(), 1);
    const QVariantMap request = asked[0][0].toMap();
    EXPECT_EQ(request["src"], "oversize_label_sync");
    // The request carries an id of its own, which is kept beyond the end of the relayed page and
    // returned with the confirmation.
    EXPECT_FALSE(request["confirmId"].toString().isEmpty());
    EXPECT_TRUE(confirmed.isEmpty());
    ASSERT_TRUE(loading.loadingWindow());

    // The change is announced twice, but the request is used up by the first one, so a single
    // confirmation follows.
    for (int change = 0; change < 2; ++change)
        emit sdk.privilegeInfoChanged();
    EXPECT_EQ(confirmed.size(), 1);
    // value() returns an empty default where at() would fail, so a missing confirmation ends in a
    // failed check and not in a crash.
    EXPECT_EQ(confirmed.value(0).value(0), request["confirmId"]);
}

} // namespace
