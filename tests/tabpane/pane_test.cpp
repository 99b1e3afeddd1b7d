// The classic pane against a scripted sync process.

#include "messages/dcx.h"
#include "messages/nubo.h"
#include "os/namedmutex.h"
#include "runtime/sampleconfiguration.h"
#include "runtime/zullite.h"
#include "services/veskermgr.h"
#include "shell/standalonewindow.h"
#include "shell/startpage.h"
#include "support/config.h"
#include "support/modal.h"
#include "support/outside.h"
#include "support/paneview.h"
#include "tabpane/doctabstatuspane.h"
#include "tabpane/filepane.h"
#include "widgets/infocollector.h"

#include <QStandardPaths>
#include <QThreadPool>
#include <QToolTip>

using namespace knubodlg;
using namespace test;
using testing::Contains;
using testing::ElementsAre;
using tyx::nubo::RenameArg;

namespace {

// Shows the pane for documents of a test suite whose sync process is replaced by a ScriptedProxy.
// A test opens a document, shows the pane through show(), works it by its visible texts and reads
// the requests that reached the proxy. Replies are given ahead with answer(), or later with
// reply() to a request that was kept, which lets a test choose what happens in between.
class ClassicPane : public testing::Test, public PaneView
{
protected:
    // These run before a pane exists, since pane() makes it on first use. The two calls that
    // follow a rename get a standing answer. The rename itself has none, so it stays open until a
    // test answers it.
    ClassicPane()
    {
        supportModules({"CloudDocs", "UploadErrorVIPInfo", "KNuboDlgCloudFileInfoIcon"});
        for (const char *option : {"cloudPath", "cloudPathAndVersionIcon", "cloudManageStorage"})
            setModuleValue("TabTooltipDialogCustom", option, true);
        setCloudSetting("supportStarTarget", true);
        proxy.answer("uploadWhiteListOperation");
        proxy.answer("updateCacheAfterRename");
    }

    /// Made on first use, after the test's own settings.
    KZephDocTabStatusPane &pane()
    {
        if (!m_pane)
            m_pane = new KZephDocTabStatusPane(suite.window());
        return *m_pane;
    }

    // Shows the pane at once, without the delay of showPane, and returns the document for
    // chaining. The unique connection allows a document to be shown again without its notices
    // reaching the pane twice.
    KZephTyxSubPage *show(KZephTyxSubPage *document)
    {
        QObject::connect(document, &KZephTyxSubPage::knubodlgNotice, &pane(), &KZephDocTabStatusPane::officeSpaceNotify,
                         Qt::UniqueConnection);
        suite.window()->activateWindow();
        settle();
        pane().setWidgetType(document->widgetType());
        pane().showPaneNow(document->getTab());
        settle();
        return document;
    }

    // Writes the given values over the document's record and keeps the others, as an update from
    // the process would. A fileState set when the document was opened therefore still counts
    // unless it is named again.
    void change(const KZephTyxSubPage *document, const Values &values)
    {
        CloudItemData item = suite.statusMgr().getItemData(document->getDocPath());
        item.insert(values);
        suite.statusMgr().setItemData(document->getDocPath(), item);
        settle();
    }

    /// A cloud document whose file lies at `path`.
    KZephTyxSubPage *openCloudAt(const QString &path, Values values = {})
    {
        KZephTyxSubPage *document = suite.openCloud();
        // The record of the opened document is copied to the new path before the document moves
        // there, so it finds its data at once. The file path goes in last, so that the given
        // values cannot replace it.
        CloudItemData item = suite.statusMgr().getItemData(document->getDocPath());
        item.insert(values);
        item.insert("filePath", writeFile(path, "Plan"));
        suite.statusMgr().setItemData(path, item);
        document->setDocPath(path);
        return document;
    }

    // Programs are started on the thread pool, so the pool has to finish before the list is read.
    // With no launch the index is -1, and value() then gives an entry without arguments.
    static QStringList lastLaunch()
    {
        QThreadPool::globalInstance()->waitForDone();
        return launches().value(launches().size() - 1).arguments;
    }

