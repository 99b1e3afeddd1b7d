// The 2024 detail pane and its limit guide.

#include "panelfixture.h"

#include "../delegates/bounddelegate.h"
#include "config/dvxmgr.h"
#include "core/addinsettings.h"
#include "core/pagebrowser.h"
#include "detailpane/detailpane2024.h"
#include "detailpane/statuspanel.h"
#include "runtime/settings.h"
#include "shell/centralarea.h"
#include "shell/mainwindow.h"
#include "shell/openrequest.h"
#include "shell/spacetransfinitedlg.h"
#include "shell/startpage.h"
#include "shell/webpage.h"
#include "support/config.h"
#include "support/outside.h"
#include "widgets/drawhelper.h"
#include "widgets/litetoast.h"
#include "widgets/litetooltip.h"

using namespace test;
using namespace knubodlg;
using testing::Contains;
using testing::ElementsAre;

namespace {

// An object name that find(), click() and hoverAndClick() take just as they take a visible text.
// It keeps working when the wording of the button changes with the backup state.
constexpr char kBackupButton[] = "tyx_tab_detail_pane_btn_backup";
constexpr char kPath[] = "tyx_tab_detail_pane_widget_path";
// The buttons of the limit guide share this event and differ in its "button" field: "cloud_space",
// "upgrade" or "retry".
constexpr char kLimitClick[] = "filetagattribute_exceedlimit_click";

// For 4 the text ends in "4s" between full-width brackets, which are written as escapes. The s
// belongs to the text; the placeholder is just %1.
QString withCountdown(int seconds)
{
    return QString("Can be converted to online document in sharing\uFF08%1s\uFF09").arg(seconds);
}

// In the whole product

class Pane2024 : public PanelTest
{
protected:
    // The options go through to the desktop, which lets CompanyPane2024 reuse all the helpers
    // below with another kind of account.
    explicit Pane2024(int desktopOptions = 0)
        : PanelTest(Layout::Panel2024, desktopOptions)
    {
    }

    KZephTyxSubPage *openCloud(const QString &name = "Plan.docx", const QJsonObject &attributes = {})
    {
        // Kept in the fixture because later checks look the file up in the cloud by its id. A
        // second call replaces it, so a test that needs several files has to hold them itself.
        file = desktop.addFile(name, "Garden plan", attributes);
        return desktop.openFetched(file);
    }

    /// Makes these the limits that the user signed in with.
    void startWithLimit(const QString &key, qint64 value)
    {
        // The key may be a path of its own, such as "privileges/filesize_limit". Taking the id
        // from the current user makes this work for personal and company accounts alike.
        desktop.describe("accounts/" + desktop.proxy().currentUser().userId + '/' + key, value);
        emit desktop.proxy().loginStatusChanged();
    }

    // Saves a document too large for the limit set before and waits until its upload has failed.
    // The default of 9000 bytes exceeds both the space of 20 and the file size of 1000 used below,
    // and it is also the size by which a successful retry is recognised. The limit has to be in
    // place first, or the upload would succeed and the wait run out.
    void failToUpload(const KZephTyxSubPage *document, int size = 9000)
    {
        const QString path = writeFile(document->getDocPath(), QByteArray(size, 'y'));
        desktop.call("fileSaved", {{"filePath", path}});
        // A failed ASSERT leaves just this helper. The calling test goes on and will report
        // further failures that follow from this one.
        ASSERT_TRUE(waitUntil([&] { return desktop.statusMgr().getItemData(path).fileState() == FileState::Failed; }));
    }

    // Hovers anew before each click, because a click on an action may hide the pane. The wait
    // covers content that arrives after the pane has opened, and on failure the message lists the
    // texts that were there instead.
    void hoverAndClick(const KZephSubPage *document, const QString &text)
    {
        hover(document);
        ASSERT_TRUE(waitUntil([&] { return find(text); })) << qPrintable(text + " / " + texts().join(" | "));
        click(text);
    }

    [[nodiscard]] bool comesToShowPage(const QString &title) const
    {
        // Looks at the current tab alone, so a page opened in the background does not count.
        // Comparing the beginning leaves room for a longer title.
        return waitUntil([&] { return desktop.window()->tabBar()->currentTab()->text().startsWith(title); });
    }

