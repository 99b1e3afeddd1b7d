/*
 * Exercises the main window from the outside: opening, saving and closing documents, its tabs and
 * their menu, the Home list of cloud files, the placing of dialogs, and the skin. Opening a file
 * and listing the cloud finish in the event loop, so a case acts, calls test::settle() and then
 * looks; the listing cases instead run the queued calls of the proxy and of the page by hand, to
 * stop between the two. The scripted proxy supplies the cloud's answers. Home is mostly judged by
 * comparing its rows with those of a fresh KZephStartPage given the same entries, which has no
 * earlier rows to keep by mistake.
 */
#include "support/suite.h"

#include "e2e/scene.h"
#include "messages/synclink.h"
#include "runtime/settings.h"
#include "shell/documentview.h"
#include "shell/skin.h"
#include "shell/spacetransfinitedlg.h"
#include "shell/startpage.h"
#include "shell/subpages.h"
#include "shell/tabmenu.h"
#include "shell/webpage.h"
#include "support/looks.h"
#include "support/modal.h"
#include "support/openings.h"
#include "widgets/litebutton.h"
#include "widgets/litecontentdlg.h"
#include "widgets/theme.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeView>

#include <ctime>

using testing::ElementsAre;

namespace {

// A new fixture object, and with it a new Suite with its window and scripted proxy, is made for
// each test, so tabs opened in one case do not show up in the next.
class MainWindow : public testing::Test
{
protected:
    KZephCentralArea *area() const { return suite.window()->centralArea(); }

    // Puts the checked tab in brackets, so one comparison covers order, titles and which tab is
    // current: "Home", "[a.docx]".
    QStringList tabTexts() const
    {
        QStringList texts;
        for (const KZephTab *tab : suite.window()->tabBar()->tabs())
            texts << (tab->isChecked() ? '[' + tab->text() + ']' : tab->text());
        return texts;
    }

    // Returns before the file has been read. The result is the sub-page that is current after the
    // request, and null if that is of another type.
    KZephTyxSubPage *openFile(const QString &path)
    {
        suite.window()->notifyOpenFiles({path});
        return qobject_cast<KZephTyxSubPage *>(area()->subPages()->currentSubPage());
    }

    /// Presses that button of the dialog that is about to open.
    void answerWith(KLiteContentDlg::ButtonType button)
    {
        // Has to be set up before the call that opens the dialog, because that call does not
        // return until a button is pressed. The timer fires inside the dialog's own event loop;
        // with no dialog open by then, findChild() would give null.
        QTimer::singleShot(0,
                           [this, button] { suite.window()->findChild<KLiteContentDlg *>()->button(button)->click(); });
    }