    // Declared before the proxy, which is a reference into it and is set up from it.
    Suite suite;
    ScriptedProxy &proxy = suite.proxy();
    // A QPointer turns null when the pane is deleted, so pane() never hands out a dead one and
    // makes another instead.
    QPointer<KZephDocTabStatusPane> m_pane;
};

TEST_F(ClassicPane, ComesAfterItsDelayAndGoesWithPointerOrTab)
{
    KZephTyxSubPage *plan = suite.openCloud();
    // Showing for no tab has to be harmless. The next call starts the delay, and hiding after 500
    // ms must cancel it, so even two seconds later nothing has come up.
    pane().showPane(nullptr);
    pane().showPane(plan->getTab());
    advance(500ms);
    pane().hidePane();
    advance(2s);
    EXPECT_FALSE(isVisible());

    // Still hidden at 500 ms and visible at 1100 ms, so the delay ends somewhere between the two.
    pane().showPane(plan->getTab());
    advance(500ms);
    EXPECT_FALSE(isVisible());
    advance(600ms);
    EXPECT_TRUE(isVisible());
    // The pane starts 5 to the left of the tab and 8 above its lower edge: for a tab 32 high, that
    // is (-5, 24) from the tab's corner.
    EXPECT_EQ(pane().pos(), plan->getTab()->mapToGlobal({-5, plan->getTab()->height() - 8}));

    // From the pane back to its tab: nothing is lost.
    pane().hidePane();
    pane().showPane(plan->getTab());
    advance(300ms);
    EXPECT_TRUE(shows("My Cloud Documents"));

    KZephTyxSubPage *shared = suite.openCloud("Shared.docx", "502");
    // A document in cooperation gets no pane, even from showPaneNow.
    shared->setInCooperation(true);
    show(shared);
    EXPECT_FALSE(isVisible());

    // Discarding the document takes its pane along, although nobody asked the pane to hide.
    show(plan)->discard();
    EXPECT_FALSE(isVisible());
}

TEST_F(ClassicPane, NothingOfOneDocumentStaysForTheNext)
{
    // Set before the first show, since it decides with uploadCode 44 whether a copy is offered.
    setCapability(zullite::CollaborationService);
    show(suite.openCloud("Old.docx", "501", {{"fileState", "3"}, {"uploadCode", "44"}}));
    EXPECT_TRUE(shows("Save a copy"));
    EXPECT_FALSE(shows("location"));
    screenshot("upgrade-notice");

    show(suite.openLocal());
    EXPECT_TRUE(shows("Notes.docx") && shows("location"));
    EXPECT_FALSE(shows("Save a copy"));
    // The local document must not send along an operaInfo left over from the notice before it.
    click("Share");
    EXPECT_EQ(proxy.last("showWebDialog").as<dcx::ShowWebDialogArg>().operaInfo, "");
}

TEST_F(ClassicPane, LoadingDocumentOffersActionsOnceItIsOpen)
{
    DUdInfoCDetail::forceRandomHit(true);
    KZephOpenRequest request;
    request.filePath = writeFile(homePath("Documents/Slow.docx"), "Slow");
    // The document already has a tab but is not open, so the pane can show its name and no
    // actions.
    KZephTyxSubPage *slow = suite.addLoadingDocument(request);
    show(slow);
    EXPECT_EQ(lastEvent("filetagattribute_show"),
              (Fields{{"version", "1"}, {"auto_show", "false"}, {"type", "doc"}, {"status", "loading"}}));
    // On an open document a click on the name starts a rename. Here it has to give a tip instead.
    click("Slow.docx");
    EXPECT_THAT(QToolTip::text().toStdString(), testing::StartsWith("Loading document"));

    // The pane is not shown again: the end of the loading alone has to bring the actions.
    slow->load();
    settle();
    EXPECT_TRUE(shows("Share") && shows("Upload now"));
}

TEST_F(ClassicPane, OutsideTextIsNeverMarkup)
{
    setConfig(nxl::ConfigFile::Online, "KnowCloudSvr/text", "<b>More</b>");
    setConfig(nxl::ConfigFile::Online, "KnowCloudSvr/url", "https://help.knubo.example/cloud");
    // The file name, the creator of the group and, further down, the error message all carry tags.
    // A label that guessed its format could take them for rich text.
    KZephTyxSubPage *plan = show(suite.openCloud("<b>Plan.docx", "501",
                                                 {{"fileState", "3"},
                                                  {"errorCode", "32"},
                                                  {"errorMessage", "The cloud space of this team owner is full"},
                                                  {"groupCreatorName", "Bo <i>"}}));
    screenshot("team-full");
    change(plan, {{"errorCode", "7"}, {"errorMessage", "<h1>No</h1>"}});
    for (const char *text : {"<b>Plan.docx", "<h1>No</h1>"})
        EXPECT_EQ(static_cast<QLabel *>(find(text))->textFormat(), Qt::PlainText);

    show(suite.openLocal("A rather long name for some notes, which needs more than two lines of the pane.docx"));
    screenshot("local-long-name");
    // The tip holds a link and so must be rich text. The configured text is escaped within it,
    // which is why it is searched for as "&lt;b&gt;More".
    auto *tip = static_cast<QLabel *>(find(texts().filter("&lt;b&gt;More").value(0)));
    emit tip->linkActivated("underline");
    EXPECT_EQ(suite.window()->centralArea()->currentPage()->widgetType(), KZephPluginWidget::Browser);
    EXPECT_EQ(lastEvent("learning_tip_cloud")["action"], "click");
}

TEST_F(ClassicPane, OversizedFileIsMeasuredAndGuided)
{
    supportModules({"LimitUploadTipWithVesker"});
    proxy.setPrivilege("filesize_limit", 1024 * 1024);
    // The record gives no size, so the pane has to measure the file. 3 * 1024 * 1024 bytes show as
    // 3.00 MB, above the limit of 1024 * 1024. The size arrives some time after the pane, hence
    // the wait below.
    KZephTyxSubPage *plan = suite.openCloud(
        "Plan.docx", "501", {{"fileState", "3"}, {"errorCode", "19"}, {"errorMessage", "big"}, {"fileSize", ""}});
    writeFile(plan->getDocPath(), QByteArray(3 * 1024 * 1024, 'x'));
    show(plan);
    ASSERT_TRUE(waitUntil([] { return shows("3.00 MB"); }));
    EXPECT_TRUE(mentions("exceeds the 1MB upload limit"));
    screenshot("too-large");

    // The first failure has asked for the tips.
    ASSERT_TRUE(waitUntil([] { return KNubodlgVeskErMgr::instance()->canShowFileSizeTip(); }));
    // Now the record has a size of its own, still above the limit, so the notice stays while the
    // tips that have arrived add their link.
    change(plan, {{"fileSize", "3000000"}});
    const QSignalSpy pages(&proxy, &KCloudSvrProxy::pageRequested);
    click("Raise the limit");
    EXPECT_TRUE(
        QUrl::fromPercentEncoding(pages.value(0).value(0).toByteArray())
            .contains("pc_file_size&position=pc_limit_panel_file&payconfig=filesize_limit&component=writer&biz"));
    EXPECT_EQ(lastEvent("filetagattribute_exceedlimit_click")["exceed_type"], "attachment");
}

TEST_F(ClassicPane, NoticesComeAndGoWithTheRecord)
{
    removeModule("TabTooltipDialogCustom");
    // The code -2 gives its text without any fileState, and with the custom module removed.
    KZephTyxSubPage *plan = show(suite.openCloud("Plan.docx", "501", {{"errorCode", "-2"}}));
    EXPECT_TRUE(mentions("active cancellation"));
    screenshot("cancelled");
    // The new error code replaces -2. Together with an old version it makes a conflict, so neither
    // the earlier text nor one for code 7 may show.
    change(plan, {{"fileState", "3"}, {"errorCode", "7"}, {"isOldVersion", "1"}});
    EXPECT_FALSE(mentions("cancellation") || mentions("Unable to connect")) << "a conflict has no text";

    change(plan, {{"uploadCode", "44"}});
    bool asked = false;
    // Set before the click, since a modal dialog may not return control until it is closed. The
    // flag proves that a dialog really came.
    onNextDialog([&](QDialog *dialog) {
        asked = true;
        dialog->reject();
    });
    click("Save a copy");
    EXPECT_TRUE(asked);

    // Held by the test until its end in place of the drive program, so the drive still counts as
    // running when the pane is shown again.
    os::NamedMutex drive("__#_SUPPORT_NUBODESK_TYXDRIVE_MUTEX_KEY_#__");
    ASSERT_TRUE(drive.tryLock());
    setDriveMode(true);
    setCloudSetting("usercenter/1001/cacheFileRoot", sampleUser().userCacheFolder);
    show(plan);
    change(plan, {{"fileState", "0"}});
    EXPECT_TRUE(shows("Synchronizing data, please wait") && shows("location"));
    screenshot("drive");
}

TEST_F(ClassicPane, CodesThatOnlyTheHostActsOnChangeNothingHere)
{
    KZephTyxSubPage *plan = show(suite.openCloud("Plan.docx", "501", {{"fileVersion", "3"}}));
    // All texts in their order, so a text that is added, lost or moved makes the comparison fail.
    const QStringList before = texts();
    change(plan, {{"downCode", "12"},
                  {"isModify", "1"},
                  {"newVersionFilePath", "/tmp/Plan (2).docx"},
                  {"isSupportKCooperateArea", "true"},
                  {"stateMgrInfo", R"({"cloudState":{"minorState":9}})"}});
    EXPECT_EQ(texts(), before);
}

TEST_F(ClassicPane, MemberKeepsManageStorage)
{
    NuboUserInfo member = sampleUser();
    member.vipType = VipType::TyxVip;
    // The account changes before the pane is first shown, so its texts are made for the member
    // from the start.
    proxy.signIn(member);
    show(suite.openCloud("Plan.docx", "501", {{"fileState", "3"}, {"errorCode", "32"}, {"errorMessage", "full"}}));
    EXPECT_FALSE(shows("upgrade and expand"));
    const QWidget *link = find("manage storage");
    ASSERT_TRUE(link);
    // The link's geometry is in its parent's coordinates, as is the parent's rect(), so this tells
    // whether the link fits without being cut off.
    EXPECT_TRUE(link->parentWidget()->rect().contains(link->geometry()));
}

TEST_F(ClassicPane, CancelledRenameFinishesOnItsOwnDocument)
{
    KZephTyxSubPage *a = suite.openCloud("A.docx", "501");
    KZephTyxSubPage *b = suite.openCloud("B.docx", "502");
    show(a);
    click("A.docx");
    screenshot("editing");
    // With A's name being edited, neither showing B nor hiding may take the pane away from A.
    pane().showPaneNow(b->getTab());
    pane().hide();
    EXPECT_EQ(pane().getTab(), a->getTab()) << "an open editor holds the pane";
    // A "%2" in the name would be replaced if the name went through another QString::arg, so it
    // has to arrive unchanged.
    enterName("100%2");
    EXPECT_TRUE(shows("rename..."));
    screenshot("renaming");
    // The request is already on its way, so this does not stop the rename. Its reply comes when
    // the pane shows B, and it still has to give A its new title and tell the cache about file
    // 501.
    click("cancel");

    show(b);
    click("B.docx");
    proxy.reply(proxy.last("rename"), RenameResult());
    advance(3s);
    EXPECT_EQ(a->windowTitle(), "100%2.docx");
    EXPECT_EQ(b->windowTitle(), "B.docx");
    EXPECT_EQ(proxy.last("updateCacheAfterRename").arguments["fileId"], "501");
    EXPECT_TRUE(editor()) << "the end of A's rename leaves B's editor alone";

    b->discard();
    EXPECT_FALSE(isVisible());
    // The one request is A's: B's editor was open when B was discarded, and that must not send its
    // name.
    EXPECT_EQ(proxy.count("rename"), 1);
}

TEST_F(ClassicPane, FailedRenameCanBeRetried)
{
    proxy.refuse("rename");
    show(suite.openCloud());
    // A name that has not changed sends nothing to the cloud.
    rename("Plan.docx", "Plan");
    EXPECT_EQ(proxy.count("rename"), 0);
    rename("Plan.docx", "Budget");
    advance(1s);
    EXPECT_TRUE(shows("rename fail(network error)"));

    proxy.answer("rename", RenameResult());
    // The rename now succeeds and the step after it fails. The count of 2 is the refused attempt
    // and the retry; a third would be the old name being put back.
    proxy.fail("uploadWhiteListOperation");
    click("retry");
    enterName("Budget");
    EXPECT_TRUE(shows("rename fail"));
    EXPECT_EQ(proxy.count("rename"), 2) << "no rollback";
}

// The cache is told last, when the cloud and the disk carry the new name; by then the user may have signed out.
TEST_F(ClassicPane, RenameThatTheCacheRefusesFailsUnlessNobodyIsSignedInAnyMore)
{
    proxy.answer("rename", RenameResult());
    // Takes the place of the fixture's standing answer, so the request stays open and the sign-out
    // can fall between the rename and the cache's refusal.
    proxy.hold("updateCacheAfterRename");
    const auto renameAndRefuse = [&](KZephTyxSubPage *document, const QString &name, bool signOut) {
        show(document);
        rename(document->windowTitle(), name);
        if (signOut)
            proxy.signOut();
        proxy.replyFailure(proxy.last("updateCacheAfterRename"));
        advance(1s);
        // In both cases the document has its new name before the cache refuses, so the failure
        // concerns the cache alone.
        EXPECT_EQ(document->windowTitle(), name + ".docx");
    };

    renameAndRefuse(suite.openCloud("A.docx", "501"), "Apples", false);
    EXPECT_TRUE(shows("rename fail") && shows("retry"));

    renameAndRefuse(suite.openCloud("B.docx", "502"), "Bananas", true);
    EXPECT_TRUE(shows("Bananas.docx"));
    EXPECT_FALSE(mentions("rename") || shows("retry"));
    // The end of the rename must also make the pane non-modal again, or it would go on blocking
    // its window.
    EXPECT_EQ(pane().windowModality(), Qt::NonModal);
}

TEST_F(ClassicPane, FileThatIsNotInTheCloudYetKeepsTheDisksRefusal)
{
    // The cloud would refuse as well, and that would show as a network error. Its absence and the
    // count of 0 show that the name was refused by the disk, where Taken.docx already lies.
    proxy.refuse("rename");
    const KZephTyxSubPage *plan = show(suite.openCloud("Plan.docx", "", {{"taskId", "7"}}));
    writeFile(QFileInfo(plan->getDocPath()).dir().filePath("Taken.docx"), "Taken");
    rename("Plan.docx", "Taken");
    advance(1s);
    EXPECT_TRUE(shows("retry"));
    EXPECT_FALSE(mentions("network error"));
    EXPECT_EQ(proxy.count("rename"), 0);
}

TEST_F(ClassicPane, CompanyFileIsOfferedTheCompanysUpgrade)
{
    setCloudSetting("diffUserIdentify", true);
    // The same size error as for a user's own file, but groupCorpId names a company, so the click
    // has to send upgradePlusVip instead of opening a page.
    show(suite.openCloud("Plan.docx", "501",
                         {{"fileState", "3"}, {"errorCode", "19"}, {"errorMessage", "big"}, {"groupCorpId", "8"}}));
    click("upgrade and upload");
    EXPECT_EQ(proxy.last("upgradePlusVip").arguments["utm_medium"], "uploadlimit");
}

TEST_F(ClassicPane, RoamingFileIsLookedUpBeforeItsRename)
{
    // The lookup gets an answer, since the rename waits for it. The rename itself is left open,
    // and the test reads what the request carries: the old name and the whole new path.
    proxy.answer("getCloudFileInfo", GetCloudFileInfoResult());
    show(openCloudAt(homePath("Documents/Plan.docx"), {{"isRoaming", "1"}}));
    rename("Plan.docx", "Budget");
    auto extra = messages::toQtMap(proxy.last("rename").as<RenameArg>().extraParam);
    EXPECT_EQ(extra["bRoamingFile"], "1");
    EXPECT_EQ(extra["roamingOldName"], "Plan.docx");
    EXPECT_EQ(extra["roamingNewPath"], homePath("Documents/Budget.docx"));
}

TEST_F(ClassicPane, LocalWorkbookIsRenamedUnlessOneOfThatNameIsOpen)
{
    setSwitch("LimitLocalRenameSupport2021", false);
    // Opened just so that a workbook of the name Taken is open.
    suite.openCloud("Taken.xlsx");
    show(suite.openLocal("Sums.xlsx"));
    rename("Sums.xlsx", "Taken");
    EXPECT_EQ(QToolTip::text(), "Does not support the same name as the opened table");
    // The refusal has left the old name in place, so the editor is opened through it once more.
    rename("Sums.xlsx", "Totals");
    advance(1s);
    EXPECT_TRUE(shows("Totals.xlsx"));
    EXPECT_TRUE(QFile::exists(homePath("Documents/Totals.xlsx")));
    // Counts cannot be negative, so a sum of 0 means that neither call was sent for a local file.
    EXPECT_EQ(proxy.count("rename") + proxy.count("updateCacheAfterRename"), 0);
}

TEST_F(ClassicPane, LateRepliesStayWithTheirDocument)
{
    KZephTyxSubPage *a = suite.openCloud("A.docx", "501");
    KZephTyxSubPage *b = suite.openCloud("B.docx", "502");
    show(a);
    // Kept now, because once B is shown the last request of this kind is B's.
    const Request starsOfA = proxy.last("getStarItemInfo");
    click("hollowStar");
    // The first click is still unanswered, so the second must not send another request.
    click("hollowStar");
    EXPECT_EQ(proxy.count("setStarItem"), 1);
    click("View all versions");

    // Both replies for A come while B is shown. B must not get A's star, yet the versions still
    // open for file 501, on which they were asked for.
    show(b);
    proxy.reply(proxy.last("setStarItem"), SetStarItemResult());
    proxy.reply(proxy.last("checkCurrentOnSecretFolder"), CheckCurrentOnSecretFolderResult());
    settle();
    EXPECT_TRUE(find("hollowStar"));
    EXPECT_EQ(proxy.last("showHistoryVersion").arguments["fileId"], "501");

    // B's own star arrives first. The late and empty reply for A must not take it away.
    proxy.reply(proxy.last("getStarItemInfo"), Values{{"response", R"({"item_map":{"502":1}})"}});
    proxy.reply(starsOfA, Values{{"response", ""}});
    settle();
    EXPECT_TRUE(find("filledStar"));
}

TEST_F(ClassicPane, VersionBeyondThePlanLeadsToTheGuide)
{
    // This answer would fill the star if the pane asked for it, so the hollow star shows that it
    // did not.
    proxy.answer("getStarItemInfo", Values{{"response", R"({"item_map":{"501":1}})"}});
    show(suite.openCloud("Plan.docx", "501", {{"historyId", "3"}}));
    EXPECT_EQ(proxy.count("getStarItemInfo"), 0); // a version has no star of its own
    EXPECT_FALSE(find("filledStar"));
    // The permission comes as upper-case text, and it still has to be read as a refusal for
    // Restore and Save as to lead to the guide.
    proxy.reply(proxy.last("getHistoryVersionsInfo"), Values{{"historyId", "3"},
                                                             {"specificHistoryFileSize", "4096"},
                                                             {"specificHistoryCanSaveOrRestore", "FALSE"},
                                                             {"specificHistoryLimitFreeConfig", "2"}});
    settle();
    EXPECT_TRUE(shows("4 KB"));
    for (const auto &[link, type] : {std::pair("Restore", "1"), std::pair("Save as", "0")}) {
        click(link);
        EXPECT_EQ(proxy.last("showHistoryVersionGuideDlg").arguments["type"], type);
        EXPECT_EQ(proxy.last("showHistoryVersionGuideDlg").arguments["limitFreeConfig"], "2");
    }
}

TEST_F(ClassicPane, OpenLocationFallsBackAndHandsOver)
{
    const QSignalSpy commands(suite.window()->startPage(), &KZephStartPage::commandReceived);
    const QSignalSpy disk(&proxy, &KZephCloudSvrProxy::cloudDiskRequested);
    const QSignalSpy owners(&suite.accountSdk(), &kacctoutsdk::KAccountSdkProxy::ownerAccountRequested);
    KZephTyxSubPage *plan = suite.openCloud();
    // The lookup's answer is set before the click that asks for it. The path holds "%2", which
    // must reach the command unchanged.
    const auto open = [&](KZephTyxSubPage *document, const char *idPath) {
        GetCloudFileInfoResult result;
        result.fileInfo.path = "Team\\50%2";
        result.fileInfo.idPath = idPath;
        result.fileInfo.id = "501";
        proxy.answer("getCloudFileInfo", result);
        show(document);
        click("open location");
    };

    open(plan, "7");
    EXPECT_EQ(commands.value(0).value(0).toString(), "loadCloudFiles&Team\\50%2&7&501");
    // Without an idPath there is no folder to load, so the cloud disk is asked for instead.
    open(plan, "");
    EXPECT_EQ(disk.size(), 1);
    // An owner other than the signed-in user leads to the request for that account, before any
    // lookup.
    open(suite.openCloud("Theirs.docx", "502", {{"ownerUserId", "77"}}), "7");
    EXPECT_EQ(owners.size(), 1);
    open(suite.openLocal(), "7");
    EXPECT_THAT(openedUrls(), ElementsAre(QUrl::fromLocalFile(homePath("Documents")).toString()));
    // The lookups are those of the first two documents: the other owner's and the local one need
    // none.
    EXPECT_EQ(proxy.count("getCloudFileInfo"), 2);
}

TEST_F(ClassicPane, RadarPromptStartsTheInstalledLauncher)
{
    setCloudSetting("usercenter/all/tyxbox/ShowTabFilePaneWechatBackupPrompt", true);
    setCloudSetting("usercenter/all/tyxbox/WechatRadarMonitorPath", homePath("Documents/Chat"));
    // The prompt depends on where the file lies: this one is several folders below the monitored
    // path set above.
    KZephTyxSubPage *received = show(suite.openLocal("Chat/ada/FileStorage/File/2024-01/Offer.docx"));
    EXPECT_TRUE(shows("Back up WeChat and QQ received files"));
    screenshot("radar");
    click("Open now");
    EXPECT_THAT(lastLaunch(), Contains("/radarid:2"));
    EXPECT_EQ(launches().last().program, installPath("zullaunch.exe"));
    EXPECT_EQ(lastEvent("filetagattribute_pathguidefunction_click")["guidetype"], "wx_backup");

    // Once the backup is on, showing the same document again drops the prompt, so the setting is
    // read anew and not kept from the first time.
    setCloudSetting("usercenter/1001/tyxbox/backup/wechatRadarBackup", true);
    show(received);
    EXPECT_FALSE(shows("Open now"));
}

TEST_F(ClassicPane, SyncTipStartsASignedLink)
{
    nxl::installSampleConfiguration();
    NuboUserInfo user = sampleUser();
    // The tip depends on the file lying in one of the user's sync folders, so the user signs in
    // with this one before the document is shown.
    user.localSyncFolders = QStringList{homePath("Synced")};
    proxy.signIn(user);
    show(openCloudAt(homePath("Synced/Plan.docx")));
    EXPECT_TRUE(shows("cloud location") && shows("cloud version"));
    screenshot("sync-folder");

    followSyncTip("Synchronize folder");
    // The expression has to match the whole link. The parts that vary are left open, except that
    // the token must be 32 lower-case hexadecimal digits.
    EXPECT_THAT(lastLaunch().value(1).toStdString(),
                testing::MatchesRegex("zulnubo://type=zullaunch&source=docLabel&cmd=L251Ym9kZXNrIC9zaG93c3luY2ZvbGRlcg"
                                      "&token=[0-9a-f]{32}&cert_token=.+&business_from=.+LocalSyncFolder"));
}

TEST_F(ClassicPane, TheDesktopSyncLinkCarriesItsTokenInUpperCase)
{
    nxl::installSampleConfiguration();
    setCloudSetting("launchLink/desktopSyncToken", "0123456789abcdefABCDEF0123456789");
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    NuboUserInfo user = sampleUser();
    // The desktop itself is the sync folder here, which gives another tip and another command than
    // an ordinary folder does.
    user.localSyncFolders = QStringList{desktop};
    proxy.signIn(user);
    show(openCloudAt(desktop + "/Plan.docx"));

    followSyncTip("Desktop cloud synchronization");
    // The configured token mixes both cases. Its letters have to arrive in upper case, and its
    // digits and their order stay as they are.
    EXPECT_THAT(lastLaunch().value(1).toStdString(),
                testing::HasSubstr("&cmd=L251Ym9kZXNrIC9kZXNrdG9wc3luYw&token=0123456789ABCDEFABCDEF0123456789&"));
}

TEST_F(ClassicPane, FilePaneAlsoServesAStandaloneWindow)
{
    KZephTyxSubPage *notes = suite.openLocal();
    // Each object is handed the one before it. They are destroyed in reverse order, so the content
    // goes before its owner and is not deleted a second time by it.
    KZephStandaloneWindowHeaderbar header(notes);
    KZephDocStandaloneInfoPane owner(&header);
    KZephTabFilePane content(&owner);
    content.setDocument(notes, {});
    content.showLocalDocument(notes->windowTitle(), notes->getDocPath());
    owner.show();

    const QSignalSpy calls(notes, &KZephTyxSubPage::knubodlgCalled);
    for (QAbstractButton *button : content.findChildren<QAbstractButton *>()) {
        if (button->property(KLiteUi::Prop_QtSpyName) == "hollowStar")
            button->click();
    }
    // A local file has nothing in the cloud to put a star on, so the click asks for its upload
    // first, and the window that holds the content closes.
    EXPECT_EQ(calls.value(0).value(0).toString(), "uploadLocalFile");
    EXPECT_FALSE(owner.isVisible());
}

} // namespace