    cloud::File file;
};

TEST_F(Pane2024, StarDownloadShareAndPathActAndReport)
{
    KZephTyxSubPage *plan = openCloud("Plan.docx", {{"folder", "Projects"}});
    openLocal();

    hoverAndClick(plan, "Star");
    EXPECT_TRUE(plan->getTab()->isChecked());
    EXPECT_TRUE(comesToHide());
    // The cloud is asked again in each round of the wait, since the member file holds what was
    // known when the document was opened.
    EXPECT_TRUE(waitUntil([&] { return (*desktop.cloud().file(file.id))["starred"].toBool(); }));
    EXPECT_EQ(lastEvent("filetagattribute_addstar_click")["file_src"], "_my_cloud");
    // The button keeps the text "Star" in both states, so the same click now takes the star away.
    hoverAndClick(plan, "Star");
    EXPECT_TRUE(waitUntil([&] { return !(*desktop.cloud().file(file.id))["starred"].toBool(); }));
    EXPECT_EQ(events("filetagattribute_cancelstar_click").size(), 1);

    // The folder has to be chosen before the click, because the click is what leads to the
    // question.
    const QString copy = chooseFolderNext("Target") + "/Plan.docx";
    hoverAndClick(plan, "Download to local");
    ASSERT_TRUE(waitUntil([&] { return QFile::exists(copy); }));
    EXPECT_EQ(readFile(copy), "Garden plan");
    EXPECT_EQ(lastEvent("filetagattribute_otheroperation")["action"], "click_download_file");

    hoverAndClick(plan, "Share send");
    EXPECT_TRUE(comesToShowPage("Share"));
    EXPECT_EQ(lastEvent("filetagattribute_share_click")["fileid"], file.id);

    hoverAndClick(plan, kPath);
    const KZephStartPage *startPage = desktop.window()->startPage();
    EXPECT_TRUE(waitUntil([&] { return startPage->isVisible() && startPage->selectedName() == "Plan.docx"; }));
    EXPECT_EQ(lastEvent("filetagattribute_location_click")["location_type"], "cloud");
}

TEST_F(Pane2024, LooksBusyWhileItBacksUpAndForgetsThatForTheNextTab)
{
    KZephTyxSubPage *notes = openLocal();
    KZephTyxSubPage *draft = openNew();
    // Marks the one-time share tip as seen. Without this it could appear when a cloud document is
    // hovered and cover what the screenshots are meant to show.
    KNuboDlgHelper::setShownShareUnifiedTooltip();
    // Holds the backup partway, so that the busy pane can be examined without racing against its
    // end. Raising the value below lets the backup finish.
    desktop.describe("backup/stallAt", 40);
    const PageCalls calls(notes);

    // The answer is prepared first, since the dialog opens as a result of the click on the next
    // line.
    clickOnNextDialog("Backup");
    hoverAndClick(notes, kBackupButton);
    EXPECT_EQ(events("filetagattribute_backupdrive").value(0)["backup_type"], "backup_none");
    hover(notes);
    ASSERT_TRUE(comesToMention("Backing up to TYX cloud drive...")) << qPrintable(texts().join(" | "));
    screenshot("backing-up");

    desktop.describe("backup/stallAt", 200);
    ASSERT_TRUE(waitUntil([&] { return calls.lastToast() == "Backup Success"; }));
    EXPECT_EQ(readFile(desktop.cloud().contentPath(desktop.cloud().fileNamed("Notes.docx").value())), "Notes");
    hover(notes);
    EXPECT_TRUE(comesToMention("Update the backup file of TYX cloud drive") && mentions("Recently backup: ")
                && shows("View"));
    screenshot("backed-up");

    // Both tabs are shown by the same pane. The draft has no backup, so a "View" or a backup time
    // here would be left over from Notes.docx.
    hover(draft);
    EXPECT_TRUE(shows("Upload to TYX cloud drive"));
    EXPECT_FALSE(mentions("Recently backup") || shows("View"));

    hoverAndClick(notes, "View");
    const KZephStartPage *startPage = desktop.window()->startPage();
    EXPECT_TRUE(waitUntil([&] { return startPage->isVisible() && startPage->selectedName() == "Notes.docx"; }));
    EXPECT_EQ(calls.count("showToast"), 1) << "the answer to a query is no news";
}

TEST_F(Pane2024, ManageStorageWithoutItsAddressStillHidesAndLeadsToTheComponent)
{
    KZephTyxSubPage *plan = openCloud();
    KNuboDlgHelper::setShownShareUnifiedTooltip();
    // With the address empty, the link consists of the component parameter alone, as the expected
    // "&component=writer_docLabel" shows. The click must still hide the pane and launch the page
    // browser.
    nxl::KCommonSettings().setValue("domains/personalact", QString());
    startWithLimit("totalSpace", 20);
    failToUpload(plan);

    hoverAndClick(plan, "manage storage");
    EXPECT_TRUE(comesToHide());
    EXPECT_THAT(launches().value(0).arguments, Contains(KNuboDlgHelper::pageBrowserLink("&component=writer_docLabel")));
}

TEST_F(Pane2024, LooksFullUntilTheSpaceGrowsAndTheRetryUploads)
{
    KZephTyxSubPage *plan = openCloud();
    KNuboDlgHelper::setShownShareUnifiedTooltip();
    // "Garden plan" takes 11 bytes and fits into 20. The 9000 bytes saved next do not, so the
    // upload fails for lack of space and not because of the size of the file.
    startWithLimit("totalSpace", 20);
    failToUpload(plan);

    hover(plan);
    EXPECT_TRUE(mentions("cloud space is full") && shows("manage storage")) << qPrintable(texts().join(" | "));
    EXPECT_EQ(lastEvent("filetagattribute_exceedlimit_show")["exceed_type"], "space");
    screenshot("space-full");
    click("manage storage");
    EXPECT_THAT(launches().value(0).arguments,
                Contains(KNuboDlgHelper::pageBrowserLink(
                    "https://act.knubo.example/cloud-act/manage_space?source=docLabel&component=writer_docLabel")));
    EXPECT_EQ(lastEvent(kLimitClick)["button"], "cloud_space");

    hoverAndClick(plan, "upgrade and expand");
    EXPECT_TRUE(comesToShowPage("Upgrade"));
    EXPECT_EQ(lastEvent(kLimitClick)["button"], "upgrade");

    // The space grows to 1048576 bytes in the cloud, and no loginStatusChanged follows. The pane
    // has to find out by itself before it can offer "retry now", which hoverAndClick waits for.
    desktop.describe("accounts/1001/totalSpace", 1 << 20);
    hoverAndClick(plan, "retry now");
    EXPECT_TRUE(comesToHide());
    // The cloud held 11 bytes until now, so a size of 9000 proves that the version which had
    // failed was uploaded.
    EXPECT_TRUE(waitUntil([&] { return desktop.cloud().file(file.id)->size() == 9000; }));
    EXPECT_EQ(lastEvent(kLimitClick)["button"], "retry");

    hover(plan);
    EXPECT_TRUE(comesToMention("Recently saved"));
    // The guide must be gone after the success, not merely joined by the row with the time of
    // saving.
    EXPECT_FALSE(mentions("space") || shows("retry now"));
}

TEST_F(Pane2024, MoreSpaceDoesNotTurnTheUpgradeOfATooLargeFileIntoARetry)
{
    KZephTyxSubPage *plan = openCloud();
    // This limits a single file: 9000 bytes are over 1000, however much space the account has. The
    // guide therefore has to tell the two limits apart.
    startWithLimit("privileges/filesize_limit", 1000);
    failToUpload(plan);
    // The shift needs a 64-bit operand, as 1 << 40 would overflow an int.
    desktop.describe("accounts/1001/totalSpace", qint64(1) << 40);

    hoverAndClick(plan, "upgrade and upload");
    EXPECT_TRUE(comesToShowPage("Upgrade"));
    EXPECT_EQ(lastEvent(kLimitClick)["button"], "upgrade");

    // Now the limit that caused the failure rises to 1048576, above the 9000 bytes, and the offer
    // changes from an upgrade to a retry.
    desktop.describe("accounts/1001/privileges/filesize_limit", 1 << 20);
    hoverAndClick(plan, "retry now");
    EXPECT_TRUE(waitUntil([&] { return desktop.cloud().file(file.id)->size() == 9000; }));
}

TEST_F(Pane2024, LooksAtTheShareTipOnceForFiveSeconds)
{
    KZephTyxSubPage *plan = openCloud();
    // A local PDF must not use up the single showing of the tip, which is why the flag is checked
    // before a cloud document is hovered.
    hover(openLocal("Scan.pdf"));
    EXPECT_FALSE(KNuboDlgHelper::hasShownShareUnifiedTooltip());

    hover(plan);
    ASSERT_TRUE(waitUntil([] { return mentions("Can be converted"); }));
    // A QPointer becomes null when its object is deleted, so the check below requires the tip to
    // be destroyed and not just hidden.
    const QPointer tip = widget()->findChild<KLiteToolTip *>();
    EXPECT_TRUE(waitUntil([] { return shows(withCountdown(4)); }));
    screenshotSkins(tip, "panel-2024-share-tip");
    // With 4 on the countdown, at most four seconds are left. 4500 ms pass the end with half a
    // second to spare.
    advance(4500ms);
    settle();
    EXPECT_FALSE(tip);

    // Loading the add-in again shows that the flag outlives it. A flag kept just in the add-in's
    // memory would bring the tip back.
    addin.unload();
    desktop.loadAddin();
    hover(plan);
    // Gives the tip time to appear before its absence is checked.
    advance(1s);
    EXPECT_FALSE(mentions("Can be converted"));
    EXPECT_TRUE(KNuboDlgHelper::hasShownShareUnifiedTooltip());
}

TEST_F(Pane2024, LooksOfEachKindOfDocument)
{
    KNuboDlgHelper::setShownShareUnifiedTooltip();
    supportModules({"TurnToOnlineDocument"});
    // Waits for a text typical of the state before taking the picture, so that a screenshot does
    // not catch the pane half filled or still showing the document before.
    const auto look = [&](const KZephSubPage *document, const QString &state, const QString &expected) {
        hover(document);
        EXPECT_TRUE(comesToMention(expected)) << qPrintable(state + ": " + texts().join(" | "));
        screenshot(state);
    };
    KZephTyxSubPage *plan = openCloud("Plan.docx", {{"folder", "Projects"}, {"starred", true}});
    look(plan, "cloud", "Download to local");
    // Changes the document already open, so the picture of its saved state has to be taken before
    // this.
    plan->setDirty(true);
    look(plan, "modified", "Modify not saved");
    look(openNew(), "unsaved", "File not saved");
    look(openLocal("Clients/North/Gardens and orchards/Quarterly report on the northern gardens and orchards.pdf"),
         "local", "Backup to TYX cloud drive");
    look(openOnline(desktop.addFile("Minutes.vpage")), "online", "Minutes");
    look(openOnline(desktop.addFile("Process.flow")), "diagram", "Process");

    // The folder is declared as synced before the document in it is opened and uploaded. Otherwise
    // the pane could take Budget.xlsx for an ordinary local file.
    desktop.describe("accounts/1001/localSyncFolders", QJsonArray{homePath("Documents/Synced")});
    KZephTyxSubPage *synced = openLocal("Synced/Budget.xlsx");
    desktop.call("uploadFile", {{"filePath", synced->getDocPath()}});
    look(synced, "sync-folder", "Sync Folder enabled");
    // Counted at the end so that it covers the panes of all the documents above.
    EXPECT_EQ(logged("missing"), 0) << logText();
}

TEST_F(Pane2024, AStarredDocumentNeverLooksUnstarredWhileTheCloudIsOutOfReach)
{
    const KZephTyxSubPage *plan = openCloud("Plan.docx", {{"starred", true}});
    const auto showsStar = [](const char *icon) {
        const auto *star = qobject_cast<QAbstractButton *>(find("tyx_tab_detail_pane_btn_star"));
        const auto picture = [](const QIcon &of) {
            // Both pictures are brought into one format, because QImage also compares formats and
            // equal pixels could otherwise count as different.
            return of.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32);
        };
        return star && picture(star->icon()) == picture(KDrawHelper::loadIcon(icon, star));
    };
    hover(plan);
    ASSERT_TRUE(waitUntil([&] { return showsStar("panel_star_mark"); }));

