// Co-editing with the built add-in, the real sync process and the real kit.

#include "documentwindow.h"

#include "e2e/fixture/desktop.h"
#include "runtime/zullite.h"
#include "shell/subpages.h"
#include "shell/webpage.h"
#include "support/config.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Opens cloud files on a test desktop, asks for their co-editing state and collects the answers.
// The desktop is declared before the window and the answers, so it is destroyed after them. The
// document pointer turns null when its sub page is closed, which the joining tests use as proof.
class CoEditing : public testing::Test
{
protected:
    CoEditing()
    {
        // A busy machine must not make a query expire.
        test::setPluginSetting("officespace/cooperation/DocCooperativeRequestExpiredInterval", 60000);
        for (const char *key : {"SACooperationRequestTimeLocalFileOpen", "SACooperationReadDbTime"})
            test::setCloudSetting(QString("ShareAndCooperation/") + key, 60000);
    }

    // Only starts the check; the answer arrives later. Tests that must act in between call this
    // instead of check().
    void startCheck(const cloud::File &file)
    {
        document = desktop.window()->centralArea()->addDocument(cloudRequest(file.id, file.name()));
        EXPECT_TRUE(desktop.proxy().checkDocCooperativeStatus(&window, document->page(), document->documentID(),
                                                              file.id, file.name(), "", 0, true, true, true, false));
    }

    QStringList check(const cloud::File &file)
    {
        // Counted before the check starts, so a second check in the same test waits for its own
        // answer and not for the earlier one.
        const int before = answers.count();
        startCheck(file);
        EXPECT_TRUE(test::waitUntil([&] { return answers.count() > before; }));
        return answers.flags();
    }

    cloud::File editedBy(const QString &name, const QJsonArray &editors)
    {
        return desktop.addFile(name, "text", {{"coEditors", editors}});
    }

    // Null while no online page is open, which makes it usable as a wait condition.
    KZephWebPage *onlinePage() const
    {
        return qobject_cast<KZephWebPage *>(desktop.window()->centralArea()->pageByType(KZephPage::DocsPreview));
    }

    // The user ID is the account these tests run under, so this is the same person on another
    // device.
    const QJsonObject laptop{{"userId", "1001"}, {"deviceId", "laptop"}, {"deviceName", "Ada's laptop"}};
    test::Desktop desktop;
    DocumentWindow window;
    CheckAnswers answers;
    QPointer<KZephTyxSubPage> document;
};

TEST_F(CoEditing, TheNoticeShowsTheOtherDeviceAndItsUser)
{
    EXPECT_TRUE(check(editedBy("Plan.docx", {laptop})).contains("notice"));
    EXPECT_THAT(window.buttons(), ElementsAre("open read only", "edit on this computer"));
    // The portrait is fetched after the notice is up, so the test waits for the file and then a
    // round trip before looking at the window.
    const QString portrait = cloud::LocalCache::appFolder() + "/avatars/1001.png";
    ASSERT_TRUE(test::waitUntil([&] { return QFile::exists(portrait); }));
    desktop.roundTrip();

    // RGB32 takes four bytes per pixel without padding at the end of a row, which lets the picture
    // be scanned as one run of width x height values.
    const QImage shown = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const auto *pixels = reinterpret_cast<const QRgb *>(shown.constBits());
    // More than 20 pixels in the portrait's corner colour are taken as proof that it was painted.
    EXPECT_GT(std::count(pixels, pixels + shown.width() * shown.height(), QImage(portrait).pixel(0, 0)), 20);
    test::screenshotSkins(&window, "cooperation-notice-window");
}

TEST_F(CoEditing, JoiningOpensTheOnlinePage)
{
    // The second editor is another user in a web client. With the laptop alone the notice offers
    // no joining.
    const cloud::File file = editedBy("Plan.docx", {laptop, QJsonObject{{"userId", "2001"}, {"clientType", "web"}}});
    check(file);
    window.click("join cooperation");
    test::settle();
    ASSERT_TRUE(onlinePage());
    EXPECT_EQ(onlinePage()->url(), "https://docs.knubo.example/p/" + file.id + "?pcEnter=joinpop");
    EXPECT_FALSE(document);
}

