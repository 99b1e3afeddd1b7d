// The classic pane in the whole product: tabs are pointed at, the add-in is loaded, and the sync process is real.

#include "e2e/fixture/desktop.h"
#include "runtime/settings.h"
#include "shell/addin.h"
#include "shell/startpage.h"
#include "shell/tabmenu.h"
#include "support/config.h"
#include "support/dralvex.h"
#include "support/modal.h"
#include "support/outside.h"
#include "support/paintrecord.h"
#include "support/paneview.h"

#include <QFileDialog>
#include <QLineEdit>

using namespace test;

namespace {

class ClassicPaneStory : public testing::Test, public PaneView
{
protected:
    ClassicPaneStory()
    {
        // The members exist before this body runs, so the desktop starts without the add-in. That
        // leaves room to choose the classic pane first and load the add-in afterwards.
        setConfigItem("29716", {{"useNewDetalPane", false}});
        desktop.loadAddin();
        desktop.roundTrip();
    }

    // The event can live on the stack, because sendEvent delivers it before returning and does not
    // take ownership.
    static void send(const KZephSubPage *document, QEvent::Type type)
    {
        QEvent event(type);
        QCoreApplication::sendEvent(document->getTab(), &event);
    }

    // Hides a pane left over from an earlier document first, or the wait for visibility would
    // succeed at once on the old one. A failed ASSERT_TRUE leaves only this helper, and the
    // calling test goes on.
    void hover(const KZephSubPage *document)
    {
        if (isVisible())
            widget()->hide();
        desktop.window()->activateWindow();
        send(document, QEvent::Enter);
        ASSERT_TRUE(waitUntil(isVisible));
        desktop.roundTrip();
    }

    // Polls, for texts that depend on answers from the sync process and may come after the pane is
    // shown.
    static bool comesToMention(const QString &part)
    {
        return waitUntil([&] { return mentions(part); });
    }

    /// Saves a cloud document into a full space, and shows its pane once it says so.
    KZephTyxSubPage *fillTheSpace()
    {
        removeModule("LimitUploadTipWithVesker");
        KZephTyxSubPage *plan = desktop.openFetched(desktop.addFile());
        // Set only once the document is in the cloud and fetched. The 100 bytes written next then
        // no longer fit into a total of 10.
        desktop.describe("accounts/1001/totalSpace", 10);
        writeFile(plan->getDocPath(), QByteArray(100, 'y'));
        desktop.call("fileSaved", {{"filePath", plan->getDocPath()}});
        hover(plan);
        EXPECT_TRUE(comesToMention("cloud space is full"));
        return plan;
    }

    // Must be called before the click that opens the dialog, since it only registers the answer.
    // The path is captured by value because the callback runs after this function has returned.
    static void saveNextDialogAs(const QString &path)
    {
        onNextDialog([path](QDialog *dialog) {
            dialog->findChild<QLineEdit *>("fileNameEdit")->setText(path);
            dialog->accept();
        });
    }

    // Looks the file up by id, so it also finds the file after a rename.
    QString cloudName(const cloud::File &file) const { return desktop.cloud().file(file.id)->name(); }
    int currentPageType() const { return desktop.window()->centralArea()->currentPage()->widgetType(); }

    KZephTyxSubPage *openDocument(const KZephOpenRequest &request) const
    {
        KZephTyxSubPage *document = desktop.window()->centralArea()->addDocument(request);
        EXPECT_TRUE(document->load());
        return document;
    }