    // Each case breaks the connection in one way and knows how to restore it. The loop waits for
    // the filled star after mending, so the next case starts from a working connection.
    const struct
    {
        const char *why;
        std::function<void()> cause;
        std::function<void()> mend;
    } cases[] = {
        {"stopped", [&] { desktop.proxy().stopNuboProcess(); }, [&] { desktop.startSyncProcess(); }},
        {"signed out", [&] { desktop.describe("session", QJsonValue::Null); },
         [&] { desktop.describe("session/userId", "1001"); }},
    };
    for (const auto &[why, cause, mend] : cases) {
        SCOPED_TRACE(why);
        cause();
        hover(plan);
        // Asks for less than a filled star: while the state is unknown the pane may show something
        // else, but not the empty star, which would claim that the document is unstarred.
        EXPECT_FALSE(showsStar("panel_star_unmark"));
        mend();
        hover(plan);
        EXPECT_TRUE(waitUntil([&] { return showsStar("panel_star_mark"); }));
    }
}

// Home lists each file with its star, and the pane of a document opened from there shows it before anybody asked.
TEST_F(Pane2024, TheStarOfADocumentNobodyAskedAboutIsAsTheHostLastHeard)
{
    const auto starButton = [] { return qobject_cast<QAbstractButton *>(find("tyx_tab_detail_pane_btn_star")); };
    const auto shown = [&] {
        const QAbstractButton *star = starButton();
        const auto picture = [](const QIcon &of) {
            return of.pixmap(16).toImage().convertToFormat(QImage::Format_ARGB32);
        };
        // A missing or disabled button makes no statement about the star. An enabled one does, and
        // without the filled picture it counts as empty.
        if (!star || !star->isEnabled())
            return QString("neither");
        return picture(star->icon()) == picture(KDrawHelper::loadIcon("panel_star_mark", star)) ? QString("filled")
                                                                                                : QString("empty");
    };
    const cloud::File starred = desktop.addFile("Starred.docx", "a", {{"starred", true}});
    const cloud::File plain = desktop.addFile("Plain.docx", "b");
    const cloud::File unlisted = desktop.addFile("Unlisted.docx", "c", {{"starred", true}});
    // The documents are opened while this array is built, thus before the sync process stops. The
    // third is starred in the cloud too, but it is not opened from Home, so the host has not heard
    // of its star and must show neither state.
    const struct
    {
        KZephTyxSubPage *document;
        const char *expected;
    } cases[] = {
        {desktop.openFetchedFromHome(starred), "filled"},
        {desktop.openFetchedFromHome(plain), "empty"},
        {desktop.openFetched(unlisted), "neither"},
    };
    // From here on nobody can answer a question about a star. What the pane shows must come from
    // what was known earlier.
    desktop.proxy().stopNuboProcess();
    for (const auto &[document, expected] : cases) {
        SCOPED_TRACE(expected);
        hover(document);
        ASSERT_TRUE(waitUntil([&] { return starButton() && starButton()->isVisible(); }));
        EXPECT_EQ(shown(), expected);
        screenshotSkins(widget(), QString("pane2024-star-%1").arg(expected));
    }
}