    test::Suite suite;
};

TEST_F(MainWindow, OpensAFileLaterAndOnlyOnce)
{
    const QString path = test::writeFile(test::homePath("a & b.xlsx"), "1,2");
    KZephTyxSubPage *document = openFile(path);
    QSignalSpy finished(document, &KZephTyxSubPage::openFilesFinished);
    // The document has its documentID at once, while getID() stays 0 until the file has been read.
    EXPECT_NE(document->documentID(), 0);
    EXPECT_EQ(document->getID(), 0);
    EXPECT_TRUE(document->page()->isLoading());
    EXPECT_TRUE(document->getTab()->isIconInRunningState());

    test::settle();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_NE(document->getID(), 0);
    EXPECT_FALSE(document->page()->isLoading());
    EXPECT_FALSE(document->getTab()->isIconInRunningState());
    EXPECT_EQ(document->widgetType(), KZephPage::Spreadsheet);

    // Another document takes the foreground first, so that opening the same path again has to
    // bring the existing tab back and not just leave it where it was.
    suite.openLocal();
    EXPECT_EQ(openFile(path), document);
    EXPECT_THAT(tabTexts(), ElementsAre("Home", "[a & b.xlsx]", "Notes.docx"));
}

TEST_F(MainWindow, TellsAllThatItWasAskedToOpen)
{
    test::FilesOpenings openings(suite.window());
    KZephTyxSubPage *notes = suite.openLocal();
    suite.window()->notifyOpenFiles({"https://news.example/"}, KZephPage::OwnPage, notes, {{"from2", "test"}}, false,
                                    KZephStartup::ReadOnlyOpen);
    ASSERT_EQ(openings.all().size(), 1);
    const test::FilesOpening opening = openings.last();
    EXPECT_EQ(opening.files, QStringList{"https://news.example/"});
    EXPECT_EQ(opening.strategy, KZephPage::OwnPage);
    EXPECT_EQ(opening.besideSubPage, notes);
    EXPECT_EQ(opening.options["from2"], "test");
    EXPECT_FALSE(opening.activate);
    EXPECT_EQ(opening.mode, KZephStartup::ReadOnlyOpen);
}

TEST_F(MainWindow, ADocumentThatDidNotLoadIsNeverWritten)
{
    // The path does not exist. Saving must be refused, or the empty page would create a file that
    // looks like a saved document.
    KZephTyxSubPage *document = openFile(test::homePath("missing.docx"));
    test::settle();
    EXPECT_TRUE(document->isCrash());
    EXPECT_FALSE(document->docSave());
    EXPECT_FALSE(QFile::exists(document->getDocPath()));

    // Now the file is there. The second try has to read it afresh instead of returning to the
    // failed page, and still leave one tab for the path.
    const KZephTyxSubPage *secondTry = openFile(test::writeFile(document->getDocPath(), "there now"));
    test::settle();
    EXPECT_EQ(secondTry->content(), "there now");
    EXPECT_THAT(tabTexts(), ElementsAre("Home", "[missing.docx]"));

    // More than fits in memory at once would read as empty, and be saved so.
    constexpr qint64 kLarge = qint64(3) << 30;
    // 3 << 30 is 3221225472 bytes, above the 2147483647 that an int holds, hence the cast before
    // the shift. A sparse file has this length without its bytes being written to the disk.
    KZephTyxSubPage *large = openFile(test::writeSparseFile(test::homePath("large.docx"), kLarge));
    // Connecting after openFile() is early enough, since the file is not read until the event loop
    // runs.
    QSignalSpy failed(large, &KZephTyxSubPage::openFailed);
    test::settle();
    EXPECT_TRUE(large->isCrash());
    ASSERT_EQ(failed.count(), 1);
    EXPECT_EQ(failed.first().first(), "The document is too large to be opened.");
    EXPECT_FALSE(large->docSave());
    EXPECT_EQ(QFileInfo(large->getDocPath()).size(), kLarge);
}

TEST_F(MainWindow, SavingWithoutEditsKeepsEveryByte)
{
    // The length 5 is given because the text holds a zero byte, at which a plain C string would
    // end. The second content has line ends of two bytes, which a text editor turns into one when
    // it takes the text in.
    for (const QByteArray &content : {QByteArray("PK\0\3\xff", 5), QByteArray("one\r\ntwo\r\n")}) {
        KZephTyxSubPage *document = suite.openLocal("Bytes.docx", content);
        EXPECT_TRUE(document->docSave());
        EXPECT_EQ(test::readFile(document->getDocPath()), content);
        // Closed so that the next round can open its own content under the same name.
        document->close();
    }
}

TEST_F(MainWindow, SaveAsWritesACopyWhereThePersonChoseIt)
{
    KZephTyxSubPage *document = suite.openLocal("Plan.docx", "plan");
    const QString original = document->getDocPath();
    const QString copy = test::homePath("Copies/Plan copy.docx");
    QDir().mkpath(QFileInfo(copy).path());
    // The handler is registered ahead of the call, which blocks while its dialog is open. A
    // cancelled dialog must leave the document on its old path.
    test::onNextDialog([](QDialog *dialog) { dialog->reject(); });
    EXPECT_FALSE(document->docSaveAs());
    EXPECT_EQ(document->getDocPath(), original);

    test::onNextDialog([&](QDialog *dialog) {
        qobject_cast<QFileDialog *>(dialog)->selectFile(copy);
        dialog->accept();
    });
    EXPECT_TRUE(document->docSaveAs());
    EXPECT_EQ(test::readFile(copy), "plan");
    // From here on the document belongs to the copy, so a later save goes there and the original
    // keeps its content.
    EXPECT_EQ(document->getDocPath(), copy);
    EXPECT_EQ(test::readFile(original), "plan");
}

TEST_F(MainWindow, ClosingTellsEverybodyBeforeThePageGoes)
{
    KZephTyxSubPage *first = suite.openLocal("First.docx");
    KZephTyxSubPage *second = suite.openLocal("Second.docx");
    // A QPointer turns null when its object is deleted, so it can tell later whether the page is
    // still alive.
    const QPointer<KZephPage> page = first->page();
    // Both documents live on one page. Closing the second must therefore leave the page to the
    // first; the page goes with its last document.
    ASSERT_EQ(second->page(), page);
    second->close();
    EXPECT_THAT(tabTexts(), ElementsAre("Home", "[First.docx]"));

    QStringList heard;
    KZephTab *tab = first->getTab();
    // Reads the title through the tab, which works only if the sub-page still exists when the tab
    // announces the closing.
    QObject::connect(tab, &KZephTab::tabWannaHideForClose, [&] { heard << tab->subPage()->windowTitle(); });
    QObject::connect(first, &KZephTyxSubPage::docDestroyed, [&] { heard << "destroyed"; });
    QObject::connect(area()->subPages(), &KZephSubPages::subPageRemoved, [&] { heard << "removed"; });
    first->close();
    // The repeated close must be silent: the list below holds three entries, not six.
    first->close();
    EXPECT_THAT(heard, ElementsAre("destroyed", "First.docx", "removed"));
    // The page outlasts close() itself and is deleted in the event loop, so code further up the
    // call stack can still use it.
    EXPECT_TRUE(page);

    test::settle();
    EXPECT_FALSE(page);
    EXPECT_EQ(area()->currentPage(), suite.window()->startPage());
    // Home's sub-page refuses to close, which leaves the window something to show when the last
    // document has gone.
    EXPECT_FALSE(area()->startPageProxySubPage()->close());
}

TEST_F(MainWindow, UnsavedWorkIsAskedAbout)
{
    KZephTyxSubPage *document = suite.openLocal("Draft.docx", "old");
    const QString path = document->getDocPath();
    document->view()->editor()->setPlainText("new");

    // Rejecting the question has to stop the whole window from closing and keep the edit unsaved.
    answerWith(KLiteContentDlg::RejectButton);
    EXPECT_FALSE(suite.window()->close());
    EXPECT_TRUE(document->isDirty());

    // Accepting saves first and closes afterwards, so the new text is in the file once close() has
    // returned true.
    answerWith(KLiteContentDlg::AcceptButton);
    EXPECT_TRUE(document->close());
    EXPECT_EQ(test::readFile(path), "new");
}

TEST_F(MainWindow, AFailedSaveLeavesTheDocumentDirtyAndSaysSo)
{
    KZephTyxSubPage *document = suite.openLocal();
    document->view()->editor()->setPlainText("new");
    // The folder is missing, so the write fails. The dialog is still found after saveTo() has
    // returned, which means that the message does not block the caller.
    EXPECT_FALSE(document->saveTo(test::homePath("no/such/folder.docx")));
    EXPECT_TRUE(document->isDirty());
    EXPECT_TRUE(suite.window()->findChild<KLiteContentDlg *>());
}

TEST_F(MainWindow, AnOnlineDocumentTakesOverTheTabAndThePreparedPage)
{
    KZephTyxSubPage *document = suite.openCloud("Plan.docx", "501");
    suite.openLocal();
    // Prepares a page for file 501, the one already open, without giving it a tab; the address
    // opened further down must find this page by that id instead of loading another.
    KZephPage *prepared = area()->addPage(
        KZephPage::DocsPreview, R"({"action": "preInit", "params": {"fileId": "501", "fileName": "Plan.docx"}})");
    EXPECT_THAT(tabTexts(), ElementsAre("Home", "Plan.docx", "[Notes.docx]"));

    KZephTab *tab = document->getTab();
    area()->addPage(KZephPage::NewTab);
    // The order counts: the tab is parted from its sub-page, then the address is opened, and the
    // old document is closed last. The tab must survive that close and keep its place between Home
    // and Notes.docx, now titled "Plan".
    tab->setAllowReAttachSubwindow(true);
    tab->reAttachSubPage(nullptr);
    suite.window()->notifyOpenFiles({"https://docs.knubo.example/p/501?from=test"});
    document->close();
    suite.window()->tabBar()->refresh();

    EXPECT_THAT(tabTexts(), ElementsAre("Home", "[Plan]", "Notes.docx"));
    EXPECT_EQ(area()->currentPage(), prepared);
    EXPECT_EQ(prepared->property("File_ID"), "501");
    // The new-tab page was open when the address was requested and must not be left behind.
    EXPECT_EQ(area()->pageByType(KZephPage::NewTab), nullptr);
}

TEST_F(MainWindow, TheCurrentWindowFollowsCreationAndDeletion)
{
    const KZephTyxSubPage *document = suite.openLocal();
    auto second = std::make_unique<KZephMainWindow>();
    // The window created last becomes the current one without being shown or activated.
    EXPECT_EQ(suite.app().currentMainWindow(), second.get());
    EXPECT_EQ(KZephApplication::findRelativeZephMainWindow(document), suite.window());
    // A null widget belongs to no window, so the plain lookup gives null; with `true` as second
    // argument it falls back to the current window.
    EXPECT_EQ(KZephApplication::findRelativeZephMainWindow(nullptr), nullptr);
    EXPECT_EQ(KZephApplication::findRelativeZephMainWindow(nullptr, true), second.get());

    second.reset();
    // Deleting the current window must hand the role to one that is left, and to nullptr after the
    // last, never leaving a pointer to a deleted window.
    EXPECT_EQ(suite.app().currentMainWindow(), suite.window());
    suite.removeWindow();
    EXPECT_EQ(suite.app().currentMainWindow(), nullptr);
}

TEST_F(MainWindow, TheTabMenuAsksItsFillersAgainWhenTheDataChanges)
{
    KZephTab *tab = suite.openCloud()->getTab();
    const KZephTab *triggeredFor = nullptr;
    IKZephBrowserMenuFiller *seen = nullptr;
    // The first callback runs when the item is triggered, the second fills in its state. This
    // filler answers the opposite of bOnBuildMenu: disabled while the menu is built, enabled when
    // it is asked again later.
    KZephBrowserMenuMgrIns::instantce()->registerItem(
        {{"Rename", QJsonObject{{"isEnable", true}}}},
        [&](KZephTab *tab, const QString &, const QJsonValue &) { triggeredFor = tab; },
        [&](IKZephBrowserMenuFiller *filler, QJsonObject state) {
            seen = filler;
            state["isEnable"] = !state["bOnBuildMenu"].toBool();
            return state;
        });

    const KZephTabMenu menu(tab);
    QAction *rename = menu.actions().first();
    EXPECT_EQ(seen->itemData().value("fileId"), "501");
    EXPECT_FALSE(rename->isEnabled());
    QMetaObject::invokeMethod(seen, "onTabPaneDataChanged");
    // A disabled QAction ignores trigger(), so `triggeredFor` is set only if the change of data
    // really made the menu ask its filler once more.
    rename->trigger();
    EXPECT_EQ(triggeredFor, tab);

    // The menu manager is shared by the whole process and the callbacks refer to this test's
    // locals, so the item has to be taken out before the test ends.
    KZephBrowserMenuMgrIns::instantce()->unregisterItem({{"Rename", QJsonObject()}});
    const KZephTabMenu later(tab);
    EXPECT_THAT(later.actions(), testing::Not(testing::Contains(testing::Property(&QAction::text, "Rename"))));
    EXPECT_EQ(later.actions().last()->text(), "Close");
}

TEST_F(MainWindow, TheStartPageListsTheCloudAndFollowsCommands)
{
    suite.proxy().answerList("listCloudFiles",
                             {R"({"fileId": "1", "name": "Plan.docx", "path": "Cloud\\Plan.docx", "size": 2048})",
                              R"({"fileId": "2", "name": "Costs.xlsx", "path": "Cloud\\R&D\\Costs.xlsx"})"});
    KZephStartPage *page = suite.window()->startPage();
    page->followCloud(&suite.proxy());
    test::settle();
    EXPECT_EQ(page->cloudEntries().size(), 2);

    // The folder name holds an ampersand, the very sign that separates the command's fields, so
    // cutting at every "&" would split "Cloud\R&D" in two. The entry selected is the one listed in
    // that folder.
    EXPECT_TRUE(page->execCommand("loadCloudFiles&Cloud\\R&D&0/7&2"));
    EXPECT_EQ(page->selectedName(), "Costs.xlsx");
    // The same trap for a local path: the folder "x&y" must come through whole.
    EXPECT_TRUE(page->execCommand("locateLocalFile&" + test::writeFile(test::homePath("x&y/Local.docx"), "")));
    EXPECT_EQ(page->selectedName(), "Local.docx");
    EXPECT_FALSE(page->execCommand("somethingElse"));

    // Lets outstanding calls finish first, so the entries are cleared by the sign-out, which takes
    // effect without another turn of the event loop.
    test::settle();
    suite.proxy().signOut();
    EXPECT_TRUE(page->cloudEntries().isEmpty());
}

// A host that has just started knows nobody until its sync process runs: its header says that the process is
// starting, not that nobody is signed in, and names the account once the process tells it.
TEST_F(MainWindow, HomesHeaderSaysTheSyncProcessIsStartingUntilItTellsWhoIsSignedIn)
{
    KZephMainWindow *window = suite.window();
    window->resize(640, 400);
    KZephStartPage *page = window->startPage();
    page->followCloud(&suite.proxy());
    const auto *header = window->findChild<QAbstractButton *>("KStartPage_UserInfoWidget");
    ASSERT_TRUE(header);

    suite.proxy().stopNuboProcess();
    suite.proxy().signOut();
    // With the process stopped and nobody signed in, the header offers to sign in. Starting the
    // process changes the text although no account is known yet, so the two states differ by the
    // process alone.
    EXPECT_EQ(header->accessibleName(), "Sign in");
    suite.proxy().startNuboProcess();
    test::settle();
    EXPECT_EQ(header->accessibleName(), "Sync process starting…");
    test::screenshotSkins(window, "home-header-starting");

    // startNuboProcess() leaves the start pending; this call completes it, and the header can then
    // name the account.
    suite.proxy().finishStart();
    test::settle();
    EXPECT_EQ(header->accessibleName(), "Ada Lindqvist");
}

/// The texts of the Home list's rows.
QList<QStringList> rowTexts(const KZephStartPage *page)
{
    // Reads the model and not the painted widget, so it also works for rows scrolled out of view
    // and for a page that was never shown.
    const auto *list = page->findChild<QTreeView *>();
    QList<QStringList> rows;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < list->model()->columnCount(); ++column)
            texts << list->model()->index(row, column).data().toString();
        rows << texts;
    }
    return rows;
}