    Desktop desktop{Desktop::NoAddin | Desktop::SampleSettings};
    NuboDlgAddin &addin = NuboDlgAddin::instance();
};

TEST_F(ClassicPaneStory, HoverFollowsAnUploadAndForgetsItForTheNextTab)
{
    const cloud::File file = desktop.addFile("Plan.docx", QByteArray(5000, 'x'), {{"folder", "Projects"}});
    KZephTyxSubPage *plan = desktop.openFetched(file);
    EXPECT_FALSE(addin.labelPanelNotify({{"type", "rename"}})) << "there is no pane yet";
    hover(plan);
    EXPECT_TRUE(addin.isLabelPanelVisible() && addin.labelPanelSupportsRename());
    EXPECT_EQ(addin.labelPanelTab(), plan->getTab());
    // 5000 bytes are a little under 4.9 KB and round up to 5 KB.
    EXPECT_TRUE(shows("Plan.docx") && mentions("Projects") && shows("5 KB") && mentions(":"));
    screenshot("cloud");

    // Holds the upload at 40 percent, so that the progress text and the refusal to rename can be
    // checked without a race. Setting the value to null further down lets the upload finish.
    desktop.describe("upload/stallAt", 40);
    writeFile(plan->getDocPath(), QByteArray(9000, 'y'));
    desktop.call("fileSaved", {{"filePath", plan->getDocPath()}});
    ASSERT_TRUE(comesToMention("Uploading...40%"));
    EXPECT_FALSE(addin.labelPanelSupportsRename());
    screenshot("uploading");
    desktop.describe("upload/stallAt", QJsonValue::Null);
    ASSERT_TRUE(comesToMention("9 KB"));

    QTest::mouseClick(desktop.window(), Qt::LeftButton, {}, desktop.window()->rect().bottomRight());
    EXPECT_TRUE(waitUntil([] { return !isVisible(); }));

    // The next tab has other facts and other rows. Anything about Plan.docx still shown would be
    // left over from the pane's earlier content.
    KZephOpenRequest local;
    local.filePath = writeFile(homePath("Notes.docx"), "Notes");
    hover(openDocument(local));
    EXPECT_TRUE(shows("Notes.docx") && shows("1 KB") && shows("Upload now"));
    EXPECT_FALSE(mentions("Plan") || mentions("Projects"));
    screenshot("local");
}

TEST_F(ClassicPaneStory, DrawsEachPictureAtTheScreensPixelRatio)
{
    KZephTyxSubPage *plan = desktop.openFetched(desktop.addFile("Plan.docx", "Garden plan"));
    KZephOpenRequest local;
    local.filePath = writeFile(homePath("Documents/Notes.docx"), "Notes");
    KZephTyxSubPage *notes = openDocument(local);
    for (KZephTyxSubPage *document : {plan, notes}) {
        hover(document);
        // Without this check, a pane that drew no pictures at all would pass the next line.
        EXPECT_FALSE(pictureDraws(widget()).isEmpty());
        EXPECT_THAT(stretchedPictures(widget()), testing::IsEmpty()) << qPrintable(texts().join(" | "));
    }
}

TEST_F(ClassicPaneStory, RenameFromTheTabMenuChangesEveryCopyOrNone)
{
    const cloud::File file = desktop.addFile();
    KZephTyxSubPage *plan = desktop.openFetched(file);
    // Taken before the rename. Only the file name changes, so the folder stays valid for both
    // parts of the test.
    const QDir folder = QFileInfo(plan->getDocPath()).dir();
    KZephTabMenu menu(plan->getTab());
    // Relies on the rename entry being the first action of the tab menu.
    QAction *renameEntry = menu.actions().first();
    ASSERT_TRUE(renameEntry->isEnabled());
    renameEntry->trigger();
    ASSERT_TRUE(waitUntil(editor));
    enterName("Budget");
    ASSERT_TRUE(comesToMention("Budget.docx"));
    EXPECT_EQ(cloudName(file), "Budget.docx");
    EXPECT_EQ(folder.entryList({"*.docx"}), QStringList{"Budget.docx"});
    EXPECT_EQ(plan->getTab()->text(), "Budget.docx");
    // The click source tells a rename started from the tab menu from one started in the pane.
    EXPECT_EQ(lastEvent("filetagattribute_rename_click")["click_src"], "tag-right");

    // Occupies the target name on disk. The rename must then fail as a whole: the cloud file ends
    // up as Budget.docx, and the content of the occupying file is untouched.
    writeFile(folder.filePath("Taken.docx"), "other");
    rename("Budget.docx", "Taken");
    ASSERT_TRUE(comesToMention("retry"));
    EXPECT_TRUE(waitUntil([&] { return cloudName(file) == "Budget.docx"; }));
    EXPECT_EQ(readFile(folder.filePath("Taken.docx")), "other");
    screenshot("rename-failed");
}

TEST_F(ClassicPaneStory, PaneMovesToAnotherWindowButNotDuringARenameAndGoesWithTheAddin)
{
    hover(desktop.openFetched(desktop.addFile()));
    click("Plan.docx");
    ASSERT_TRUE(editor());

    auto *second = new KZephMainWindow;
    second->show();
    second->activateWindow();
    // The application must count the second window as current before a tip is asked for there.
    ASSERT_TRUE(waitUntil([&] { return KZephApplication::instance()->currentMainWindow() == second; }));
    KZephOpenRequest local;
    local.filePath = writeFile(homePath("Notes.docx"), "Notes");
    KZephTyxSubPage *notes = second->centralArea()->addDocument(local);
    ASSERT_TRUE(notes->load());
    // The name editor is still open, so this request must leave the pane in the first window.
    notes->getTab()->showTip({}, false, false);
    EXPECT_EQ(widget()->parentWidget(), desktop.window());

    // Asks again on every poll, because a request made while the editor is open is dropped and not
    // kept for later. Once the editor has lost its focus, the next request moves the pane.
    ASSERT_TRUE(waitUntil([&] {
        notes->getTab()->showTip({}, false, false);
        return shows("Notes.docx");
    })) << "the editor ends with its focus";
    EXPECT_EQ(widget()->parentWidget(), second);

    addin.unload();
    // Unloading must destroy the pane as well, not just hide it.
    EXPECT_TRUE(waitUntil([] { return !widget(); }));
}

TEST_F(ClassicPaneStory, NewDocumentIsSavedAndUploaded)
{
    // The request carries a document type and no path, which gives a new, unsaved document.
    KZephOpenRequest request;
    request.widgetType = KZephPluginWidget::Writer;
    KZephTyxSubPage *draft = openDocument(request);
    hover(draft);
    EXPECT_TRUE(shows("Not saved"));
    screenshot("unsaved");
    saveNextDialogAs(homePath("Draft.docx"));
    click("Save now");

    // Saving changes the document's facts, so the pane is shown afresh to get the upload row.
    hover(draft);
    click("Upload now");
    hover(draft);
    // Waits for the uploaded state first, or the check that "Upload now" is gone could run too
    // early.
    ASSERT_TRUE(comesToMention("View all versions"));
    EXPECT_TRUE(shows("Draft.docx"));
    EXPECT_FALSE(shows("Upload now"));
}

TEST_F(ClassicPaneStory, StarLastsAndShareOpensItsPage)
{
    KZephTyxSubPage *plan = desktop.openFetched(desktop.addFile());
    KZephTyxSubPage *other = desktop.openFetched(desktop.addFile("Other.docx"));
    // False means only that no filled star is there; the star may be hollow or missing.
    const auto starred = [] { return find("filledStar") != nullptr; };
    hover(plan);
    click("hollowStar");
    ASSERT_TRUE(waitUntil(starred));
    // Going to another document and back shows that the star belongs to the document and is not
    // just a state of the pane.
    hover(other);
    EXPECT_FALSE(starred());
    hover(plan);
    ASSERT_TRUE(waitUntil(starred));
    screenshot("starred");
    click("filledStar");
    EXPECT_TRUE(waitUntil(std::not_fn(starred)));

    click("Share");
    EXPECT_EQ(desktop.window()->tabBar()->currentTab()->text(), "Share");
}

TEST_F(ClassicPaneStory, AStarNobodyCanAskAboutShowsNeitherWay)
{
    KZephTyxSubPage *plan = desktop.openFetched(desktop.addFile("Plan.docx", "Plan", {{"starred", true}}));
    hover(plan);
    // The star has to arrive while the sync process still runs, so that what follows concerns a
    // star the cloud really holds.
    ASSERT_TRUE(waitUntil([] { return find("filledStar") != nullptr; }));
    desktop.proxy().stopNuboProcess();
    hover(plan);
    EXPECT_FALSE(find("hollowStar")) << "an unknown star is no empty one";
    desktop.startSyncProcess();
    hover(plan);
    EXPECT_TRUE(waitUntil([] { return find("filledStar") != nullptr; }));
}

// What one pane heard, and what Home lists, serve while the sync process cannot be asked.
TEST_F(ClassicPaneStory, AStarNobodyCanAskAboutIsAsLastHeard)
{
    // Names the star on show, so that a failure prints the state.
    const auto shown = [] { return find("filledStar") ? "filled" : find("hollowStar") ? "empty" : "neither"; };
    const cloud::File heard = desktop.addFile("Heard.docx", "a", {{"starred", true}});
    KZephTyxSubPage *heardOnce = desktop.openFetched(heard);
    // This one hover gives the pane its answer for Heard.docx. The other three documents are not
    // pointed at until the process has stopped.
    hover(heardOnce);
    ASSERT_TRUE(waitUntil([] { return find("filledStar") != nullptr; }));
    // All documents are opened here, while the process can still fetch them. Unlisted.docx is
    // starred in the cloud, but neither a pane nor Home has heard of it, so it must show neither
    // star.
    const struct
    {
        KZephTyxSubPage *document;
        std::string expected;
    } cases[] = {
        {heardOnce, "filled"},
        {desktop.openFetchedFromHome(desktop.addFile("Listed.docx", "b", {{"starred", true}})), "filled"},
        {desktop.openFetchedFromHome(desktop.addFile("Plain.docx", "c")), "empty"},
        {desktop.openFetched(desktop.addFile("Unlisted.docx", "d", {{"starred", true}})), "neither"},
    };
    desktop.proxy().stopNuboProcess();
    for (const auto &[document, expected] : cases) {
        SCOPED_TRACE(expected);
        hover(document);
        // Waits for the title too, since the star of the document before could otherwise be taken
        // for this one's.
        EXPECT_TRUE(waitUntil([&] { return mentions(document->windowTitle()) && shown() == expected; })) << shown();
    }
}

TEST_F(ClassicPaneStory, ManageStorageWithoutItsAddressLeadsToTheComponent)
{
    nxl::KCommonSettings().setValue("domains/personalact", QString());
    fillTheSpace();
    click("manage storage");
    ASSERT_TRUE(waitUntil([] { return !launches().isEmpty(); }));
    // The second launch argument is the link. Everything after its first question mark is Base64
    // text holding JSON, so it is decoded before the address is looked for.
    const QString link = launches().last().arguments.value(1);
    EXPECT_TRUE(
        QByteArray::fromBase64(link.section('?', 1).toLatin1()).contains(R"("url":"&component=writer_docLabel")"))
        << qPrintable(link);
}

TEST_F(ClassicPaneStory, FullSpaceOffersItsRemediesAndRepairRestartsTheProcess)
{
    KZephTyxSubPage *plan = fillTheSpace();
    screenshot("space-full");
    click("manage storage");
    ASSERT_TRUE(waitUntil([] { return !launches().isEmpty(); }));
    const QString link = launches().last().arguments.value(1);
    EXPECT_TRUE(QByteArray::fromBase64(link.section('?', 1).toLatin1())
                    .contains("/cloud-act/manage_space?source=docLabel&component=writer_docLabel"));
    hover(plan);
    click("upgrade and expand");
    EXPECT_EQ(currentPageType(), KZephPluginWidget::Browser);

    // With the process gone, pointing at the tab must bring up the repair offer in place of the
    // storage remedies.
    desktop.killSyncProcess();
    send(plan, QEvent::Enter);
    ASSERT_TRUE(comesToMention("Repair"));
    screenshot("repair");
    click("Repair");
    // The repair runs on after the click. The recorded event marks its end, and only then is the
    // process expected to be running.
    ASSERT_TRUE(waitUntil([] { return !events("stability_repair_period").isEmpty(); }));
    EXPECT_TRUE(desktop.proxy().checkNuboRunning());
    hover(plan);
    EXPECT_FALSE(shows("Repair"));
}

TEST_F(ClassicPaneStory, EarlierVersionIsSavedAndRestored)
{
    const cloud::File file = desktop.addFile("Plan.docx", "first");
    // The file now has two versions, and the request below opens the first of them.
    desktop.cloud().addVersion(file.id, "second", "Bo");
    KZephOpenRequest request;
    request.filePath = desktop.fetch(file, 1);
    KZephTyxSubPage *earlier = openDocument(request);
    hover(earlier);
    screenshot("history");
    click("Restore");
    desktop.operateWindow("Restore this version", "Restore");
    // Restoring adds a version and does not go back to the old number: versions 1 and 2 are
    // followed by 3.
    EXPECT_EQ(desktop.cloud().file(file.id)->version(), 3);

    saveNextDialogAs(homePath("Copy.docx"));
    click("Save as");
    // The saved copy must hold the content of the version on show, not the newer "second".
    EXPECT_EQ(readFile(homePath("Copy.docx")), "first");
}

TEST_F(ClassicPaneStory, VersionsInTheSecretFolderNeedItUnlocked)
{
    // The folder is open while the file is added and fetched, and is locked only afterwards, so
    // that the pane is what meets the lock.
    desktop.describe("groups/900/locked", false);
    KZephTyxSubPage *salaries = desktop.openFetched(desktop.addFile("Salaries.xlsx", "1", {{"groupId", "900"}}));
    desktop.describe("groups/900/locked", true);
    hover(salaries);
    screenshot("secret");
    click("View all versions");
    desktop.operateWindow("Unlock the secret folder", "Unlock");
    hover(salaries);
    // The same click that asked for the unlocking before must now lead to the list of versions.
    click("View all versions");
    desktop.operateWindow("History versions", "Close");
}

TEST_F(ClassicPaneStory, LinkAndNoticeLeadToTheFolder)
{
    // The folder name holds an ampersand, spaces and a percent sign followed by a digit. These
    // have a meaning in links and format strings, and must reach the start page unchanged.
    const cloud::File file = desktop.addFile("Plan.docx", "Plan", {{"folder", "R&D 50%2"}});
    const cloud::File other = desktop.addFile("Other.docx");
    const auto selects = [this](const QString &name) {
        return waitUntil([&] { return desktop.window()->startPage()->selectedName() == name; });
    };
    hover(desktop.openFetched(file));
    click("open location");
    EXPECT_TRUE(selects("Plan.docx"));
    EXPECT_EQ(currentPageType(), KZephPluginWidget::StartPage);

    // A notice without a file id has nothing to jump to and is refused.
    EXPECT_FALSE(addin.labelPanelNotify({{"type", "jumpToCurFileLocation"}}));
    EXPECT_TRUE(addin.labelPanelNotify({{"type", "jumpToCurFileLocation"}, {"fileId", other.id}}));
    // Plan.docx was selected before, so this shows that the notice moved the selection.
    EXPECT_TRUE(selects("Other.docx"));
}

} // namespace