// Signs in user 2001 of company 70, who is an administrator unless a test describes another role.
// Paths under "accounts/1001" have no effect on this user.
class CompanyPane2024 : public Pane2024
{
protected:
    CompanyPane2024()
        : Pane2024(Desktop::Company)
    {
    }
};

TEST_F(CompanyPane2024, LooksToThePurchasePageForAnAdministrator)
{
    KNuboDlgHelper::setShownShareUnifiedTooltip();
    KZephTyxSubPage *plan = openCloud();
    desktop.describe("accounts/2001/totalSpace", 20);
    failToUpload(plan);

    hover(plan);
    ASSERT_TRUE(comesToMention("purchase and expand")) << qPrintable(texts().join(" | "));
    screenshot("company-full");
    click("purchase and expand");
    ASSERT_TRUE(comesToShowPage("Upgrade the company package"));
    const auto *page = qobject_cast<KZephWebPage *>(desktop.window()->tabBar()->currentTab()->subPage()->page());
    // The title alone would not show where the offer leads, so the address is checked up to its
    // query. The parameters are left open.
    EXPECT_TRUE(page->url().startsWith("https://plus.knubo.example/buy?")) << qPrintable(page->url());
}

TEST_F(CompanyPane2024, TheBannerOfAFullCompanyWordsTheOffersAndHearsOfThem)
{
    supportModules({"KNuboDlgSpaceFullMoreService"});
    KZephTyxSubPage *plan = openCloud();
    // Two limits apply at once, 5 for the company and 20 for the user. The banner is about the
    // company, and its reports carry the company's id.
    desktop.describe("companies/70/totalSpace", 5);
    startWithLimit("totalSpace", 20);
    failToUpload(plan);

    // Both buttons open a page with the same title, so it is the "operation" in the report that
    // tells which one was heard. Contains allows for other reports of the same event.
    for (const auto &[text, operation] : {std::pair{"Learn more", "click_left_btn"}, {"Upgrade", "click_right_btn"}}) {
        hoverAndClick(plan, text);
        EXPECT_TRUE(comesToShowPage("Upgrade the company package"));
        const QList<Fields> reports = events("topbanner_cloudtag");
        EXPECT_THAT(reports, Contains(Fields{{"operation", operation},
                                             {"company_id", "70"},
                                             {"user_id", "2001"},
                                             {"package", "team_basic"},
                                             {"policy_id", "11"},
                                             {"task_id", "12"},
                                             {"role", "superadmin"}}));
    }
}