TEST_F(MainWindow, TheHomeListShowsTheNewTextOfARowOfWhichOnlyOneThingChanged)
{
    KZephStartPage::Entry plan;
    plan.name = "Plan.docx";
    plan.folder = "Cloud\\Plans";
    plan.cloudFile.fileId = "1";
    plan.modified = QDateTime::fromSecsSinceEpoch(1767000000);
    plan.size = 2048;
    KZephStartPage::Entry costs = plan;
    costs.name = "Costs.xlsx";
    costs.cloudFile.fileId = "2";

    // Every function alters one field by enough to change the text in the list: the date by 40
    // days, the size from 2048 bytes to 5 << 20, which is 5242880.
    const std::function<void(KZephStartPage::Entry &)> changes[] = {
        [](KZephStartPage::Entry &entry) { entry.name = "Harbour plan.docx"; },
        [](KZephStartPage::Entry &entry) { entry.folder = "Cloud\\Archive"; },
        [](KZephStartPage::Entry &entry) { entry.modified = entry.modified.addDays(40); },
        [](KZephStartPage::Entry &entry) { entry.size = 5 << 20; },
    };
    KZephStartPage *page = suite.window()->startPage();
    for (const auto &change : changes) {
        // Puts the unchanged pair back, so the changes are tried one at a time and do not pile up.
        page->setCloudEntries({plan, costs});
        const QList<QStringList> before = rowTexts(page);
        KZephStartPage::Entry changed = plan;
        change(changed);
        page->setCloudEntries({changed, costs});

        // What a list that never showed the old row shows.
        KZephStartPage fresh;
        fresh.setCloudEntries({changed, costs});
        // Guards the comparison below: if the change did not show in the texts, a list that failed
        // to update would pass as well.
        ASSERT_NE(rowTexts(&fresh), before);
        EXPECT_EQ(rowTexts(page), rowTexts(&fresh));
    }
}

