// Renaming and backing up office documents, and the delegates of online documents.

#include "config/dvxmgr.h"
#include "controls/navigatepathwidget.h"
#include "controls/renamerules.h"
#include "core/filetaskmgr.h"
#include "delegates/diagramdelegate.h"
#include "delegates/documentdelegate.h"
#include "delegates/firstbackuptipdlg.h"
#include "delegates/recenthistoryhandler.h"
#include "delegates/webdocumentdelegate.h"
#include "delegates/webpagefileidcache.h"
#include "e2e/fixture/desktop.h"
#include "shell/documentview.h"
#include "shell/startpage.h"
#include "shell/webpage.h"
#include "support/config.h"
#include "support/dralvex.h"
#include "support/geometry.h"
#include "support/modal.h"
#include "widgets/litetoast.h"

#include <QDir>
#include <QPlainTextEdit>

using namespace knubodlg;
using testing::ElementsAre;
using testing::IsEmpty;
using tyx::nubo::RenameArg;

namespace {

/// A delegate as a pane drives it, with what the pane would show and report.
template <typename Delegate>
struct Watched : Delegate
{
    // The connections are made after the base constructor has run, so a signal sent from there is
    // not recorded. Sender and receiver are the same object, and the connections end with it.
    explicit Watched(auto... arguments)
        : Delegate(arguments...)
    {
        QObject::connect(this, &Delegate::sigRenameError, [this](const QString &text) { errors << text; });
        QObject::connect(this, &Delegate::sigDataReport,
                         [this](const QString &, const StringMap &fields) { actions << fields["action"]; });
    }

    void show(KZephSubPage *page)
    {
        // The explicit this is needed because the base class is a template parameter and its
        // members are not found by plain name. The tab has to be set before the refresh, which
        // works on the bound page.
        this->setTab(page->getTab());
        this->onRefreshData();
        test::settle();
    }

    QStringList errors;
    QStringList actions;
};

// Pairs a document delegate with the task manager it points to. The manager is declared first and
// so outlives the delegate, since members are destroyed in reverse order.
struct Documents
{
    /// A local file is looked at on another thread.
    KZephTyxSubPage *show(KZephTyxSubPage *page)
    {
        delegate.show(page);
        // Without this wait a test could go on while the source is still None and see a document
        // of unknown kind.
        EXPECT_TRUE(test::waitUntil([this] { return delegate.fileSrc() != FileSrcType::None; }));
        return page;
    }

    KNuboDlgFileTaskMgr tasks;
    Watched<DocumentTabStatusDelegate> delegate{QPointer(&tasks)};
};

QString nameOf(const KZephTyxSubPage *page)
{
    // The name counts only if the file is on disk. One comparison thus shows that the file was
    // renamed and that the page follows its new path.
    const QFileInfo file(page->getDocPath());
    return file.exists() ? file.fileName() : "(no file)";
}

QStringList commandsIn(const QSignalSpy &spy)
{
    QStringList commands;
    for (const QVariantList &call : spy)
        commands << call[0].toString();
    return commands;
}

KZephStartPage *startPage(const KZephMainWindow *window)
{
    // The cast gives null if there is no such page or it has another type; callers hand the result
    // straight to a signal spy.
    return qobject_cast<KZephStartPage *>(window->centralArea()->pageByType(KZephPluginWidget::StartPage));
}

// Renaming

TEST(RenameRules, NameTheFirstObstacle)
{
    using enum RenameNotSupportType;
    // Rows with two obstacles fix the order of the checks: a loading page is named before a
    // missing id, a network path before read-only, and a history version before read-only. The
    // Shared mark alone is no obstacle for a text document but is one for a spreadsheet.
    const std::pair<void (*)(RenameFacts &), RenameNotSupportType> cases[] = {
        {[](RenameFacts &) {}, None},
        {[](RenameFacts &f) { f.pageLoading = true, f.hasDocumentId = false; }, PageLoading},
        {[](RenameFacts &f) { f.showsLoadingWidget = true, f.hasDocumentId = false; }, Loading},
        {[](RenameFacts &f) { f.hasDocumentId = false; }, Inactive},
        {[](RenameFacts &f) { f.widgetType = KZephPluginWidget::OtherDocument; }, UnsupportedType},
        {[](RenameFacts &f) { f.fileSrc = FileSrcType::Local; }, LocalDocument},
        {[](RenameFacts &f) { f.path = R"(\\server\a.docx)", f.titleMarks = "[readOnly]"; }, NetworkDocument},
        {[](RenameFacts &f) { f.titleMarks = "[Shared]"; }, None},
        {[](RenameFacts &f) { f.titleMarks = "[Shared]", f.widgetType = KZephPluginWidget::Spreadsheet; },
         SharedWorkbook},
        {[](RenameFacts &f) { f.titleMarks = "[readOnly] [HistoryVersion]"; }, HistoryVersion},
        {[](RenameFacts &f) { f.titleMarks = "[readOnly]"; }, ReadOnly},
        {[](RenameFacts &f) { f.fileSrc = FileSrcType::Unsaved, f.path = "Document1"; }, NewDocument},
        {[](RenameFacts &f) { f.path = "a.docx"; }, Attachment},
        {[](RenameFacts &f) { f.fileSrc = FileSrcType::ReceivedShare; }, SharedDocument},
        {[](RenameFacts &f) { f.uploading = true; }, Uploading},
    };
    for (const auto &[change, reason] : cases) {
        // Each row starts from fresh facts that allow renaming, which the first row proves by
        // changing nothing. A row therefore shows the effect of its own change only.
        RenameFacts facts;
        facts.widgetType = KZephPluginWidget::Writer;
        facts.fileSrc = FileSrcType::MyCloud;
        facts.path = "/docs/a.docx";
        change(facts);
        EXPECT_EQ(renameRefusal(facts, QObject::staticMetaObject), reason) << int(reason);
    }
}

// The suite is listed before the documents, so the delegate is destroyed while the suite still
// exists.
class Renaming : public testing::Test, protected test::Suite, protected Documents
{
protected:
    // Listed in the order in which the full chain runs. The tests cut it from the front: mid(1)
    // leaves out the file info query, and mid(2) the renaming in the cloud as well.
    const QStringList kSteps{"getCloudFileInfo", "rename", "uploadWhiteListOperation", "updateCacheAfterRename"};