struct StorageCase
{
    int role;
    // The text of the link in the pane. The page after it is the address that the page browser
    // must be launched with.
    const char *link;
    const char *page;
};

/// An ordinary member, and an administrator.
class CompanyStorage : public CompanyPane2024, public testing::WithParamInterface<StorageCase>
{
};

// The cases run as CompanyPane2024/CompanyStorage.EachRoleSeesItsOwnStoragePage/0 for the member
// and /1 for the administrator. Reordering the values changes these names.
INSTANTIATE_TEST_SUITE_P(
    CompanyPane2024, CompanyStorage,
    testing::Values(StorageCase{3, "more cloud services",
                                "https://plus.knubo.example/fab/cloud-edu/?from=space_pc_homepage"},
                    StorageCase{1, "clear space", "https://work.knubo.example/base/space/report/usage"}));

TEST_P(CompanyStorage, EachRoleSeesItsOwnStoragePage)
{
    // Role and space are described before the document opens, so the pane meets this user in the
    // role under test from the start.
    desktop.describe("accounts/2001/roleId", GetParam().role);
    desktop.describe("accounts/2001/totalSpace", 20);
    KZephTyxSubPage *plan = openCloud();
    failToUpload(plan);
    hoverAndClick(plan, GetParam().link);
    EXPECT_THAT(launches().value(0).arguments, Contains(KNuboDlgHelper::pageBrowserLink(GetParam().page)));
}