TEST_F(MainWindow, ASelectedHomeRowStaysOnItsDocumentAsTheListChanges)
{
    KZephStartPage::Entry plan;
    plan.name = "Plan.docx";
    plan.cloudFile.fileId = "1";
    plan.size = 2048;
    KZephStartPage::Entry costs = plan;
    costs.name = "Costs.xlsx";
    costs.cloudFile.fileId = "2";
    KZephStartPage *page = suite.window()->startPage();
    auto *list = page->findChild<QTreeView *>();
    page->setCloudEntries({plan, costs});
    // The selection is made by row, but what has to be kept is the document, known by its fileId,
    // whatever its size or position becomes.
    list->setCurrentIndex(list->model()->index(0, 0));

    plan.size = 4096;
    page->setCloudEntries({plan, costs});
    EXPECT_EQ(page->selectedName(), "Plan.docx") << "its size changed";
    page->setCloudEntries({costs, plan});
    // Accepts either the plan in its new row or no selection at all; what must not happen is that
    // the selection slides to the document now in row 0.
    EXPECT_NE(page->selectedName(), "Costs.xlsx") << "another document took its row";
}

/// The summary of a cloud document, as the sync process lists it.
QString homeSummary(int id, qint64 size, qint64 time, bool starred = false)
{
    // The four values go in with a single arg() call, which replaces them in one pass, so a value
    // is not searched for placeholders. The doubled backslashes in the raw string are JSON
    // escapes: the path of file 9 decodes to Cloud\Reports\File 9.docx.
    return QString(R"({"fileId":"%1","groupId":"100","localPath":"","modifyTime":%3,"name":"File %1.docx",)"
                   R"("path":"Cloud\\Reports\\File %1.docx","relay":{},"size":%2,"starred":%4,"version":1})")
        .arg(QString::number(id), QString::number(size), QString::number(time), starred ? "true" : "false");
}

/// A listing of `count` documents, more than a few events read, with sizes of every unit, dates that some share and
/// some stars. `dating` moves every date.
QStringList bigHomeListing(int count, qint64 dating = 0, int leftOut = -1)
{
    // The size of id 7 is 7 << 20, or 7340032 bytes, and that of id 13 is 0. Ids 0, 1 and 2 share
    // one date because id / 3 drops the remainder. Leaving out an id moves the later ones up a
    // row; the default of -1 matches no id.
    QStringList texts;
    for (int id = 0; id < count; ++id) {
        if (id != leftOut)
            texts << homeSummary(id, qint64(id % 13) << (id % 5 * 10), 1767000000 + dating + id / 3, id % 7 == 0);
    }
    return texts;
}

// Has to be large enough that reading takes more than one turn, or the cases that step in halfway
// would find the listing finished.
constexpr int kBigHomeListing = 1700;
/// More turns of the event loop than reading a big listing takes.
constexpr int kListingTurns = 20;

using Rows = QList<QStringList>;

/// Runs the page's queued calls once, as one turn of the event loop does: one slice of a listing that is being read.
void runPageCalls(KZephStartPage *page)
{
    // Limited to one receiver and one kind of event, so other objects' calls and deferred
    // deletions stay queued and a test can stop with a listing half read.
    QCoreApplication::sendPostedEvents(page, QEvent::MetaCall);
}

/// Runs the page's queued calls until none is left, checking after each turn that what the list shows is `allowed`.
void readListing(KZephStartPage *page, const std::function<bool(const Rows &)> &allowed)
{
    // Runs a fixed number of turns; one with nothing queued does no harm. A failed ASSERT leaves
    // this helper alone, and the test that called it goes on.
    for (int turn = 0; turn < kListingTurns; ++turn) {
        runPageCalls(page);
        ASSERT_TRUE(allowed(rowTexts(page))) << "turn " << turn;
    }
}

/// Delivers the answers that the proxy has for the page, and no more.
void deliverAnswers(test::ScriptedProxy &proxy)
{
    // The reading that an answer sets off is queued on the page, so it is still undone when this
    // returns.
    QCoreApplication::sendPostedEvents(&proxy, QEvent::MetaCall);
}