TEST_F(CoEditing, JoiningLeavesAnotherDocumentOnShowAlone)
{
    const cloud::File file = editedBy("Plan.docx", {laptop, QJsonObject{{"userId", "2001"}, {"clientType", "web"}}});
    const cloud::File notes = desktop.addFile("Notes.docx", "text");
    check(file);
    const QPointer other = desktop.window()->centralArea()->addDocument(cloudRequest(notes.id, notes.name()));
    // Makes sure of the premise: the other document is now in front. Joining must close the
    // document that was checked, not the one that happens to be current.
    ASSERT_EQ(document->page()->subPages()->currentSubPage(), other);

    window.click("join cooperation");
    test::settle();
    ASSERT_TRUE(onlinePage());
    EXPECT_EQ(onlinePage()->url(), "https://docs.knubo.example/p/" + file.id + "?pcEnter=joinpop");
    EXPECT_FALSE(document);
    EXPECT_TRUE(other);
}

TEST_F(CoEditing, ChecksAreJoinedOnBothRoadsAndThroughASubscription)
{
    const cloud::File file =
        desktop.addFile("Plan.docx", "text", {{"coEditors", QJsonArray{laptop}}, {"finalFile", true}});
    // Two service settings times two reply states make four checks. With kStateMethodNotFound the
    // query is refused and the answer has to come another way, yet the flags must be the same in
    // the same order.
    for (const bool service : {false, true}) {
        test::setCapability(zullite::CollaborationService, service);
        for (const int state : {messages::kStateOk, messages::kStateMethodNotFound}) {
            desktop.fail("queryDocCooperativeStatus", state);
            EXPECT_THAT(check(file), ElementsAre("notice", "locked", "final")) << service << state;
        }
    }
    EXPECT_EQ(answers.count(), 4);
    // Two of the four checks went through a subscription.
    EXPECT_EQ(test::logged("onSubscribeDocCooperativeStatus, fileId:" + file.id + ", size:1"), 2);
}

TEST_F(CoEditing, AKilledSyncProcessStillGivesAnAnswer)
{
    // The delay keeps the reply from arriving before the process is killed.
    desktop.delay("queryDocCooperativeStatus", 100s);
    startCheck(editedBy("Plan.docx", {laptop}));
    desktop.killSyncProcess();
    ASSERT_TRUE(test::waitUntil([&] { return answers.count() == 1; }));
    // An answer without flags: the caller is released, and no notice is shown.
    EXPECT_THAT(answers.flags(), IsEmpty());
}

TEST_F(CoEditing, ACoEditedFileInASyncFolderOpensOnlineAndThenFromItsRow)
{
    const cloud::File file = desktop.addFile("Plan.docx", "text", {{"collaboration", "open"}});
    const QString path = test::writeFile(test::homePath("Größe/Plan.docx"), "text");
    // The link ties the local path to its cloud file; together with the sync folder below it lets
    // a plain local path be recognised as co-edited. The folder name is deliberately not ASCII.
    ASSERT_TRUE(desktop.cache().link(path, file));
    desktop.describe("accounts/1001/localSyncFolders", QJsonArray{test::homePath("Größe")});

    for (int open = 0; open < 2; ++open) {
        desktop.window()->notifyOpenFiles({path});
        ASSERT_TRUE(test::waitUntil([&] { return onlinePage(); })) << test::logText();
        EXPECT_EQ(onlinePage()->property("File_ID"), file.id);
        EXPECT_FALSE(desktop.window()->centralArea()->pageByType(KZephPage::Writer));
        // Must be closed before the next round, or the wait there would be satisfied by the old
        // page.
        onlinePage()->close();
        desktop.roundTrip();
    }
    EXPECT_EQ(test::logged("jsonString:"), 1); // the kit was asked only the first time
}

TEST_F(CoEditing, OtherFilesOpenLocallyOnce)
{
    for (const QString &path :
         {test::writeFile(test::homePath("Notes.docx"), "text"), desktop.fetch(desktop.addFile())}) {
        // Clears the log so that the count below belongs to this path alone.
        test::clearRecords();
        KZephOpenRequest request;
        request.filePath = path;
        document = desktop.window()->centralArea()->openDocument(request);
        QSignalSpy opened(document, &KZephTyxSubPage::openFilesFinished);
        ASSERT_TRUE(test::waitUntil([&] { return !opened.isEmpty(); }));
        // Gives a second opening time to show up before the signals are counted.
        desktop.roundTrip();
        EXPECT_EQ(opened.size(), 1);
        EXPECT_EQ(test::logged("_emitOpenlFile"), 1);
    }
}

} // namespace