TEST_F(CompanyPane2024, AMemberAppliesForSpaceInOneDialog)
{
    desktop.describe("accounts/2001/roleId", 3);
    desktop.describe("accounts/2001/totalSpace", 20);
    KZephTyxSubPage *plan = openCloud();
    failToUpload(plan);

    hover(plan);
    ASSERT_TRUE(comesToMention("apply expand")) << qPrintable(texts().join(" | "));
    // Keeps the button in order to click it twice in a row. The pane is not hovered in between, so
    // the second click meets the dialog that the first has opened.
    auto *apply = qobject_cast<QAbstractButton *>(find("apply expand"));
    apply->click();
    apply->click();
    const auto dialogs = widget()->findChildren<KSpaceTransfiniteDlg *>();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(dialogs[0]->isVisible());
    const auto labels = dialogs[0]->findChildren<QLabel *>();
    // The quotation marks are part of the wanted text: the dialog names the document it applies
    // for.
    EXPECT_TRUE(
        std::ranges::any_of(labels, [](const QLabel *label) { return label->text().contains("\"Plan.docx\""); }));

    // Calls the handler directly in place of a click. The application then opens as a page in the
    // main window, not through the page browser.
    dialogs[0]->onLeftButtonClicked();
    const auto *page = qobject_cast<KZephWebPage *>(desktop.window()->centralArea()->currentPage());
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->url().contains("/apply?comp_id=70")) << qPrintable(page->url());
}

// With a delegate that says what the test wants

class ScriptedDelegate : public TabStatusDelegate
{
public:
    // The list "hidden" alone decides. An element that is not in it counts as unrestricted, so a
    // test names just what it wants gone.
    int elementState(PaneElement element) override
    {
        return hidden.contains(element) ? kElementHidden : kElementUnrestricted;
    }
    QString suffix() override { return fileSuffix; }
    LocationInfo locationInfo() override { return {folder, true}; }
    bool isSpaceError(int code) override { return code == int(UploadError::SpaceFull); }
    void retryCloudSync() override { calls << "retry"; }
    void showHistory() override { calls << "history"; }
    void moveToFolder() override { calls << "move"; }
    void convertToOnlineDocument() override { calls << "convert"; }
    bool openRelatedLocalFile() override
    {
        calls << "related";
        return true;
    }

    // Both warnings are hidden by default, which leaves the save row free to show the time of the
    // last save.
    QList<PaneElement> hidden{PaneElement::NotSavedRow, PaneElement::ModifiedRow};
    QString fileSuffix = "docx";
    QString folder = "My cloud\\Projects";
    // Filled in the order of the calls, so ElementsAre checks the order as well as what was
    // called.
    QStringList calls;
};

// Shows the pane in a bare panel, without the main window's flow, so that a test can bind any mix
// of data. The suite is declared first and therefore destroyed last, after the panel, the pane and
// the delegate.
class Pane2024Rows : public testing::Test, public PaneView
{
protected:
    Pane2024Rows()
    {
        // The switch and the modules are set before init(), so that it finds the 2024 pane
        // enabled.
        setConfigItem("60/59369", {{"enable_tabpanel2024", true}});
        supportModules({"Account", "Dralvex", "TabPanel2024"});
        KNubodlgDvxMgr::instance()->init();
    }

    // Builds the pane on the first call and reuses it afterwards, as happens when the user changes
    // tabs. A row that resetContent() fails to clear would therefore show up in the next bind. The
    // delegate is set before its data, so the pane is already connected when the item arrives.
    void bind(const StringMap &item)
    {
        if (!pane) {
            panel = std::make_unique<MainTabStatusPanel>();
            pane = new KTabDetailPane2024;
            // The panel's layout makes the pane a child of the panel, which deletes it. The plain
            // pointer in the fixture owns nothing.
            panel->layout()->addWidget(pane);
            pane->setPanel(panel.get());
        }
        pane->resetContent();
        pane->setDelegate(delegate);
        delegate->setFileSrc(FileSrcType::RoamingCloud);
        delegate->setItemData(item, true);
        panel->show();
        settle();
    }