TEST_F(MainWindow, TheHomeListReadsABigListingInSlicesAndShowsWhatAListOfTheSameEntriesShows)
{
    KZephStartPage *page = suite.window()->startPage();
    const QStringList texts = bigHomeListing(kBigHomeListing);
    suite.proxy().answerList("listCloudFiles", texts);
    QSignalSpy listed(page, &KZephStartPage::cloudEntriesListed);
    page->followCloud(&suite.proxy());
    deliverAnswers(suite.proxy());
    ASSERT_EQ(suite.proxy().count("listCloudFiles"), 1);
    EXPECT_TRUE(page->cloudEntries().isEmpty()) << "read in one event";
    int turns = 0;
    for (; page->cloudEntries().isEmpty() && turns < kListingTurns; ++turns) {
        // Nothing may show before the whole listing is in: the rows stay empty until the turn in
        // which the entries appear together.
        ASSERT_TRUE(rowTexts(page).isEmpty());
        runPageCalls(page);
    }
    EXPECT_GE(turns, 2);
    // Announced once for the listing, not once for each slice.
    EXPECT_EQ(listed.count(), 1);

    const QList<KZephStartPage::Entry> entries = page->cloudEntries();
    ASSERT_EQ(entries.size(), texts.size());
    // No id was left out, so an entry's index is its id. The sample takes both ends, two entries
    // that share a date (0 and 1) and a starred one (7).
    for (const int id : {0, 1, 7, 500, 501, kBigHomeListing - 1}) {
        SCOPED_TRACE(id);
        // The expected values come from a separate parse with QJsonDocument, so a slip in the
        // page's own reading cannot hide in both sides.
        const QJsonObject summary = QJsonDocument::fromJson(texts[id].toUtf8()).object();
        EXPECT_EQ(entries[id].cloudFile.fileId, QString::number(id));
        EXPECT_EQ(entries[id].name, summary["name"].toString());
        EXPECT_EQ(entries[id].folder, "Cloud\\Reports");
        EXPECT_EQ(entries[id].size, summary["size"].toVariant().toLongLong());
        EXPECT_EQ(entries[id].modified, QDateTime::fromSecsSinceEpoch(summary["modifyTime"].toVariant().toLongLong()));
        EXPECT_EQ(entries[id].starred, summary["starred"].toBool());
    }
    KZephStartPage fresh;
    fresh.setCloudEntries(entries);
    EXPECT_EQ(rowTexts(page), rowTexts(&fresh));

    // A listing without an early document, in which every date moved: every row shows something else, and the one
    // that is current stays on its document.
    auto *list = page->findChild<QTreeView *>();
    // The new listing lacks id 3, which moves this document from row 900 to row 899. The current
    // row must follow the document and not the number.
    list->setCurrentIndex(list->model()->index(900, 0));
    ASSERT_EQ(page->selectedName(), "File 900.docx");
    suite.proxy().answerList("listCloudFiles", bigHomeListing(kBigHomeListing, 86400, 3));
    emit page->cloudEntriesWanted();
    deliverAnswers(suite.proxy());
    const Rows old = rowTexts(page);
    // At each turn the list shows either the old rows or the full count of 1699; a partly filled
    // list would match neither.
    readListing(page, [&](const Rows &rows) { return rows == old || rows.size() == kBigHomeListing - 1; });
    ASSERT_EQ(page->cloudEntries().size(), kBigHomeListing - 1);
    EXPECT_EQ(page->selectedName(), "File 900.docx");
    fresh.setCloudEntries(page->cloudEntries());
    EXPECT_EQ(rowTexts(page), rowTexts(&fresh));
}

// What is being read is shown only while it is the newest word: a listing that a newer one overtakes, one that
// entries put in place meanwhile made old, and one whose page or proxy has gone are dropped.
TEST_F(MainWindow, AHomeListingThatIsNoLongerTheNewestIsNeverShown)
{
    KZephStartPage *page = suite.window()->startPage();
    suite.proxy().signIn();
    suite.proxy().answerList("listCloudFiles", bigHomeListing(kBigHomeListing));
    page->followCloud(&suite.proxy());
    deliverAnswers(suite.proxy());
    // Makes sure that the first listing really is unfinished; otherwise the next one would have
    // nothing to overtake.
    ASSERT_EQ(page->cloudEntries().size(), 0) << "still being read";

    const QStringList newer = {homeSummary(1, 10, 1767000000), homeSummary(2, 20, 1767000000)};
    suite.proxy().answerList("listCloudFiles", newer);
    emit page->cloudEntriesWanted();
    deliverAnswers(suite.proxy());
    // Two rows are expected in the end. The overtaken listing would give itself away by showing
    // 1700.
    readListing(page, [&](const Rows &rows) { return rows.size() != kBigHomeListing; });
    ASSERT_EQ(page->cloudEntries().size(), newer.size());
    KZephStartPage fresh;
    fresh.setCloudEntries(page->cloudEntries());
    EXPECT_EQ(rowTexts(page), rowTexts(&fresh));
    const Rows newerRows = rowTexts(page);

    suite.proxy().answerList("listCloudFiles", bigHomeListing(kBigHomeListing, 3600));
    emit page->cloudEntriesWanted();
    deliverAnswers(suite.proxy());
    // Set after the big listing has been delivered, so it does not touch that one; a request made
    // from now on fails and cannot refill the list.
    suite.proxy().fail("listCloudFiles");
    suite.proxy().signOut();
    // The two earlier rows may stay until the sign-out clears them, but the big listing must not
    // appear, not even for one turn.
    readListing(page, [&](const Rows &rows) { return rows == newerRows || rows.isEmpty(); });
    EXPECT_TRUE(page->cloudEntries().isEmpty()) << "signed out while it was read";

    // An answer that comes after that of a later request.
    {
        test::ScriptedProxy proxy;
        KZephStartPage other;
        other.followCloud(&proxy);
        emit other.cloudEntriesWanted();
        const QList<test::Request> requests = proxy.requests("listCloudFiles");
        // One request came from followCloud() and one from the signal. Neither has a scripted
        // answer yet, so both stay open and can be answered by hand in the wrong order.
        ASSERT_EQ(requests.size(), 2);
        NuboIpcResult earlier;
        earlier.resultList = messages::toStdList(bigHomeListing(kBigHomeListing));
        NuboIpcResult later;
        later.resultList = messages::toStdList(newer);
        // The newer request is answered first. The older answer, which arrives last, must be
        // recognised by its request and dropped rather than win by coming later.
        proxy.reply(requests.last(), later);
        proxy.reply(requests.first(), earlier);
        deliverAnswers(proxy);
        readListing(&other, [](const Rows &rows) { return rows.size() != kBigHomeListing; });
        EXPECT_EQ(other.cloudEntries().size(), newer.size());
    }

    // A page, and a proxy, that go while their listing is read.
    for (const bool pageGoes : {true, false}) {
        SCOPED_TRACE(pageGoes ? "the page goes" : "the proxy goes");
        // Plain pointers, because either object may have to go first while the other lives on.
        auto *proxy = new test::ScriptedProxy;
        auto *other = new KZephStartPage;
        proxy->answerList("listCloudFiles", bigHomeListing(kBigHomeListing));
        other->followCloud(proxy);
        deliverAnswers(*proxy);
        ASSERT_EQ(proxy->count("listCloudFiles"), 1);
        // Deletes one of the two while the listing is half read, and the end of the loop deletes
        // the other, so both are freed exactly once. The cast gives the two branches a common
        // type.
        delete (pageGoes ? static_cast<QObject *>(other) : proxy);
        // Runs whatever calls were left in the queue, which must not reach for the object that has
        // gone.
        test::settle();
        // A page that loses its proxy must not finish the listing: its list stays empty.
        if (!pageGoes)
            readListing(other, [](const Rows &rows) { return rows.isEmpty(); });
        delete (pageGoes ? static_cast<QObject *>(proxy) : other);
    }
}

