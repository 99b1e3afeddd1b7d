// The modal server with the real sync process as its peer.

#include "e2e/fixture/desktop.h"
#include "hostwindow.h"

#include <QElapsedTimer>
#include <QJsonDocument>

namespace {

constexpr char kPicker[] = "Choose a cloud folder";
constexpr char kApproval[] = "Request download";

// Pairs a desktop, through which the sync process is called and its windows are operated, with a
// host window in the test's own process.
class ModalPeer : public testing::Test
{
protected:
    void show(const QString &method, test::Values arguments = {})
    {
        // The count is taken before the call, so a second dialog in the same test waits for its
        // own announcement and not for the first one's.
        const int announced = test::logged("CONN_INIT");
        arguments.insert("modalConnectName", window.block());
        ASSERT_TRUE(desktop.call(method, arguments).succeeded());
        ASSERT_TRUE(test::waitUntil([&] { return test::logged("CONN_INIT") > announced; }));
    }

    QJsonObject onlyAnswer()
    {
        EXPECT_TRUE(window.waitUntilFree());
        desktop.roundTrip();
        // Exactly one answer is expected, so a test that shows two dialogs clears the list between
        // them. Text that is not a JSON object comes back as an empty object.
        EXPECT_EQ(window.answers.size(), 1);
        return QJsonDocument::fromJson(window.answers.value(0).toUtf8()).object();
    }

    test::Desktop desktop{test::Desktop::NoAddin};
    HostWindow window;
};

} // namespace

TEST_F(ModalPeer, HeartbeatsKeepTheWindowBlockedUntilThePickedFolderArrives)
{
    // The folder's & and = are also the separators of the modal messages, so the path must come
    // through them intact.
    desktop.addFile("Plan.docx", "Plan", {{"groupId", "300"}, {"folder", "R&D/a=b"}});
    show("showLocationSelectDlg");
    desktop.screenshotWindow(kPicker, "sync-folder-picker");

    // Real time, since the other process's clock cannot be moved.
    QElapsedTimer blocked;
    blocked.start();
    ASSERT_TRUE(test::waitUntil([&] { return !window.blocker() || blocked.hasExpired(6500); }));
    // The wait above ends in either case, by release or after 6.5 seconds; this tells which it
    // was.
    ASSERT_TRUE(window.blocker());

    desktop.operateWindow(kPicker, "Choose", {{"folder", "Design team / R&D / a=b"}});
    const QJsonObject location = onlyAnswer();
    EXPECT_EQ(location["targetGroupId"].toString(), "300");
    // toULongLong gives 0 for text that is no number, so this also refuses an empty or malformed
    // id.
    EXPECT_NE(location["targetParentId"].toString().toULongLong(), 0U);
    EXPECT_EQ(location["rootPath"].toString(), "Design team");
    EXPECT_EQ(location["restPath"].toString(), "R&D\\a=b");
}

TEST_F(ModalPeer, ADownloadRequestIsStoredOnlyWhenItIsSent)
{
    const cloud::File file = desktop.addFile("Plan.docx", "Plan", {{"groupId", "300"}, {"ownerId", "2001"}});
    show("showDownloadApproval", {{"fileId", file.id}});
    desktop.screenshotWindow(kApproval, "sync-download-approval");
    desktop.operateWindow(kApproval, "Cancel");
    // Cancelling still sends one answer, but with nothing in it.
    EXPECT_TRUE(onlyAnswer().isEmpty());
    EXPECT_FALSE(desktop.cloud().file(file.id)->attributes.contains("downloadRequests"));

    window.answers.clear();
    show("showDownloadApproval", {{"fileId", file.id}});
    desktop.operateWindow(kApproval, "Send request", {{"reason", "For the train"}});
    EXPECT_EQ(onlyAnswer()["text"].toString(), "Your request was sent to Tomas Okafor");
    EXPECT_EQ((*desktop.cloud().file(file.id))["downloadRequests"]["1001"].toString(), "For the train");
}

TEST_F(ModalPeer, EscapeOnTheBlockerClosesTheDialog)
{
    show("showLocationSelectDlg");
    // Without this the later wait for an empty list would succeed even if the dialog had never
    // appeared.
    ASSERT_FALSE(desktop.windowTexts(kPicker).isEmpty());

    // The key goes to the widget in this process, and the dialog that has to close belongs to the
    // other one.
    QTest::keyPress(window.blocker(), Qt::Key_Escape);
    EXPECT_TRUE(window.waitUntilFree());
    EXPECT_TRUE(test::waitUntil([&] { return desktop.windowTexts(kPicker).isEmpty(); }));
    EXPECT_TRUE(window.answers.isEmpty());
}

TEST_F(ModalPeer, KillingThePeerFreesTheWindow)
{
    show("showLocationSelectDlg");
    desktop.killSyncProcess();
    EXPECT_TRUE(window.waitUntilFree());
    EXPECT_TRUE(window.answers.isEmpty());
}