    // Speaks for the delegate: the pane hears the result of a backup although none has run.
    void hearBackup(const StringMap &status) { emit delegate->sigQueryBackupComplete({}, status); }

    Suite suite;
    std::shared_ptr<ScriptedDelegate> delegate = std::make_shared<ScriptedDelegate>();
    std::unique_ptr<MainTabStatusPanel> panel;
    KTabDetailPane2024 *pane = nullptr;
};

TEST_F(Pane2024Rows, LooksWithEveryRowAndWithoutTheModesOfAPdf)
{
    const StringMap item{{"fileSrc", "7"},
                         {"filePath", "x"},
                         {"title", "x"},
                         {"custom.recentDataTime", "2001-02-03 04:05"},
                         {"custom.fileStateErrorString", "Used by <b>Ann</b> &amp; Bo"},
                         {"custom.uploadFailHandleType", "6"}};
    const QStringList modes{"Convert to web document", "Edit using local mode", "Return to collaboration"};
    // This title wins over the "title" of the item. The item says "x", yet the last check finds
    // "Plan.docx".
    delegate->setTitle("Plan.docx");
    bind(item);
    for (const QString &text : modes + QStringList{"View associated local documents", "Retry"})
        EXPECT_TRUE(shows(text)) << qPrintable(text);
    EXPECT_FALSE(shows("Download to local"));
    panel->resize(panel->sizeHint());
    screenshotSkins(panel.get(), "panel-2024-every-row");
    click("Retry");
    EXPECT_THAT(delegate->calls, ElementsAre("retry"));

    delegate->fileSuffix = "pdf";
    bind(item);
    for (const QString &text : modes)
        EXPECT_FALSE(shows(text)) << qPrintable(text);

    // ModifiedRow is not hidden here, but its text stays away: this item has no "isDitry", unlike
    // those of TheSaveRowFollowsTheDocument.
    delegate->hidden = {PaneElement::LocalCard, PaneElement::CloudCard, PaneElement::NotSavedRow};
    bind({{"title", "x"}});
    EXPECT_THAT(texts(), ElementsAre("Plan.docx", "Star", "Share send")) << "nothing is left of the previous tab";
}

TEST_F(Pane2024Rows, EachRowReportsAndLeavesTheRestToTheDelegate)
{
    bind({{"fileSrc", "7"}, {"filePath", "x"}, {"custom.recentDataTime", "2001-02-03 04:05"}});
    for (const char *row : {"Recently saved: 2001-02-03 04:05", "tyx_tab_detail_pane_btn_moveto",
                            "tyx_tab_detail_pane_lbl_cloud2web", "tab_detail_pane_widget_association_group"})
        click(row);
    // One call for each row clicked, in the same order. Names and visible texts are mixed in the
    // list above because click() takes either.
    EXPECT_THAT(delegate->calls, ElementsAre("history", "move", "convert", "related"));
    EXPECT_EQ(lastEvent("filetagattribute_history_click")["name"], "viewall");
    EXPECT_EQ(events("filetagattribute_move").size(), 1);
    EXPECT_TRUE(lastEvent("filetagattribute_convertonlinefile").contains("filesize"));
    EXPECT_EQ(lastEvent("filetagattribute_otheroperation")["action"], "click_view_localfile");

    // These two need the document's page, and this delegate has none.
    click("tyx_tab_detail_pane_btn_loacl_edit");
    // Still the report of the association row clicked in the loop: without a page, the click on
    // local editing must add none. "Return to collaboration" does report, page or not.
    EXPECT_EQ(lastEvent("filetagattribute_otheroperation")["action"], "click_view_localfile");
    click("Return to collaboration");
    EXPECT_EQ(lastEvent("filetagattribute_otheroperation")["action"], "click_return_to_cooperative");
}