TEST_F(MainWindow, AChangeOfAFewHomeEntriesRewritesOnlyTheirRows)
{
    suite.window()->show();
    KZephStartPage *page = suite.window()->startPage();
    suite.proxy().answerList("listCloudFiles", bigHomeListing(kBigHomeListing));
    page->followCloud(&suite.proxy());
    deliverAnswers(suite.proxy());
    readListing(page, [](const Rows &) { return true; });
    ASSERT_EQ(page->cloudEntries().size(), kBigHomeListing);
    const QList<KZephStartPage::Entry> before = page->cloudEntries();
    const auto *list = page->findChild<QTreeView *>();
    // Attached once the listing is in, so the spies count just what the later changes cause. A
    // reset would lose the view's selection and scroll position, so none is allowed.
    QSignalSpy resets(list->model(), &QAbstractItemModel::modelReset);
    QSignalSpy rewritten(list->model(), &QAbstractItemModel::dataChanged);
    const int listings = suite.proxy().count("listCloudFiles");

    // The sync process sends the summaries that a write changed: a size, and a name with a star.
    const QString renamed = homeSummary(9, 5, 1767000000, true).replace("File 9.docx", "Budget.docx");
    // The event maps file ids to summaries. In the text for file 9 replace() has changed the name
    // at both places, in "name" and at the end of "path".
    emit suite.proxy().eventReceived(synclink::kCloudChangedEvent,
                                     {{"7", homeSummary(7, 123456789, 1767000000)}, {"9", renamed}});
    test::settle();
    EXPECT_EQ(suite.proxy().count("listCloudFiles"), listings);
    EXPECT_EQ(resets.count(), 0);
    QList<int> rows;
    for (const QList<QVariant> &change : std::as_const(rewritten))
        rows << change.at(0).toModelIndex().row();
    // Ids and rows agree here, so the changed files 7 and 9 must give one dataChanged each, in
    // rows 7 and 9.
    EXPECT_THAT(rows, ElementsAre(7, 9));
    const QList<KZephStartPage::Entry> after = page->cloudEntries();
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after[7].size, 123456789);
    EXPECT_EQ(after[9].name, "Budget.docx");
    EXPECT_TRUE(after[9].starred);
    EXPECT_EQ(after[8].name, before[8].name);
    KZephStartPage fresh;
    fresh.setCloudEntries(after);
    EXPECT_EQ(rowTexts(page), rowTexts(&fresh));

    // One that comes while a listing is read is laid into it.
    emit page->cloudEntriesWanted();
    deliverAnswers(suite.proxy());
    // Arrives after the answer has been delivered but before the page has read it. It is newer
    // than the listing, so it has to win once both are in.
    emit suite.proxy().eventReceived(synclink::kCloudChangedEvent, {{"8", homeSummary(8, 77, 1767000000)}});
    EXPECT_EQ(page->cloudEntries().value(8).size, before[8].size) << "before the listing is in";
    readListing(page, [](const Rows &) { return true; });
    EXPECT_EQ(page->cloudEntries().value(8).size, 77);
    // The script still lists file 7 with its first size, 7340032 bytes, so the new listing undoes
    // the earlier change to 123456789, while the change to file 8 survives.
    EXPECT_EQ(page->cloudEntries().value(7).size, before[7].size) << "as listed";

    // One of an entry that Home does not list, as after a listing that it missed, has it list the whole cloud.
    emit suite.proxy().eventReceived(synclink::kCloudChangedEvent, {{"99999", homeSummary(99999, 1, 1767000000)}});
    test::settle();
    // Two more than before: the one asked for by cloudEntriesWanted(), and the one that the
    // unknown id 99999 set off.
    EXPECT_EQ(suite.proxy().count("listCloudFiles"), listings + 2);
}

TEST_F(MainWindow, OpensInsideTheScreen)
{
    KZephMainWindow window;
    window.show();
    // The window is left at the size it gives itself, and is measured with its frame, which adds
    // to the size on platforms that draw one.
    const QRect available = window.screen()->availableGeometry();
    EXPECT_TRUE(available.contains(window.frameGeometry()))
        << window.frameGeometry().width() << "x" << window.frameGeometry().height() << " on " << available.width()
        << "x" << available.height();
}

TEST_F(MainWindow, TheHomeListSharesItsWidthAmongItsColumns)
{
    suite.proxy().answerList("listCloudFiles",
                             {R"({"fileId": "1", "name": "Plan.docx", "path": "Cloud\\Plans\\Plan.docx",
                                  "size": 20480, "modifyTime": 1767000000})"});
    KZephStartPage *page = suite.window()->startPage();
    page->followCloud(&suite.proxy());
    test::settle();
    const auto *list = page->findChild<QTreeView *>();
    for (const QSize &size : {QSize(800, 500), QSize(1180, 760)}) {
        suite.window()->resize(size);
        test::settle();
        EXPECT_FALSE(list->horizontalScrollBar()->isVisible()) << size.width();
        // After the loop this is the right edge of the last column, which must lie within the
        // viewport.
        int right = 0;
        for (int column = 0; column < list->model()->columnCount(); ++column) {
            right = list->header()->sectionPosition(column) + list->header()->sectionSize(column);
            // A column that fits the viewport could still have been squeezed, so it must also be
            // as wide as its text in the single row needs.
            EXPECT_GE(list->columnWidth(column), list->sizeHintForIndex(list->model()->index(0, column)).width())
                << "column " << column << " at " << size.width();
        }
        EXPECT_LE(right, list->viewport()->width()) << size.width();
    }
}

/// A cloud listing of files of these sizes, modified at these times.
QStringList homeListing(const QList<qint64> &sizes, const QList<qint64> &times)
{
    QStringList files;
    for (int i = 0; i < sizes.size(); ++i) {
        // The dates are used in turn, so a single one serves for any number of files; `times` must
        // not be empty, as the remainder is taken by its size.
        files << QString(R"({"fileId": "%1", "name": "File %1.docx", "path": "Cloud\\File %1.docx", "size": %2,
                             "modifyTime": %3})")
                     .arg(QString::number(i), QString::number(sizes[i]), QString::number(times[i % times.size()]));
    }
    return files;
}