    Renaming()
    {
        for (const QString &step : kSteps)
            allow(step);
    }

    // Makes a step succeed. The first two steps need a result of their own type, and a default
    // RenameResult counts as success. It also replaces an earlier hold, so a test can let later
    // requests through again.
    void allow(const QString &step)
    {
        if (step == "getCloudFileInfo")
            proxy().answer(step, GetCloudFileInfoResult());
        else if (step == "rename")
            proxy().answer(step, RenameResult());
        else
            proxy().answer(step);
    }

    /// The steps that the sync process was asked for.
    QStringList rename(const QString &newName)
    {
        // Requests of earlier renames are dropped, so the steps and any later last() refer to this
        // call. The errors of the delegate are not cleared and add up over a test.
        proxy().clearRequests();
        delegate.rename(newName);
        test::advance(10ms);
        QStringList steps;
        for (const test::Request &request : proxy().requests()) {
            // The pane may ask for other things in between; only the steps of the chain count, in
            // the order they were sent.
            if (kSteps.contains(request.method))
                steps << request.method;
        }
        return steps;
    }

    KZephTyxSubPage *openRoaming(const QString &name, const QString &fileId)
    {
        // Signs in again with automatic roaming, and this user stays signed in for the rest of the
        // test.
        NuboUserInfo user = test::sampleUser();
        user.roamingMode = kRoamingModeAuto;
        proxy().signIn(user);
        return openCloud(name, fileId, {{"isRoaming", "1"}, {"fileVersionTime", "1700000000"}});
    }
};

TEST_F(Renaming, EachKindOfDocumentTakesItsOwnChain)
{
    // A local file is renamed without asking the sync process for any step. The displayed name
    // follows later, hence the wait.
    const KZephTyxSubPage *page = show(openLocal());
    EXPECT_THAT(rename("Local.docx"), IsEmpty());
    EXPECT_EQ(nameOf(page), "Local.docx");
    EXPECT_TRUE(test::waitUntil([this] { return delegate.displayName() == "Local.docx"; }));

    // File id 0 with a task id stands for a document that is still queued for upload. There is
    // nothing to rename in the cloud, so just the last two steps run.
    page = show(openCloud("Queued.docx", "0", {{"taskId", "77"}}));
    EXPECT_EQ(rename("Waiting.docx"), kSteps.mid(2));
    EXPECT_EQ(nameOf(page), "Waiting.docx");
    EXPECT_EQ(proxy().last("updateCacheAfterRename").arguments["isLocalCloudFile"], "1");

    page = show(openCloud());
    EXPECT_TRUE(delegate.canRename(delegate.title(), nullptr));
    EXPECT_EQ(rename("Cloud.docx"), kSteps.mid(1));
    EXPECT_EQ(nameOf(page), "Cloud.docx");
    EXPECT_EQ(proxy().last("uploadWhiteListOperation").arguments["path"], page->getDocPath());

    // Roaming is the one kind that takes all four steps, and it passes the old name along. It
    // comes last because it changes the signed-in user.
    page = show(openRoaming("Trip.docx", "502"));
    EXPECT_EQ(rename("Roaming.docx"), kSteps);
    EXPECT_EQ(nameOf(page), "Roaming.docx");
    EXPECT_EQ(proxy().last("rename").as<RenameArg>().extraParam["roamingOldName"], "Trip.docx");
    EXPECT_THAT(delegate.errors, IsEmpty());
}

TEST_F(Renaming, CloudGetsItsOldNameBackWhenTheDiskRefuses)
{
    const KZephTyxSubPage *page = show(openCloud());
    // The name is taken on disk but not in the cloud, so the cloud accepts it before the disk
    // fails. The second rename request puts Plan.docx back, and the cache update is not reached.
    test::writeFile(QFileInfo(page->getDocPath()).dir().filePath("Taken.docx"), "other");
    EXPECT_THAT(rename("Taken.docx"), ElementsAre("rename", "uploadWhiteListOperation", "rename"));
    EXPECT_EQ(proxy().last("rename").as<RenameArg>().newName, "Plan.docx");
    EXPECT_THAT(delegate.errors, ElementsAre("ZUL_E_EXISTS"));
    EXPECT_EQ(nameOf(page), "Plan.docx");

    // Without a copy in the cloud there is no name there to give back.
    page = show(openCloud("Queued.docx", "0", {{"taskId", "77"}}));
    test::writeFile(QFileInfo(page->getDocPath()).dir().filePath("Taken.docx"), "other");
    EXPECT_THAT(rename("Taken.docx"), ElementsAre("uploadWhiteListOperation"));
    EXPECT_THAT(delegate.errors, ElementsAre("ZUL_E_EXISTS", "ZUL_E_EXISTS"));
    EXPECT_EQ(nameOf(page), "Queued.docx");
}

TEST_F(Renaming, FailedStepEndsTheChainWithItsText)
{
    const KZephTyxSubPage *page = show(openCloud());
    // Three ways to fail, each with its own text: a failed step, a refused request, and an answer
    // whose state is 1 and whose message is shown as it is. The failing second step stays set, but
    // the later renames end at the first and never get there.
    proxy().fail("uploadWhiteListOperation");
    EXPECT_EQ(rename("New.docx").size(), 2);
    proxy().refuse("rename");
    EXPECT_EQ(rename("New.docx").size(), 1);
    RenameResult refusal;
    refusal.state = 1;
    refusal.message = "No right";
    proxy().answer("rename", refusal);
    rename("New.docx");
    EXPECT_THAT(delegate.errors, ElementsAre("rename fail", "rename fail(network error)", "No right"));
    EXPECT_EQ(nameOf(page), "Plan.docx");
}

TEST_F(Renaming, SwitchingTabsAtAnyStepLeavesTheOtherFileUntouched)
{
    KZephTyxSubPage *other = openCloud("Other.docx", "600");
    // Holds the reply of one step per round, switches to the other tab, and then lets the chain go
    // on. Roaming documents are used because only their chain contains all four steps.
    for (const QString &step : kSteps) {
        // Gives the rounds the ids 700 to 703, so a request sent for another round's document
        // would be noticed.
        const QString fileId = QString::number(700 + kSteps.indexOf(step));
        const KZephTyxSubPage *page = show(openRoaming(fileId + ".docx", fileId));
        proxy().hold(step);
        rename(step + ".docx");
        show(other);
        // The success answer is set before the held reply is released, so the step is no longer
        // held in the next round.
        allow(step);
        proxy().release(step);
        test::advance(10ms);

        EXPECT_EQ(nameOf(page), step + ".docx");
        // The chain has to carry the data of the document it began with. If it asked the delegate
        // at each step, it would send id 600 of the other file from the switch on.
        EXPECT_EQ(proxy().last("rename").as<RenameArg>().fileId, fileId.toStdString());
        EXPECT_EQ(proxy().last("updateCacheAfterRename").arguments["fileId"], fileId);
        EXPECT_EQ(nameOf(other), "Other.docx");
        EXPECT_EQ(delegate.displayName(), "Other.docx");
    }
}

TEST_F(Renaming, LateFailureIsAToastAndNotTheOtherDocumentsError)
{
    show(openCloud());
    proxy().hold("rename");
    rename("New.docx");
    KZephTyxSubPage *other = show(openCloud("Other.docx", "600"));
    // The toast is expected on the page that is now bound, although the failure belongs to the
    // earlier one.
    QSignalSpy calls(other, &KZephTyxSubPage::knubodlgCalled);
    proxy().replyRefusal(proxy().last("rename"));
    test::settle();
    EXPECT_THAT(delegate.errors, IsEmpty());
    // Reading through value() gives an empty variant if no call was made, so the check fails
    // instead of indexing into an empty list.
    EXPECT_EQ(calls.value(0).value(0), "showToast");
}

TEST_F(Renaming, SpreadsheetMayNotTakeTheNameOfAnOpenOne)
{
    openLocal("Budget.xlsx");
    KZephTyxSubPage *page = show(openCloud("Draft.xlsx"));
    // The panel passes the page's notices on as well.
    QObject::connect(page, &KZephTyxSubPage::knubodlgNotice, &delegate, &TabStatusDelegate::handleNotice);
    QList<RenameNotSupportType> reasons;
    QObject::connect(&delegate, &TabStatusDelegate::sigRenameState, [&](auto, auto reason) { reasons << reason; });

    // The name of the open table is refused before any request is sent. The next rename succeeds
    // and must report None, which takes the earlier reason back.
    EXPECT_THAT(rename("Budget.xlsx"), IsEmpty());
    EXPECT_EQ(rename("Final.xlsx"), kSteps.mid(1));
    EXPECT_THAT(reasons, ElementsAre(RenameNotSupportType::SameNameAsOpenTable, RenameNotSupportType::None));
}

// Backing up

void enableBackup()
{
    // The modules and the configuration item are put in place before the manager is initialised,
    // so it finds them there.
    test::supportModules({"Dralvex", "ShareUnified", "Account"});
    test::setConfigItem("60/59369", {{"enable_backup_to_cloud_drive", true}});
    KNubodlgDvxMgr::instance()->init();
}

class Backup : public testing::Test, protected test::Suite, protected Documents
{
protected:
    Backup() { enableBackup(); }