TEST_F(Pane2024Rows, TheSaveRowFollowsTheDocument)
{
    // Each case lays its item over a modified document with a known time of saving. A "fileState"
    // of "1" turns the time into "syncing", an empty time leaves no save row at all, and
    // "isAutoSaving" replaces the warning and its "Save Now".
    const struct
    {
        StringMap item;
        QList<PaneElement> hidden;
        QStringList expected;
    } cases[] = {
        {{}, {PaneElement::NotSavedRow, PaneElement::ModifiedRow}, {"Recently saved: 2001-02-03 04:05"}},
        {{{"fileState", "1"}}, {PaneElement::NotSavedRow, PaneElement::ModifiedRow}, {"syncing"}},
        {{{"custom.recentDataTime", ""}}, {PaneElement::NotSavedRow, PaneElement::ModifiedRow}, {}},
        {{}, {PaneElement::ModifiedRow}, {"File not saved", "Save Now"}},
        {{}, {PaneElement::NotSavedRow}, {"Modify not saved", "Save Now"}},
        {{{"isAutoSaving", "1"}}, {PaneElement::NotSavedRow}, {"syncing"}},
    };
    for (const auto &row : cases) {
        StringMap item{{"fileSrc", "2"}, {"isDitry", "1"}, {"custom.recentDataTime", "2001-02-03 04:05"}};
        item.insert(row.item);
        // Hiding both cards leaves the save row and the two buttons as the only texts, so the
        // whole list can be compared.
        delegate->hidden = row.hidden + QList{PaneElement::LocalCard, PaneElement::CloudCard};
        bind(item);
        EXPECT_EQ(texts(), row.expected + QStringList({"Star", "Share send"}));
    }
}

TEST_F(Pane2024Rows, AShortenedPathIsShownWholeAndAsItStandsUnderThePointer)
{
    const auto tipOf = [](const char *name) {
        QEvent enter(QEvent::Enter);
        QCoreApplication::sendEvent(find(name), &enter);
        // The tooltip object may outlast its showing and keep an earlier text. Only a visible one
        // counts, and a hidden one gives an empty string.
        const auto *tip = widget()->findChild<KLiteToolTip *>();
        return tip->isVisible() ? tip->defaultText() : QString();
    };
    bind({{"filePath", "x"}});
    // The short path fits into its row, so a tip would merely repeat it. The button beside it
    // shows no text and has a tip in any case.
    EXPECT_EQ(tipOf(kPath), "");
    EXPECT_EQ(tipOf("tyx_tab_detail_pane_btn_moveto"), "Move to");

    // Nine long folders force the path to be shortened. In the tip each backslash becomes " > ",
    // while "<b>" must appear as typed, since a folder may be called that and must not turn the
    // text bold.
    delegate->folder = "<b>Top" + QString("\\A rather long name").repeated(9);
    bind({{"filePath", "x"}});
    EXPECT_EQ(tipOf(kPath), "<b>Top" + QString(" > A rather long name").repeated(9));
}

TEST_F(Pane2024Rows, AFailedBackupIsAToastUnlessItIsOldNewsOrALimit)
{
    delegate->setTab(suite.openLocal()->getTab());
    bind({{"fileSrc", "1"}});
    int hides = 0;
    // Adds 1 for Hide and 0 for other actions. The connection has to follow bind(), which creates
    // the pane.
    QObject::connect(pane, &KBaseTabDetailPane::sigNotifyAction,
                     [&](NotifyActionType type) { hides += type == NotifyActionType::Hide; });

    hearBackup({{"backupState", "4"}, {"backupRecordExist", "1"}});
    EXPECT_TRUE(shows("Updating backup..."));
    EXPECT_FALSE(shows("View"));
    // While a backup runs the button lets mouse events through, so it cannot start a second one.
    // "View" is withheld too, although a backup exists already.
    EXPECT_TRUE(find(kBackupButton)->testAttribute(Qt::WA_TransparentForMouseEvents));

    // Differs from the last answer below in "backupFromQuery" alone, whose value is empty, so its
    // presence is what counts. The failure is old news and gets no toast, but the button must work
    // again.
    hearBackup({{"backupState", "2"}, {"backupErrorMessage", "No"}, {"backupFromQuery", ""}});
    EXPECT_FALSE(find(kBackupButton)->testAttribute(Qt::WA_TransparentForMouseEvents));
    hearBackup({{"backupState", "2"}, {"backupErrorMessage", "Full"}, {"backupErrorCode", "32"}});
    // The count covers the three answers so far, so Hide may not be sent for each of them.
    EXPECT_EQ(hides, 1);
    EXPECT_THAT(events("filetagattribute_backupdrive"), testing::IsEmpty());

    // The same failure as before, now neither from a query nor with the code of a limit. It is the
    // one that reaches the user as a toast and is reported.
    hearBackup({{"backupState", "2"}, {"backupErrorMessage", "No"}});
    EXPECT_EQ(lastEvent("filetagattribute_backupdrive")["action"], "show_fail_toast");
}

} // namespace