/// The dates, sizes and headings of the list that are wider than their column.
QStringList clippedTexts(const QTreeView *list)
{
    // The numbers are the positions of the columns in the model and have to follow it if columns
    // are moved or added.
    enum { ModifiedColumn = 2, SizeColumn = 3 };
    QStringList clipped;
    for (const int column : {ModifiedColumn, SizeColumn}) {
        // The heading needs its own check, since it can be wider than every value below it.
        if (list->columnWidth(column) < list->header()->sectionSizeHint(column))
            clipped << list->model()->headerData(column, Qt::Horizontal).toString();
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, column);
            if (list->columnWidth(column) < list->sizeHintForIndex(index).width())
                clipped << index.data().toString();
        }
    }
    return clipped;
}

TEST_F(MainWindow, TheHomeListShowsEachDateInLocalTimeAcrossBothChangesOfTheClock)
{
    // The expected texts are Berlin's local time. tzset() makes the C library read the variable,
    // and both lines must come before the listing is converted.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    struct Case
    {
        qint64 time;
        QString shown; ///< empty where the date is only compared with the one that Qt makes
    };
    // The first pair lies one second apart, yet the clock jumps from 01:59 to 03:00. The second
    // pair is one second apart too, and the clock goes back from 02:59 to 02:00. The time -1 must
    // count as a date before 1970 and not as an error or an absent value.
    const QList<Case> cases = {
        {1743296399, "2025-03-30 01:59"},
        {1743296400, "2025-03-30 03:00"}, // spring forward
        {1761440399, "2025-10-26 02:59"},
        {1761440400, "2025-10-26 02:00"}, // fall back
        {-1, "1970-01-01 00:59"},
        {0, "1970-01-01 01:00"},
        {-142084800, {}},
        {2147483647, {}}, // a summer before 1970; the last second of 32 bits
        {2147483648, {}},
        {4118126400, {}},                 // and beyond
        {1743296400, "2025-03-30 03:00"}, // twice in one listing
    };
    QList<qint64> sizes;
    QList<qint64> times;
    for (const Case &date : cases) {
        sizes << 1;
        times << date.time;
    }
    QStringList listing = homeListing(sizes, times);
    suite.proxy().answerList("listCloudFiles", listing);
    KZephStartPage *page = suite.window()->startPage();
    page->followCloud(&suite.proxy());
    test::settle();

    const QList<KZephStartPage::Entry> entries = page->cloudEntries();
    ASSERT_EQ(entries.size(), cases.size());
    for (int i = 0; i < cases.size(); ++i) {
        const QDateTime expected = QDateTime::fromSecsSinceEpoch(cases[i].time);
        for (const QDateTime &date : {entries[i].modified, entries[i].cloudFile.modifyTime}) {
            EXPECT_EQ(date, expected) << cases[i].time;
            // Comparing two QDateTime values compares moments, so one in UTC would pass as equal.
            // The time spec, the texts and the offset are therefore checked separately.
            EXPECT_EQ(date.timeSpec(), Qt::LocalTime) << cases[i].time;
            EXPECT_EQ(date.toSecsSinceEpoch(), cases[i].time);
            EXPECT_EQ(date.toString(), expected.toString()) << cases[i].time;
            EXPECT_EQ(date.toString(Qt::ISODate), expected.toString(Qt::ISODate)) << cases[i].time;
            EXPECT_EQ(date.offsetFromUtc(), expected.offsetFromUtc()) << cases[i].time;
        }
        const QString shown = expected.toString("yyyy-MM-dd hh:mm");
        if (!cases[i].shown.isEmpty()) {
            EXPECT_EQ(shown, cases[i].shown) << cases[i].time;
        }
        EXPECT_EQ(rowTexts(page).at(i).at(2), shown) << cases[i].time;
    }
    EXPECT_LT(entries[0].modified, entries[1].modified);
    // Entry 3 is the later by one second, although its clock shows 02:00 against 02:59: the order
    // must come from the moment and not from the text.
    EXPECT_EQ(entries[3].modified.secsTo(entries[2].modified), -1);

    // One document changes: its row shows the new date, as a list made afresh would.
    listing[2] = homeListing({1, 1, 1}, {0, 0, 4118126400}).last();
    // homeListing() numbers its files from 0, so the last of three has id 2 and takes the place of
    // the old entry 2. The other entries are untouched.
    suite.proxy().answerList("listCloudFiles", listing);
    emit page->cloudEntriesWanted();
    test::settle();
    ASSERT_EQ(page->cloudEntries().at(2).modified, QDateTime::fromSecsSinceEpoch(4118126400));
    KZephStartPage fresh;
    fresh.setCloudEntries(page->cloudEntries());
    EXPECT_EQ(rowTexts(page), rowTexts(&fresh));
}

TEST_F(MainWindow, TheHomeListShowsEachDateAndSizeInFullAsTheListAndTheFontChange)
{
    KZephStartPage *page = suite.window()->startPage();
    const auto *list = page->findChild<QTreeView *>();
    suite.window()->resize(800, 500);
    suite.window()->show();
    // Short sizes come first, so that the columns start narrow and the next listing has to widen
    // them.
    suite.proxy().answerList("listCloudFiles", homeListing({0, 7, 512}, {1767000000}));
    page->followCloud(&suite.proxy());
    test::settle();
    ASSERT_EQ(list->model()->rowCount(), 3);
    EXPECT_THAT(clippedTexts(list), testing::IsEmpty()) << "a few short sizes";

    // Every unit, with as many digits as each takes, and dates of narrow and of wide digits.
    QList<qint64> sizes;
    for (int repeat = 0; repeat < 6; ++repeat) {
        // Adding `repeat` carries some sizes over a unit's edge: 1023 becomes 1024 in the second
        // round. Six rounds of seven sizes make 42 rows, over which the four dates repeat.
        for (const qint64 size : {qint64(1), qint64(1023), qint64(1023) << 10, qint64(1023) << 20, qint64(1023) << 30,
                                  qint64(1000) << 40, qint64(1) << 50})
            sizes << size + repeat;
    }
    suite.proxy().answerList("listCloudFiles", homeListing(sizes, {1767000000, 1111111111, 3682444088, 946684800}));
    emit page->cloudEntriesWanted();
    test::settle();
    ASSERT_EQ(list->model()->rowCount(), sizes.size());
    EXPECT_THAT(clippedTexts(list), testing::IsEmpty()) << "once the listing changed";

    // pixelSize() is -1 for a font set in points, so the font grows in whichever unit it uses, by
    // 1.6 both times. Multiplying before dividing keeps the whole numbers right: 10 * 8 / 5 is 16.
    QFont larger = suite.window()->font();
    if (larger.pixelSize() > 0)
        larger.setPixelSize(larger.pixelSize() * 8 / 5);
    else
        larger.setPointSizeF(larger.pointSizeF() * 1.6);
    suite.window()->setFont(larger);
    test::settle();
    EXPECT_THAT(clippedTexts(list), testing::IsEmpty()) << "in a larger font";

    // An empty QFont drops the larger font again, so the dark skin is checked at the usual size.
    suite.window()->setFont(QFont());
    suite.app().zephSkin()->setDarkSkin(true);
    test::settle();
    EXPECT_THAT(clippedTexts(list), testing::IsEmpty()) << "in the dark skin";
    test::screenshotSkins(suite.window(), "home-many-entries");
}