    KZephTyxSubPage *watch(KZephTyxSubPage *page)
    {
        // Connected before the page is shown, so a backup that starts during the refresh is
        // counted too. Watching the same page twice would connect twice and record its backups
        // double.
        QObject::connect(page, &KZephTyxSubPage::knubodlgCalled, &delegate,
                         [this](const QString &method, const StringMap &arguments) {
                             if (method == "backupLocalFile")
                                 backedUp << QFileInfo(arguments["filePath"]).fileName();
                         });
        return show(page);
    }

    QStringList backedUp;
};

TEST_F(Backup, StopsAtADeclinedDialog)
{
    KZephTyxSubPage *page = watch(openLocal());
    // The answer has to be queued before backup() is called, since the dialog opens inside that
    // call. The three rounds decline for a saved, a changed and a new document.
    test::clickOnNextDialog("Cancel");
    delegate.backup();
    page->setDirty(true);
    test::onNextDialog(&QDialog::reject);
    delegate.backup();
    watch(openNew());
    test::clickOnNextDialog("Cancel");
    delegate.backup();

    EXPECT_THAT(backedUp, IsEmpty());
    // Declining must not save either, so the page keeps its changes.
    EXPECT_TRUE(page->isDirty());
    EXPECT_THAT(delegate.actions,
                ElementsAre("show_firstbackup_pop", "cancel_firstbackup", "show_firstbackup_pop", "close_savetips"));
}

TEST_F(Backup, AfterASignInIsOnlyForTheDocumentThatAskedForIt)
{
    GetFileStatusResult2022 known;
    known.entries.resize(1);
    // All three ids are set, so the record counts as an existing backup and no first-backup dialog
    // comes up that would need an answer.
    known.entries[0].backupFileId = known.entries[0].backupGroupId = known.entries[0].backupDeviceId = "1";
    for (const bool switchTabs : {true, false}) {
        watch(openLocal("Chosen.docx"));
        delegate.backupAfterLogin();
        // The request is kept before the tab changes. The reply then belongs to the first document
        // even if the second one has asked for its status meanwhile.
        const test::Request request = proxy().last("getFileStatus2022");
        if (switchTabs)
            watch(openLocal("Private.docx"));
        proxy().reply(request, known);
        test::settle();
    }
    // One entry for two rounds: the switched round backs up nothing, neither Chosen.docx nor the
    // private file, and the round without a switch backs up the chosen one.
    EXPECT_THAT(backedUp, ElementsAre("Chosen.docx"));
}

TEST_F(Backup, AfterASignInARecordWithoutFileGroupOrDeviceIsNone)
{
    watch(openLocal());
    const auto record = [](int missing) {
        GetFileStatusResult2022 status;
        status.entries.resize(1);
        // The pointers lead into the entry of this local result, so the list must not be resized
        // after this point.
        std::string *ids[] = {&status.entries[0].backupFileId, &status.entries[0].backupGroupId,
                              &status.entries[0].backupDeviceId};
        // Blanks the id with the given index and fills the others. With -1 no index matches and
        // the record is complete.
        for (int index = 0; index < 3; ++index)
            *ids[index] = index == missing ? "" : "7";
        return status;
    };
    for (const int missing : {-1, 0, 1, 2}) {
        delegate.actions.clear();
        backedUp.clear();
        // A dialog answer is queued only when a dialog is expected. In the complete round it would
        // be left over for a later dialog.
        if (missing >= 0)
            test::onNextDialog(&QDialog::reject);
        delegate.backupAfterLogin();
        proxy().reply(proxy().last("getFileStatus2022"), record(missing));
        test::settle();
        EXPECT_EQ(delegate.actions.contains("show_firstbackup_pop"), missing >= 0) << missing;
        // A missing id opens the dialog, which is rejected, so no backup follows. The complete
        // record starts one backup without asking.
        EXPECT_EQ(backedUp.size(), missing >= 0 ? 0 : 1) << missing;
    }
}

TEST_F(Backup, TipShowsTheDeviceFolderAndLeadsThere)
{
    GetCloudFileInfoResult folder;
    folder.fileInfo.path = "my device\\Laptop\\Backups";
    folder.fileInfo.idPath = "3/4";
    folder.fileInfo.id = "5";
    proxy().answer("getCloudFileInfo", folder);
    QSignalSpy commands(startPage(window()), &KZephStartPage::commandReceived);

    watch(openLocal());
    // Runs while the dialog is open. Clicking the path leads to the folder and closes the tip, so
    // the backup reports no start.
    test::onNextDialog([](QDialog *dialog) {
        EXPECT_THAT(test::layoutFaults(dialog), testing::IsEmpty());
        test::screenshotSkins(dialog, "first-backup-tip");
        dialog->findChild<NavigatePathWidget *>()->click();
    });
    delegate.backup();

    // The command joins path, id path and id with ampersands, here the folder's 3/4 and 5.
    EXPECT_THAT(commandsIn(commands), ElementsAre("showDevicesFile&my device\\Laptop\\Backups&3/4&5"));
    EXPECT_THAT(delegate.actions, ElementsAre("show_firstbackup_pop", "click_path", "close_firstbackup"));
    // 36 characters are the 32 hex digits and 4 hyphens of a UUID without braces; hex letters have
    // to be upper case.
    EXPECT_THAT(proxy().last("getCloudFileInfo").as<tyx::nubo::GetCloudFileInfoArg>().extraParam["deviceUuid"],
                testing::MatchesRegex("UUID-[0-9A-F-]{36}"));
    EXPECT_EQ(test::logged("missing"), 0) << test::logText();
}

// Online documents

class Online : public testing::Test, protected test::Suite
{
protected:
    Online()
    {
        // Answers from the table at the time of the request, so a test can add or change files
        // later. An unknown id gets an empty record.
        proxy().on("getCloudFileInfo", [this](const test::Request &request) {
            GetCloudFileInfoResult result;
            result.fileInfo = m_files.value(request.as<tyx::nubo::GetCloudFileInfoArg>().fileId);
            proxy().reply(request, result);
        });
    }

    void addFile(const QString &name, const std::string &fileId, const std::string &path = "TYX Cloud Document\\Work")
    {
        // An id that is already known is overwritten, which lets a test move a file to another
        // folder and show it again.
        tyx::nubo::CloudFileRecord &record = m_files[fileId];
        record.fileId = fileId;
        record.groupId = "2001";
        record.name = name.toStdString();
        record.path = path;
        record.idPath = "1/2";
        record.id = "3";
    }

    KZephSubPage *open(const QString &name, const QString &fileId)
    {
        // The file is registered before its page opens, so a query for its details finds them.
        addFile(name, fileId.toStdString());
        KZephCloudFileInfo file;
        file.fileId = fileId;
        file.groupId = "2001";
        file.fileName = name;
        return KZephWebPage::openOnlineFile(window()->centralArea(), file)->initialSubPage();
    }

    void answerRename(const std::string &fileId, const std::string &fileName)
    {
        RenameResult result;
        result.fileId = fileId;
        result.fileName = fileName;
        // Replies to the latest rename request, so a rename must have been sent before and no
        // newer one may be in between.
        proxy().reply(proxy().last("rename"), result);
        test::settle();
    }

    Watched<WebDocumentTabStatusDelegate> web;
    Watched<ProcessonTabStatusDeledate> diagram;

private:
    QMap<std::string, tyx::nubo::CloudFileRecord> m_files;
};

TEST_F(Online, DelegatesDescribeTheirDocumentOnceItHasLoaded)
{
    web.setTab(open("Plan.vsheet", "801")->getTab());
    // The refresh is called directly and not through show(), which would let the reply in. The
    // title can thus be seen before loading, shown but not yet active.
    web.onRefreshData();
    EXPECT_EQ(web.elementState(PaneElement::Title), kElementShown);
    test::advance(10ms);
    EXPECT_EQ(web.fileName({}), "Plan.vsheet");
    EXPECT_EQ(web.locationInfo().path, "TYX Cloud Document\\Work");
    EXPECT_EQ(web.reportTypeName(), "velmsheet");
    EXPECT_EQ(web.elementState(PaneElement::Title), kElementActive);
    EXPECT_EQ(web.elementState(PaneElement::Download), kElementHidden);

    diagram.setTab(open("Ideas.mind", "802")->getTab());
    diagram.onRefreshData();
    // Until the file info has arrived the name comes without its suffix; afterwards it is the full
    // Ideas.mind.
    EXPECT_EQ(diagram.fileName({}), "Ideas");
    test::advance(10ms);
    EXPECT_FALSE(diagram.isLoading());
    EXPECT_EQ(diagram.fileName({}), "Ideas.mind");
    EXPECT_EQ(diagram.reportTypeName(), "mind");
    EXPECT_EQ(diagram.elementState(PaneElement::MoveTo), kElementActive);
}

TEST_F(Online, RenameChangesTheTabAndARefusalKeepsTheName)
{
    // The same steps run for both delegate types, which is why the delegate is a generic
    // parameter.
    const auto check = [this](auto &delegate, const std::string &suffix, const QString &fileId) {
        KZephSubPage *page = open(QString::fromStdString("Old." + suffix), fileId);
        delegate.show(page);
        delegate.rename("Refused");
        proxy().replyRefusal(proxy().last("rename"));
        test::settle();
        EXPECT_THAT(delegate.errors, ElementsAre("rename fail(network error)"));
        // Joining the delegate's title and the tab's text checks both at once: OldOld means that
        // neither took the refused name. The suffix is left out in both places.
        EXPECT_EQ(delegate.title() + page->getTab()->text(), "OldOld");

        delegate.rename("New");
        answerRename(fileId.toStdString(), "New." + suffix);
        EXPECT_EQ(delegate.title() + page->getTab()->text(), "NewNew");
    };
    check(web, "vpage", "801");
    check(diagram, "flow", "802");
}

TEST_F(Online, EarlierPagesAndTheirRepliesLeaveTheBoundOneAlone)
{
    const auto check = [this](auto &delegate, const std::string &suffix, const QString &fileId) {
        KZephSubPage *first = open(QString::fromStdString("First." + suffix), fileId);
        // The appended zero makes a second id, 8010 from 801, so the two pages never share a
        // record.
        KZephSubPage *second = open(QString::fromStdString("Second." + suffix), fileId + '0');
        delegate.show(first);
        delegate.rename("Renamed");
        // Leaves two requests of the first page open, the rename and the file info, before the
        // delegate moves on. The info must not fill the second page's record, so its file name is
        // still empty after settling.
        delegate.onRefreshData();
        delegate.setTab(second->getTab());
        test::settle();
        EXPECT_EQ(delegate.itemValue("fileName"), "");

        delegate.onRefreshData();
        // The late answer still renames the tab it was asked for, while the title and the tab of
        // the bound page stay as they are.
        answerRename(fileId.toStdString(), "Renamed." + suffix);
        EXPECT_EQ(first->getTab()->text(), "Renamed");
        EXPECT_EQ(delegate.title() + second->getTab()->text(), "SecondSecond");
    };
    check(web, "vpage", "801");
    check(diagram, "flow", "802");
}

TEST_F(Online, FormsAreStarredAndSharedThroughTheSyncProcess)
{
    KZephSubPage *page = open("Notes.vpage", "801");
    QSignalSpy commands(page, &KZephSubPage::commandExecuted);
    web.show(page);
    EXPECT_TRUE(web.setStar(true) && web.shareLink({}));
    // A page of this kind runs star and share as commands of its own, whereas the form below has
    // them done by the sync process.
    EXPECT_THAT(commandsIn(commands), ElementsAre("TP_Star", "TP_Share"));

    web.show(open("Survey.vform", "802"));
    EXPECT_TRUE(web.setStar(true) && web.shareLink({}));
    // The count covers the whole test, so one request also proves that starring the first page
    // sent none.
    EXPECT_EQ(proxy().count("setStarItem"), 1);
    EXPECT_EQ(proxy().last("showFileShareDlg").as<tyx::nubo::ShowFileShareDlgArg>().fileName, "Survey.vform");
}

TEST_F(Online, LocationOpensInTheCloudDiskOrOnTheStartPage)
{
    QSignalSpy disk(&proxy(), &KZephCloudSvrProxy::cloudDiskRequested);
    QSignalSpy commands(startPage(window()), &KZephStartPage::commandReceived);
    KZephSubPage *page = open("Notes.vpage", "801");
    web.show(page);
    EXPECT_TRUE(web.openLocationPath(nullptr));
    EXPECT_EQ(disk.size(), 1);
    commands.clear(); // the host shows its cloud disk on the start page too

    addFile("Notes.vpage", "801", "share\\recv file");
    // The page is shown again because the delegate has to fetch the changed path. From here on the
    // start page is asked instead of the cloud disk.
    web.show(page);
    EXPECT_TRUE(web.openLocationPath(nullptr));
    // Module and capability are switched on together, and the second command then carries the path
    // in another form, while the id path and the id stay the same.
    test::supportModules({"WebDocumentTabNavigateToCloudPath"});
    test::setCapability(0x80);
    EXPECT_TRUE(web.openLocationPath(nullptr));
    EXPECT_THAT(commandsIn(commands),
                ElementsAre("loadCloudFiles&share\\recv file&1/2&3", "loadCloudFiles&c2hhcmVccmVjdiBmaWxl&1/2&3"));
}

TEST_F(Online, PageWithoutAnIdIsFoundAmongTheRecentFilesAndForgottenWithItsTab)
{
    GetRecentFilesResult recent;
    // Both entries have the same path and differ in application and id. The web page must take the
    // Browser entry, because only 803 is registered; id 1 would give an empty record.
    for (const auto &[app, fileId] : {std::pair("Writer", "1"), {"Browser", "803"}}) {
        recent.files.emplace_back();
        recent.files.back().appName = app;
        recent.files.back().fileId = fileId;
        recent.files.back().path = "Work\\Plan.docx";
    }
    proxy().answer("getRecentRoamingFiles", recent);
    addFile("Plan.docx", "803");
    test::supportModules({"TabPanelAreaWithCloudDisk"});

    KZephSubPage *page = window()
                             ->centralArea()
                             ->addBrowserPage("https://docs.example/view", KZephCentralArea::InForeground,
                                              KZephPluginWidget::Browser, nullptr, {}, "Plan")
                             ->initialSubPage();
    web.show(page);
    test::advance(10ms);
    EXPECT_EQ(web.fileName({}), "Plan.docx");
    EXPECT_EQ(web.elementState(PaneElement::EditUsingLocal), kElementActive);

    // The cached id has to go with the tab, otherwise the cache would still give 803 for a page
    // that is gone.
    page->discard();
    test::settle();
    EXPECT_EQ(WebPageFileIdCacheManager::instance()->fileId(page), "");
}

// With the real sync process

struct WithSyncProcess : test::Desktop, Documents
{
    // The NoAddin option is added whatever the caller passes, so a test can combine it with an
    // option such as SignedOut.
    explicit WithSyncProcess(int options = 0)
        : Desktop(options | NoAddin)
    {
    }