TEST_F(MainWindow, KeepsItsDialogsOverItWhenItChangesSize)
{
    // Inside the test's screen, which would hold a dialog back from the middle of a larger window.
    const QRect large(10, 10, 780, 580);
    KZephMainWindow *window = suite.window();
    window->setGeometry(large);
    window->show();
    test::settle();
    // Centred: one of the add-in's, on a widget deep in the window, and one of Qt's own; and one placed by its owner.
    auto *question = new KLiteContentDlg(window->centralArea(), KLiteContentDlg::IconType::Warning);
    question->setTitle("Keep the changes?");
    question->setContent("The document has changes that are not saved.");
    auto *message = new QMessageBox(QMessageBox::Information, "Host", "A message of the host", QMessageBox::Ok, window);
    auto *aside = new KLiteContentDlg(window, KLiteContentDlg::IconType::None);
    aside->setTitle("Placed by its owner");
    // The list's type is spelt out because the three pointers differ in type. With
    // WA_DeleteOnClose, closing the dialogs at the end also deletes them.
    for (QDialog *dialog : std::initializer_list<QDialog *>{question, message, aside}) {
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->show();
    }
    // Moved after it is shown, which makes its place the owner's choice: (30, 30), that is 20
    // pixels in from the window's corner at (10, 10).
    aside->move(window->geometry().topLeft() + QPoint(20, 20));
    test::settle();

    const QRect shrunk(100, 120, 640, 400);
    for (const QRect &place : {shrunk, large}) {
        window->setGeometry(place);
        test::settle();
        test::screenshotScene(window, QString("mainwindow-centred-dialogs-%1").arg(place.height()));
        for (const QDialog *dialog : {static_cast<QDialog *>(question), static_cast<QDialog *>(message)}) {
            const QPoint offCentre = dialog->geometry().center() - window->geometry().center();
            // The small allowance takes up the rounding when the sizes of dialog and window differ
            // by an odd number.
            EXPECT_LE(offCentre.manhattanLength(), 2) << dialog->metaObject()->className() << " at " << place.width();
            EXPECT_TRUE(window->geometry().contains(dialog->frameGeometry())) << dialog->metaObject()->className();
        }
        EXPECT_TRUE(window->geometry().contains(aside->frameGeometry())) << "nor does one that its owner placed";
    }
    // At (30, 30) the dialog lay above and to the left of the shrunk window, so it was pushed to
    // that window's corner, (100, 120). This point is also inside the large window, so growing
    // back gives no reason to move it.
    EXPECT_EQ(aside->pos(), shrunk.topLeft()) << "moved no further than the shrunk window asked, nor back as it grew";
    for (QDialog *dialog : std::initializer_list<QDialog *>{question, message, aside})
        dialog->close();
}

TEST_F(MainWindow, TheSpaceDialogOpensOverItsWindowWhereItIsNow)
{
    KZephMainWindow *window = suite.window();
    window->show();
    // The window's centre moves by (150, 180) between the rounds, so a dialog centred on the
    // screen, or on the place the window had before, misses the allowance in at least one of them.
    for (const QRect &place : {QRect(0, 0, 640, 400), QRect(150, 180, 640, 400)}) {
        window->setGeometry(place);
        test::settle();
        auto *dialog = new KSpaceTransfiniteDlg(window->centralArea());
        dialog->reload({70, "space_limit", "pc_blister", "upload", "Plan.docx", "/tmp", {}, 1, false});
        dialog->moveToScrenCenter();
        dialog->show();
        test::settle();
        const QPoint offCentre = dialog->frameGeometry().center() - window->geometry().center();
        EXPECT_LE(offCentre.manhattanLength(), 2) << place.x();
        EXPECT_TRUE(window->frameGeometry().contains(dialog->frameGeometry())) << place.x();
        dialog->close();
    }
}

TEST_F(MainWindow, FollowsTheSkin)
{
    suite.openLocal("Budget.xlsx");
    suite.openCloud("Quarterly plan.docx");
    QSignalSpy changed(suite.app().zephSkin(), &KZephSkin::skinChanged);
    for (const bool dark : {false, true}) {
        suite.app().zephSkin()->setDarkSkin(dark);
        test::settle();
        const QImage picture = suite.window()->grab().toImage();
        // Lightness runs from 0 to 255; one pixel from the middle of the window, on either side of
        // 128, tells which skin was painted.
        EXPECT_EQ(picture.pixelColor(picture.rect().center()).lightness() < 128, dark);
        test::screenshot(suite.window(), dark ? "mainwindow-dark" : "mainwindow-light");
    }
    // The light skin was already in use, so setting it again announces nothing; the switch to dark
    // is the one change.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(MainWindow, TellsTheSkinItShowsApartFromTheOneItKeeps)
{
    suite.app().zephSkin()->publishShownSkin(); // as the host of the data folder does
    // Goes to the theme directly, past the skin object: the shown value must follow, while the
    // chosen one still reads false.
    KTheme::instance()->setDark(true);          // as for a single run in the dark skin
    EXPECT_TRUE(nxl::KCommonSettings().value(kShownDarkSkinKey).toBool());
    EXPECT_FALSE(nxl::KCommonSettings().value(kChosenDarkSkinKey).toBool());
    // The chosen skin is light already, yet the call must not be skipped as no change, because the
    // skin on show is dark.
    suite.app().zephSkin()->setDarkSkin(false);
    EXPECT_FALSE(nxl::KCommonSettings().value(kShownDarkSkinKey).toBool());
}

} // namespace