    KZephTyxSubPage *showLocal(const QString &name)
    {
        KZephOpenRequest request;
        request.filePath = test::writeFile(test::homePath("Documents/" + name), "Notes");
        KZephTyxSubPage *page = window()->centralArea()->openDocument(request);
        // Two waits follow each other: the page has to finish loading here, and show() then waits
        // until the source of the file is known.
        EXPECT_TRUE(test::waitUntil([page] { return !page->isLoading(); }));
        return show(page);
    }

    // Looks the file up again by its id, since the copy held by the test keeps the name it had
    // when it was added. The file must still exist, as the result is dereferenced.
    QString cloudName(const cloud::File &file) const { return cloud().file(file.id)->name(); }
};

TEST(RecentHistory, TakesALateAnswerToTheOldRequestByName)
{
    DocumentRecentHistoryHandler handler({});
    // The slot is found by its name and argument types at run time, so renaming it or changing its
    // parameters would compile and fail only here. The handler has sent no request, and an answer
    // with id 7 must still be taken without harm.
    EXPECT_TRUE(QMetaObject::invokeMethod(&handler, "onGetRecentHistoryInfoFinish", Q_ARG(bool, true),
                                          Q_ARG(QString, "7"), Q_ARG(NuboIpcResult, NuboIpcResult())));
}

TEST(RealRename, ReachesCloudDiskAndPaneOrIsUndone)
{
    WithSyncProcess desk;
    const cloud::File plan = desk.addFile();
    const KZephTyxSubPage *page = desk.show(desk.openFetched(plan));
    desk.delegate.rename("Roadmap.docx");
    // Asserted because the second half starts from the new name; without it the later checks would
    // say nothing.
    ASSERT_TRUE(test::waitUntil([&] { return desk.delegate.itemFilePath().endsWith("Roadmap.docx"); }));
    EXPECT_EQ(desk.cloudName(plan), "Roadmap.docx");
    EXPECT_EQ(nameOf(page), "Roadmap.docx");
    EXPECT_EQ(desk.delegate.displayName(), "Roadmap.docx");

    test::writeFile(QFileInfo(page->getDocPath()).dir().filePath("Taken.docx"), "other");
    desk.delegate.rename("Taken.docx");
    ASSERT_TRUE(test::waitUntil([&] { return !desk.delegate.errors.isEmpty(); }));
    // The error can appear before the cloud has its old name back. The round trip gives the sync
    // process time to finish that before the name is read.
    desk.roundTrip();
    EXPECT_THAT(desk.delegate.errors, ElementsAre("ZUL_E_EXISTS"));
    EXPECT_EQ(desk.cloudName(plan), "Roadmap.docx");
}

TEST(RealRename, OfAWebDocumentChangesItsTabUnlessTheNameIsTaken)
{
    WithSyncProcess desk;
    desk.addFile("Taken.vpage");
    const cloud::File notes = desk.addFile("Notes.vpage");
    KZephCloudFileInfo file;
    file.fileId = notes.id;
    file.fileName = notes.name();
    KZephSubPage *page = KZephWebPage::openOnlineFile(desk.window()->centralArea(), file)->initialSubPage();
    Watched<WebDocumentTabStatusDelegate> web;
    web.show(page);
    // Renaming is possible only after the file info has arrived, so the test waits for that first.
    ASSERT_TRUE(test::waitUntil([&] { return web.canRename({}, nullptr); }));

    // Taken.vpage already exists in the cloud, so the refusal comes from there and the tab keeps
    // its old text. The second name is free and reaches both the tab and the cloud.
    web.rename("Taken.vpage");
    ASSERT_TRUE(test::waitUntil([&] { return !web.errors.isEmpty(); }));
    EXPECT_EQ(page->getTab()->text(), "Notes");
    web.rename("Minutes.vpage");
    EXPECT_TRUE(test::waitUntil([&] { return page->getTab()->text() == "Minutes"; }));
    EXPECT_EQ(desk.cloudName(notes), "Minutes.vpage");
}

TEST(RealStar, LeadsThroughTheSignInToAStarredFileAndItsToast)
{
    WithSyncProcess desk(test::Desktop::SignedOut);
    desk.showLocal("Notes.docx");
    // Signed out, the star can't be set at once, so the call returns false. The wish is kept and
    // carried out after the sign-in below, without a second call.
    EXPECT_FALSE(desk.delegate.setStar(true));
    desk.operateWindow("User Login", "Sign in");

    ASSERT_TRUE(test::waitUntil([&] { return desk.window()->findChild<KLiteToastWidget *>(); }));
    EXPECT_EQ(desk.window()->findChild<KLiteToastWidget *>()->defaultText(), "Add Star Tag ok, quick access");
    // A file that is not found is replaced by an empty one, which reads as not starred, so the
    // check fails without touching an empty optional.
    EXPECT_TRUE(desk.cloud().fileNamed("Notes.docx").value_or(cloud::File())["starred"].toBool());
}

TEST(RealBackup, SavesFirstAndExplainsItselfOnlyOnce)
{
    WithSyncProcess desk;
    enableBackup();
    KZephTyxSubPage *page = desk.showLocal("Notes.docx");
    // Waits for both sides: the copy in the cloud has the given content, and the delegate has
    // heard that the backup is done. Content alone could match before the pane knows.
    const auto backedUp = [&](const QByteArray &content) {
        return test::waitUntil([&] {
            const auto copy = desk.cloud().fileNamed("Notes.docx");
            return copy && test::readFile(desk.cloud().contentPath(*copy)) == content
                   && desk.delegate.itemData().backupState() == BackupState::Done;
        });
    };

    QTest::keyClicks(page->view()->editor(), "1 ");
    // Two dialogs follow each other. The answer to the second is queued while the first is
    // handled, because a queued answer goes to whichever dialog opens next.
    test::onNextDialog([](QDialog *prompt) {
        qobject_cast<KLiteContentDlg *>(prompt)->onLeftButtonClicked();
        test::clickOnNextDialog("Backup");
    });
    desk.delegate.backup();
    ASSERT_TRUE(backedUp("1 Notes"));

    // The cursor is still behind the first input, so the text becomes 1 2 Notes. Only the save
    // prompt is answered, as the explanation must not come up a second time.
    QTest::keyClicks(page->view()->editor(), "2 ");
    test::clickOnNextDialog("Save");
    desk.delegate.backup();
    EXPECT_TRUE(backedUp("1 2 Notes"));
    // The save prompt reports show_firstbackup_pop as well, so that action appears three times
    // although the explanation is shown once, before click_start_backup.
    EXPECT_THAT(desk.delegate.actions, ElementsAre("show_firstbackup_pop", "click_save", "show_firstbackup_pop",
                                                   "click_start_backup", "show_firstbackup_pop", "click_save"));
}

} // namespace
