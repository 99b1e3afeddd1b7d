/*
 * Drives the document, common and special tab delegates, the repair handler and the table of pane
 * element states. A test opens documents in a `Suite`, binds one to the delegate, and then changes
 * the host's record or answers proxy requests. The delegate turns tab, record, disk and proxy
 * answers into values that the test reads back. Much of that arrives through the event loop, so
 * tests settle or wait before checking. Many of them switch tabs while a request is open, because
 * an answer must stay with the document it was asked for.
 */
#include "bounddelegate.h"

#include "delegates/elementstates.h"
#include "delegates/repairhandler.h"
#include "messages/nubo.h"
#include "runtime/zullite.h"
#include "shell/startpage.h"
#include "support/config.h"
#include "support/outside.h"

using namespace knubodlg;
using namespace tyx::nubo;
using test::PageCalls;
using test::Values;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// The suite is built before the delegate and outlives it, so the window and proxy still exist
// while the delegate is torn down.
class DocumentDelegate : public testing::Test
{
protected:
    /// Changes the host's record of the document.
    void update(KZephTyxSubPage *document, const Values &changes)
    {
        // The current record is read first and the changes are laid over it, so fields that are
        // not named keep their values. A field cannot be removed this way; tests that need that
        // write a whole record.
        CloudItemData record = suite.statusMgr().getItemData(document->getDocPath());
        record.insert(changes);
        suite.statusMgr().setItemData(document->getDocPath(), record);
    }

    /// The elements that depend on the document, and are shown and enabled.
    QList<int> activeElements()
    {
        // The numbers in the expected lists are `PaneElement` values. Elements that are visible
        // but disabled are left out, so a missing number does not prove that the element is
        // hidden.
        QList<int> elements;
        for (int element = 0; element <= int(PaneElement::AssociatedDocuments); ++element) {
            if (delegate->elementState(PaneElement(element)) == kElementActive)
                elements.append(element);
        }
        return elements;
    }

    static NuboIpcResult textResult(const std::string &text)
    {
        // For methods whose answer is one string of JSON rather than a map of values.
        NuboIpcResult result;
        result.resultString = text;
        return result;
    }

    test::Suite suite;
    test::ScriptedProxy &proxy = suite.proxy();
    test::BoundDelegate delegate;
};

} // namespace

TEST_F(DocumentDelegate, AnnouncesABatchOnceAndEverySingleValue)
{
    const QSignalSpy changes(delegate.get(), &TabStatusDelegate::sigStateChange);
    delegate->setValue("a", "1");
    // Setting an equal value is announced too, so two calls make two signals.
    delegate->setValue("a", "1");
    ASSERT_EQ(changes.size(), 2);

    // Updates nest: the inner end stores "c" but stays silent, and the outer one sends the single
    // third signal. Its list also names "a", which was set before the batch.
    delegate->beginUpdate();
    delegate->beginUpdate();
    delegate->setValue("b", "2");
    delegate->endUpdate({{"c", "3"}});
    delegate->endUpdate();
    ASSERT_EQ(changes.size(), 3);
    EXPECT_THAT(changes.last()[0].value<QList<QString>>(), ElementsAre("a", "b", "c"));
}

// A pane asks about every row while it hears of a change; what changes meanwhile must show in the later answers.
TEST_F(DocumentDelegate, AnswersDuringAnAnnouncementFollowAChangeMadeInIt)
{
    test::supportModules({"TabPanelAreaWithCloudDisk"});
    delegate.bind(suite.openCloud("Plan.docx", "501"));
    const QList<int> before = activeElements();
    QList<int> asked;
    QList<int> inside;
    QObject listener;
    QObject::connect(delegate.get(), &TabStatusDelegate::sigStateChange, &listener, [&](const QList<QString> &keys) {
        // The change made below is announced in its turn, while this listener is still running.
        // Ignoring announcements without "x" keeps it from calling itself again.
        if (!keys.contains("x"))
            return;
        // Asking once before the change gives a remembered answer the chance to go stale. The
        // second question has to see the new value, although the outer announcement has not
        // finished yet.
        asked = activeElements();
        delegate->setValue("shareCooperationState", "open");
        inside = activeElements();
    });

    delegate->setValue("x", "1");
    EXPECT_EQ(asked, before);
    EXPECT_NE(inside, before) << "the change has to matter";
    EXPECT_EQ(inside, activeElements());
}

TEST_F(DocumentDelegate, DescribesEachTabInTurnWithNothingLeftOver)
{
    test::supportModules({"TabPanelAreaWithCloudDisk"});
    test::setSwitch("LimitLocalRenameSupport2021", true);
    // Each inner list holds one tag, and the titles are joined to "a;b" in the order of the
    // answer.
    proxy.answerText("queryFileUserTag",
                     R"({"result": [[{"tag_id": 7, "title": "a"}], [{"tag_id": 8, "title": "b"}]]})");
    // An entry for the file id is enough to count as starred, even with nothing in it.
    proxy.answer("getStarItemInfo", {{"response", R"({"item_map": {"501": {}}})"}});
    KZephTyxSubPage *cloud = suite.openCloud("Plan.docx", "501", {{"fileState", "3"}, {"errorMessage", "Broken"}});
    KZephTyxSubPage *local = suite.openLocal("Notes.TXT", "12345");
    KZephTyxSubPage *unsaved = suite.openNew();

    delegate.bind(cloud);
    // Binding waits for the file source alone; tags and star come from proxy answers that still
    // have to be delivered.
    test::settle();
    EXPECT_EQ(delegate->title(), "Plan.docx");
    EXPECT_EQ(delegate->fileSrc(), FileSrcType::MyCloud);
    EXPECT_EQ(delegate->locationInfo().path, "My Cloud Documents");
    EXPECT_TRUE(delegate->locationInfo().isCloud);
    EXPECT_EQ(delegate->itemValue("custom.labelTags"), "a;b");
    EXPECT_EQ(delegate->itemValue("starState"), "1");
    EXPECT_EQ(delegate->itemValue("custom.fileStateErrorString"), "Broken");
    EXPECT_EQ(delegate->localStateKind(), LocalStateKind::UploadFailed);
    EXPECT_THAT(activeElements(), ElementsAre(1, 2, 4, 13, 14));
    EXPECT_TRUE(delegate->isShareUnifiedSupported());

    // From here on the same delegate describes another document. Whatever the cloud document
    // filled in has to be gone, not merely overwritten, since a local file supplies no such
    // values.
    delegate.bind(local);
    EXPECT_EQ(delegate->title(), "Notes.TXT");
    EXPECT_EQ(delegate->fileSrc(), FileSrcType::Local);
    EXPECT_EQ(delegate->locationInfo().path, test::homePath("Documents"));
    EXPECT_FALSE(delegate->locationInfo().isCloud);
    EXPECT_EQ(delegate->filePath(), local->getDocPath());
    // The five bytes written as "12345", measured on disk.
    EXPECT_EQ(delegate->fileSize(), 5);
    EXPECT_THAT(activeElements(), ElementsAre(2, 4, 5, 12));
    EXPECT_FALSE(delegate->isShareUnifiedSupported());
    EXPECT_THAT(delegate->labelTags(), IsEmpty());
    for (const char *key : {"fileId", "starState", "custom.fileStateErrorString", "virtualPath"})
        EXPECT_EQ(delegate->itemValue(key), "") << key;

    delegate.bind(unsaved);
    // These changes belong to tabs that were bound earlier. If an old connection were still alive,
    // the title, the dirty mark or the state of the unsaved document would change.
    local->setWindowTitle("Other");
    local->setDirty(true);
    update(cloud, {{"fileState", "1"}});
    EXPECT_EQ(delegate->itemValue("title"), unsaved->windowTitle());
    EXPECT_EQ(delegate->itemValue("isDitry"), "0");
    EXPECT_EQ(delegate->localFilePath(), "Not saved");
    EXPECT_THAT(activeElements(), ElementsAre(6, 12));
    EXPECT_FALSE(delegate->isStarSupported());

    // The start page has a tab but no document page, so the delegate must hold null instead of the
    // previous page.
    delegate->setTab(suite.window()->centralArea()->startPageProxySubPage()->getTab());
    EXPECT_EQ(delegate->tyxSubPage(), nullptr);
}

TEST_F(DocumentDelegate, FollowsADocumentFromFetchingToItsFile)
{
    KZephOpenRequest request;
    request.filePath = test::writeFile(test::homePath("Documents/Late.docx"), "Late");
    KZephTyxSubPage *document = suite.addLoadingDocument(request);
    // A document still being fetched has no path yet. The delegate then shows "getting" and offers
    // no cloud actions.
    document->setDocPath({}, false);
    delegate.bind(document);
    EXPECT_EQ(delegate->localFilePath(), "getting");
    EXPECT_FALSE(delegate->isCloudActionAvailable());

    document->setDocPath(request.filePath);
    document->load();
    // The size is read from disk in the background, so the test has to wait for it; "Late" makes
    // four bytes.
    ASSERT_TRUE(test::waitUntil([&] { return delegate->fileSize() == 4; }));
    EXPECT_EQ(delegate->localFilePath(), request.filePath);
    EXPECT_EQ(delegate->displayName(), "Late.docx");
    EXPECT_TRUE(delegate->isCloudActionAvailable());
}

TEST_F(DocumentDelegate, TellsFilesThatAreNotReallySaved)
{
    const struct
    {
        const char *name;
        FileSrcType src;
        // A file in the templates folder and one that no longer exists on disk both count as
        // unsaved, though each has a path. A backup is a real local file, and its title loses the
        // time stamp and ".bak".
        const char *title;
    } cases[] = {{"../templates/Letter.docx", FileSrcType::Unsaved, "Letter.docx"},
                 {"Gone.docx", FileSrcType::Unsaved, "Gone.docx"},
                 {"Plan.docx.20260131174500.bak", FileSrcType::Local, "Plan.docx"}};
    for (const auto &row : cases) {
        KZephTyxSubPage *document = suite.openLocal(row.name);
        // The ".." is folded away, so that Documents/../templates becomes the templates folder
        // itself.
        document->setDocPath(QDir::cleanPath(document->getDocPath()));
        // Has to happen before binding, because that is when the disk is looked at. For the other
        // rows it removes nothing.
        QFile::remove(test::homePath("Documents/Gone.docx"));
        delegate.bind(document);
        EXPECT_EQ(delegate->fileSrc(), row.src) << row.name;
        EXPECT_EQ(delegate->title(), row.title);
    }
    // The backup was bound last. Its time comes from the file name: 20260131174500 reads as
    // 2026-01-31 17:45, without the seconds.
    EXPECT_EQ(delegate->itemValue("custom.recentDataTime"), "2026-01-31 17:45");
}

TEST_F(DocumentDelegate, RoamingRecordCountsOnlyInAutomaticModeAndIsMeasuredAtItsRealPath)
{
    KZephTyxSubPage *document = suite.openLocal("Large Notes.docx", "1234567");
    update(document, {{"fileId", "9"},
                      {"filePath", document->getDocPath()},
                      {"isRoaming", "1"},
                      {"fileVersionTime", "1700000000"},
                      {"errorCode", "19"}});
    NuboUserInfo user = test::sampleUser();
    // In manual mode the roaming record is set aside and the document stays a plain local file.
    user.roamingMode = kRoamingModeManual;
    proxy.signIn(user);
    delegate.bind(document);
    EXPECT_EQ(delegate->fileSrc(), FileSrcType::Local);

    user.roamingMode = kRoamingModeAuto;
    proxy.signIn(user);
    // The record is the same as before; binding again lets the new mode decide.
    delegate.bind(document);
    EXPECT_EQ(delegate->fileSrc(), FileSrcType::RoamingLocal);
    EXPECT_TRUE(delegate->isSyncedLocalFile());
    EXPECT_EQ(delegate->locationInfo().path, test::homePath("Documents"));
    // The record gives no size, so the seven bytes of "1234567" are measured at its `filePath`.
    EXPECT_TRUE(test::waitUntil([&] { return delegate->itemValue("fileSize") == "7"; }));
}

TEST_F(DocumentDelegate, FollowsItsRecord)
{
    KZephTyxSubPage *document = suite.openCloud();
    delegate.bind(document);
    EXPECT_EQ(delegate->displayName(), "Plan.docx");

    // An old version turns state 3 into 5 and leaves the error text empty.
    update(document, {{"fileState", "3"}, {"isOldVersion", "1"}});
    EXPECT_EQ(delegate->itemValue("fileState"), "5");
    EXPECT_EQ(delegate->itemValue("custom.fileStateErrorString"), "");

    update(document, {{"fileState", "0"}, {"errorCode", "-2"}});
    // The cancellation must still be told after the code has gone back to 0, so a later update
    // without an error does not wipe the text.
    update(document, {{"errorCode", "0"}});
    EXPECT_THAT(delegate->itemValue("custom.fileStateErrorString").toStdString(), HasSubstr("active cancellation"));

    // A copy taken before `isAutoSaving` is added. Writing it back replaces the record by one
    // without that field, and the delegate's value has to become empty too.
    CloudItemData record = suite.statusMgr().getItemData(document->getDocPath());
    update(document, {{"isAutoSaving", "1"}});
    suite.statusMgr().setItemData(document->getDocPath(), record);
    EXPECT_EQ(delegate->itemValue("isAutoSaving"), "");

    const QString renamed = test::homePath("Renamed.docx");
    // The page learns its new path first, then the record is filed under it. Records are found by
    // path, so the delegate has to move to the new key to stay up to date.
    document->setDocPath(renamed);
    record.insert("filePath", renamed);
    suite.statusMgr().setItemData(renamed, record);
    EXPECT_EQ(delegate->fileName({}), "Renamed.docx");

    proxy.stopNuboProcess();
    // The repair text keeps the message as it came, while the value for display is escaped, so
    // that "<b>" is shown and not taken as markup.
    update(document, {{"errorMessage", "<b>Down"}});
    EXPECT_EQ(delegate->repairStatusText(), "<b>Down");
    EXPECT_EQ(delegate->itemValue("custom.fileStateErrorString"), "&lt;b&gt;Down");
}

TEST_F(DocumentDelegate, LateAnswersAboutOneDocumentDoNotReachTheNext)
{
    KZephTyxSubPage *first = suite.openCloud("A.docx", "501");
    KZephTyxSubPage *version = suite.openCloud("V.docx", "503", {{"historyId", "3"}});
    KZephTyxSubPage *local = suite.openLocal();
    // Shares history id "3" with the version opened above, although its file id differs. A late
    // answer can therefore not be told apart by the history id alone.
    KZephTyxSubPage *second = suite.openCloud("B.docx", "502", {{"historyId", "3"}});
    const PageCalls firstCalls(first), secondCalls(second);
    const QSignalSpy diskRead(delegate.tasks(), &KNuboDlgFileTaskMgr::sig_fileInfoFinished);

    delegate.bind(first);
    delegate->setStar(true);
    delegate.bind(version);
    // Holds what the first two documents have asked and nobody has answered yet. The requests are
    // replied to after two more tab changes.
    const QList<test::Request> open = proxy.requests();
    // Done by hand because `bind` would wait for the disk. This way the local file's reading is
    // still under way when the next document takes over.
    delegate->setTab(local->getTab());
    delegate->onRefreshData();
    delegate.bind(second);

    for (const test::Request &request : open) {
        if (request.method == "queryFileUserTag")
            proxy.reply(request, textResult(R"({"result": [[{"tag_id": 7, "title": "a"}]]})"));
        else if (request.method == "getStarItemInfo")
            proxy.reply(request, {{"response", R"({"item_map": {"501": {}}})"}});
        else if (request.method == "getHistoryVersionsInfo")
            proxy.reply(request, {{"historyId", "3"}, {"modifierName", "Ann"}});
        else if (request.method == "setStarItem")
            proxy.reply(request, SetStarItemResult());
    }
    // Both late events have to have happened before the values are checked, or their absence would
    // prove nothing. The toast about the star goes to the page that asked for it.
    ASSERT_TRUE(test::waitUntil([&] { return diskRead.size() == 1 && firstCalls.count("showToast") == 1; }));
    for (const char *key : {"starState", "custom.labelTags", "historyVersionModfierName"})
        EXPECT_EQ(delegate->itemValue(key), "") << key;
    EXPECT_EQ(delegate->title(), "B.docx");
    EXPECT_EQ(secondCalls.count("showToast"), 0);

    // The counterpart: the current document's own answer, with the same history id, is accepted.
    proxy.reply(proxy.last("getHistoryVersionsInfo"), {{"historyId", "3"}, {"modifierName", "Bob"}});
    test::settle();
    EXPECT_EQ(delegate->itemValue("historyVersionModfierName"), "Bob");
}

TEST_F(DocumentDelegate, StarsAndSaysHowItWent)
{
    KZephTyxSubPage *document = suite.openCloud();
    const PageCalls calls(document);
    delegate.bind(document);
    // Gives star state and last toast as one text, such as "1|Remove Star Tag Error": still
    // starred, and the user was told why.
    const auto star = [&](bool on) {
        EXPECT_TRUE(delegate->setStar(on));
        test::settle();
        return delegate->itemValue("starState") + "|" + calls.lastToast();
    };

    proxy.fail("setStarItem");
    EXPECT_EQ(star(true), "|Add Star Tag Error");
    SetStarItemResult starredBefore;
    // A failure saying that the tag already exists is treated as success, since the file has the
    // star that was asked for.
    starredBefore.state = messages::kStateFailed;
    starredBefore.resultMap["resultStr"] = "error: tagItemAlreadyExist";
    proxy.answer("setStarItem", starredBefore);
    EXPECT_EQ(star(true), "1|Add Star Tag ok, quick access");

    // The toast carries a callback name. Sent back as a notice, as a click would do, it leads to
    // the starred files.
    delegate->handleNotice({{"type", calls.last("showToast")["callBackStr"]}});
    EXPECT_EQ(suite.window()->startPage()->section(), KZephStartPage::StarredFiles);

    // A refused removal leaves the state at "1"; it changes once the proxy confirms.
    proxy.refuse("cancelStarItem");
    EXPECT_EQ(star(false), "1|Remove Star Tag Error");
    proxy.answer("cancelStarItem", CancelStarItemResult());
    EXPECT_EQ(star(false), "0|Remove Star Tag ok");
}

TEST_F(DocumentDelegate, DocumentIsALocalFileAgainWhenItsRecordIsDropped)
{
    KZephTyxSubPage *document = suite.openCloud();
    // Takes the page's own cloud information away, so that it cannot keep the document in the
    // cloud after the record is emptied.
    document->setCloudFileInfo({});
    delegate.bind(document);
    suite.statusMgr().setItemData(document->getDocPath(), {});
    ASSERT_TRUE(test::waitUntil([&] { return delegate->fileSrc() == FileSrcType::Local; }));
    EXPECT_EQ(delegate->filePath(), document->getDocPath());
    EXPECT_EQ(delegate->itemValue("fileId"), "");
}

TEST_F(DocumentDelegate, LocalFileThatCouldNotBeSavedIsNotUploadedForItsStar)
{
    KZephTyxSubPage *document = suite.openLocal("Gone/Notes.docx");
    const PageCalls calls(document);
    delegate.bind(document);
    document->setDirty(true);
    // With its folder gone the changed document cannot be written. Accepting the dialog then does
    // not help, and the star request stops before anything is uploaded.
    ASSERT_TRUE(QDir(test::homePath("Documents/Gone")).removeRecursively());
    test::onNextDialog([](QDialog *dialog) { dialog->accept(); });
    EXPECT_FALSE(delegate->setStar(true));
    EXPECT_EQ(calls.count("localFileSetStarTag"), 0);
}

TEST_F(DocumentDelegate, SignInResumesAnActionOnlyForTheDocumentThatAskedForIt)
{
    KZephTyxSubPage *first = suite.openCloud("A.docx", "501");
    KZephTyxSubPage *neighbour = suite.openCloud("B.docx", "502");
    const QSignalSpy hidden(delegate.get(), &TabStatusDelegate::sigNotifyAction);
    // Asks for a star while signed out, lets `meanwhile` interfere, then signs in. The number of
    // star requests tells whether the action was taken up again.
    const auto starSignedOut = [&](const std::function<void()> &meanwhile) {
        proxy.signOut();
        delegate.bind(first);
        EXPECT_FALSE(delegate->setStar(true));
        meanwhile();
        test::settle();
        proxy.signIn();
        test::settle();
        return proxy.count("setStarItem");
    };

    // Moving to another document drops the waiting action, which is also signalled once.
    EXPECT_EQ(starSignedOut([&] { delegate.bind(neighbour); }), 0);
    EXPECT_EQ(hidden.size(), 1);
    // A login that ends without an account drops it too, so the later sign-in has nothing to
    // resume. Binding the same document again, as in the next line, keeps it.
    EXPECT_EQ(starSignedOut([&] { suite.accountSdk().finishLogin({}); }), 0);
    EXPECT_EQ(starSignedOut([&] { delegate.bind(first); }), 1);
}

TEST_F(DocumentDelegate, DownloadsTheFileWhosePermissionWasChecked)
{
    KZephTyxSubPage *first = suite.openCloud("A.docx", "501");
    KZephTyxSubPage *second = suite.openCloud("B.docx", "502");
    const PageCalls calls(first);
    delegate.bind(first);

    // Unsaved changes are settled before the server is asked. Cancel ends the download there: the
    // document stays changed and no permission is requested.
    first->setDirty(true);
    test::clickOnNextDialog("Cancel");
    delegate->download();
    EXPECT_TRUE(first->isDirty());
    EXPECT_EQ(proxy.count("getFileHandlePermission"), 0);

    proxy.refuse("getFileHandlePermission");
    test::clickOnNextDialog("Save");
    delegate->download();
    test::settle();
    EXPECT_FALSE(first->isDirty());
    EXPECT_EQ(calls.lastToast(), "Service exception, unable to download temporarily");

    proxy.answer("getFileHandlePermission", {{"download", "true"}});
    delegate->download();
    // The tab changes while the permission is still being asked for. The file id has to be held
    // from the start, because the delegate's own values now belong to B.docx.
    delegate->setTab(second->getTab());
    delegate->onRefreshData();
    // Can be arranged after `download()` because the folder dialog does not open until the wait
    // below runs the event loop.
    const QString folder = test::chooseFolderNext("Target");
    ASSERT_TRUE(test::waitUntil([&] { return proxy.count("downloadCloudFilesEx") == 1; }));
    const DownloadFileInfo file = proxy.last("downloadCloudFilesEx").as<DownloadCloudFilesExArg>().fileInfo.at(0);
    EXPECT_EQ(file.fileId, "501");
    EXPECT_EQ(file.downloadPath, folder.toStdString());
}

TEST_F(DocumentDelegate, OpensTheCloudLocationInTheBestPlaceThereIs)
{
    test::setCloudSetting("usercenter/1001/cacheFileRoot", test::sampleUser().userCacheFolder);
    KZephTyxSubPage *document = suite.openCloud("A.docx", "501");
    KZephTyxSubPage *other = suite.openCloud("B.docx", "502");
    // Keeps the last place that was opened. Neighbouring expectations all differ, so a step that
    // opened nothing would be noticed.
    QStringList opened;
    QObject context;
    QObject::connect(&proxy, &KZephCloudSvrProxy::cloudDiskRequested, &context,
                     [&](const QString &id, const QString &path) {
                         opened = QStringList{"disk", id, path};
                     });
    QObject::connect(suite.window()->startPage(), &KZephStartPage::commandReceived, &context,
                     [&](const QString &command) { opened = QStringList{command}; });
    const auto open = [&] {
        delegate.bind(document);
        // Starts with the opposite of the expected value, to show that the call really writes it.
        bool isLocal = true;
        EXPECT_TRUE(delegate->openLocationPath(&isLocal));
        EXPECT_FALSE(isLocal);
        // Another document is bound before the answer is handled, so the location must still be
        // that of A.docx.
        delegate.bind(other);
        test::settle();
        return opened;
    };

    // When the file's details cannot be had, the cloud disk is opened with the id and the path
    // already known.
    proxy.fail("getCloudFileInfo");
    EXPECT_THAT(open(), ElementsAre("disk", "501", "My Cloud Documents\\A.docx"));

    GetCloudFileInfoResult result;
    result.fileInfo.path = "Team";
    result.fileInfo.idPath = "1/2";
    result.fileInfo.id = "501";
    result.fileInfo.name = "A.docx";
    proxy.answer("getCloudFileInfo", result);
    // The command joins path, id path and file id with "&". A private deployment changes the form
    // of the path and leaves both ids as they are.
    EXPECT_THAT(open(), ElementsAre("loadCloudFiles&Team&1/2&501"));
    test::setCapability(zullite::PrivateDeployment);
    EXPECT_THAT(open(), ElementsAre("loadCloudFiles&VGVhbQ==&1/2&501"));
    test::supportModules({"FileDialogSupportNSE"});
    EXPECT_THAT(open(), ElementsAre("disk", "501", "My Cloud Documents\\A.docx"));
    // The private disk gets no id and has to find the file by its path, built from the folder and
    // name in the answer.
    test::supportModules({"PrivateCloudDisk"});
    EXPECT_THAT(open(), ElementsAre("disk", "", "Team\\A.docx"));
}

TEST_F(DocumentDelegate, ShowsLocalFilesAndLeavesThoseOfOtherAccountsAlone)
{
    // The signed-in user is 1001, so this document belongs to someone else. Both actions offer to
    // switch the account, and neither asks the server about the file.
    delegate.bind(suite.openCloud("Theirs.docx", "502", {{"ownerUserId", "1002"}}));
    const QSignalSpy switchOffered(&suite.accountSdk(), &kacctoutsdk::KAccountSdkProxy::ownerAccountRequested);
    EXPECT_FALSE(delegate->openFileLocation());
    delegate->showHistory();
    EXPECT_EQ(switchOffered.size(), 2);
    EXPECT_EQ(proxy.count("getCloudFileInfo") + proxy.count("checkCurrentOnSecretFolder"), 0);

    delegate.bind(suite.openLocal());
    bool isLocal = false;
    EXPECT_TRUE(delegate->openLocationPath(&isLocal));
    EXPECT_TRUE(isLocal);
    // The folder may be shown through a URL or by starting a program; whichever it is, it happens
    // once.
    EXPECT_EQ(test::openedUrls().size() + test::launches().size(), 1);
}

TEST_F(DocumentDelegate, OffersADownloadWhenADeviceFileHasNoLocalTwin)
{
    KZephTyxSubPage *other = suite.openCloud("B.docx", "502");
    delegate.bind(suite.openCloud("A.docx", "501", {{"virtualPath", "my device\\Laptop\\A.docx"}}));
    const QSignalSpy reports(delegate.get(), &TabStatusDelegate::sigDataReport);
    // The proxy names a local path, but nothing exists there, and that is what leads to the offer
    // of a download.
    proxy.answer("getRelateLocalPath", {{"localPath", test::homePath("Gone.docx")}});
    delegate->openRelatedLocalFile();
    // A second call while the first is still open adds no second report.
    delegate->openRelatedLocalFile();
    // Switched before the dialog is answered; the permission must still be asked for "501".
    delegate->setTab(other->getTab());
    test::clickOnNextDialog("download");
    ASSERT_TRUE(test::waitUntil([&] { return proxy.count("getFileHandlePermission") == 1; }));
    EXPECT_EQ(proxy.last("getFileHandlePermission").arguments["fileId"], "501");
    EXPECT_EQ(reports.size(), 1);
}

TEST_F(DocumentDelegate, HistoryOpensUnlessItsSecretFolderIsLocked)
{
    KZephTyxSubPage *document = suite.openCloud("A.docx", "501");
    KZephTyxSubPage *other = suite.openCloud("B.docx", "502");
    const auto showHistory = [&](int checkState, const char *lock) {
        CheckCurrentOnSecretFolderResult secret;
        secret.state = checkState;
        secret.onSecretFolder = true;
        proxy.answer("checkCurrentOnSecretFolder", secret);
        proxy.answerText("getSecretFolderLockInfo", lock);
        // Forgets the requests of the previous round, so that an older "show..." request cannot
        // end the wait below.
        proxy.clearRequests();
        delegate.bind(document);
        delegate->showHistory();
        // Both checks are answered after the switch, so the history must still open for A.docx.
        delegate.bind(other);
        EXPECT_TRUE(test::waitUntil([&] { return proxy.requests().last().method.startsWith("show"); }));
        return proxy.requests().last();
    };

    // The unlock dialog appears when the check has state 1 and the folder is locked. With state 0
    // its `onSecretFolder` is not relied on, and the history opens despite the lock.
    EXPECT_EQ(showHistory(1, "locked").method, "showSecretFolderUnlockDlg");
    EXPECT_EQ(showHistory(1, "unlocked").arguments["fileName"], "A.docx");
    EXPECT_EQ(showHistory(0, "locked").arguments["fileId"], "501");
}

TEST_F(DocumentDelegate, HistoryVersionIsRestoredOnlyWithTheRight)
{
    delegate.bind(suite.openCloud("A.docx", "501", {{"historyId", "3"}}));
    EXPECT_FALSE(delegate->isCloudActionAvailable());

    delegate->restoreHistoryVersion({{"canSaveOrRestore", "1"}, {"historyVersionModfierName", "Ann"}});
    const Values restore = proxy.last("showRestoreHistoryVersionDlg").arguments;
    // Three arguments checked at once: "3", "Ann" and "A.docx" run together.
    EXPECT_EQ(restore["historyId"] + restore["userName"] + restore["fileName"], "3AnnA.docx");

    delegate->restoreHistoryVersion({{"canSaveOrRestore", "0"}});
    EXPECT_EQ(proxy.last("showHistoryVersionGuideDlg").arguments["entrance"], "label_recover");
    // Values that say nothing about the right count as not having it, so the guide opens here as
    // well.
    delegate->saveHistoryVersionAs({});
    EXPECT_EQ(proxy.last("showHistoryVersionGuideDlg").arguments["entrance"], "label_saveas");
}

TEST_F(DocumentDelegate, RepairLastsFromItsFirstStartToTheDisconnect)
{
    NuboProcessRepairHandler repair;
    repair.setRepairing(true, {});
    const qint64 start = repair.repairStartSecs();
    test::jump(1h);
    // Starting a repair that is already running keeps the first start time, so an hour later the
    // elapsed time still counts from the beginning.
    repair.setRepairing(true, {});
    EXPECT_EQ(repair.repairStartSecs(), start);

    proxy.stopNuboProcess();
    // The end of the process is noticed through the event loop, and it ends the repair without a
    // call to the handler.
    test::settle();
    EXPECT_FALSE(repair.isRepairing());
    // The proxy's event object can start a repair as well, not just the handler itself.
    proxy.nuboEventObject()->setRepairing(true);
    EXPECT_TRUE(repair.isRepairing());
}

TEST(CommonDelegates, FollowOnlyTheTabThatIsBound)
{
    test::Suite suite;
    KZephTab *first = suite.openLocal("A.docx")->getTab();
    KZephTab *second = suite.openLocal("B.docx")->getTab();
    CommonTabStatusDelegate common;
    SpecialTabStatusDelegate special;
    for (TabStatusDelegate *delegate :
         {static_cast<TabStatusDelegate *>(&common), static_cast<TabStatusDelegate *>(&special)}) {
        delegate->setTab(first);
        delegate->setTab(second);
        delegate->onRefreshData();
        EXPECT_EQ(delegate->title(), "B.docx");
    }

    const QSignalSpy changes(&common, &TabStatusDelegate::sigStateChange);
    // The first tab was bound and then replaced, so its icon must not cause an announcement; the
    // second tab's icon does show.
    first->setIconRunning(true);
    EXPECT_EQ(changes.size(), 0);
    second->setIconRunning(true);
    EXPECT_EQ(common.itemValue("titleIcon"), "loading");
}

TEST(ElementStates, DependOnWhereTheDocumentLies)
{
    struct Case
    {
        FileSrcType src;
        QList<int> expected;
        bool unactivated = false; ///< no id yet
        bool uploading = false;
    };
    const Case cases[] = {
        {FileSrcType::None, {4}},
        {FileSrcType::Local, {2, 4, 5, 12, 15}},
        {FileSrcType::MyCloud, {2, 4, 9, 13, 14, 15}},
        {FileSrcType::Enterprise, {2, 4, 13, 14, 15}},
        {FileSrcType::ReceivedShare, {2, 4}},
        {FileSrcType::RoamingCloud, {2, 4, 9, 13, 15, 18}},
        {FileSrcType::RoamingLocal, {2, 4, 7, 13, 15, 18}},
        {FileSrcType::DesktopSync, {2, 4, 7, 13, 14, 15, 18}},
        {FileSrcType::Unsaved, {6, 12, 15}},
        {FileSrcType::SecretFolder, {4}},
        // Neither shared nor uploaded before it has an id, and no saved time to follow while it is on its way up.
        {FileSrcType::Local, {2, 4, 15}, true},
        {FileSrcType::MyCloud, {2, 9, 13, 14, 15}, false, true},
    };
    // Everything that could allow an element is on, so the rows differ by source, by the missing
    // id or by the upload.
    DocumentFacts facts{.localState = LocalStateKind::Waiting,
                        .cloudCopyCurrent = true,
                        .hasItemPath = true,
                        .cloudDocuments = true,
                        .cloudDiskArea = true,
                        .turnToOnline = true,
                        .autoRoaming = true};
    for (const auto &[src, expected, unactivated, uploading] : cases) {
        facts.fileSrc = src;
        facts.unactivated = unactivated;
        facts.uploading = uploading;
        QList<int> active;
        // Begins at -1, below the first element, to show that a number outside the range does not
        // come out as active.
        for (int element = -1; element <= 19; ++element) {
            if (documentElementState(PaneElement(element), facts) == kElementActive)
                active.append(element);
        }
        EXPECT_EQ(active, expected) << int(src) << (unactivated ? " without an id" : "")
                                    << (uploading ? " uploading" : "");
        // The uploading row lacks 4 compared with the plain `MyCloud` row. The saved time must be
        // disabled there, not hidden.
        if (uploading) {
            EXPECT_EQ(documentElementState(PaneElement::RecentSaveTime, facts), kElementShown) << "shown, not a link";
        }
    }
    // The last row leaves `uploading` set, which would disturb the checks below.
    facts.unactivated = facts.uploading = false;

    facts.fileSrc = FileSrcType::MyCloud;
    // Open co-editing swaps converting for returning to the collaboration; a PDF gets no way back
    // even then.
    facts.coEditingOpen = true;
    EXPECT_EQ(documentElementState(PaneElement::ConvertToOnline, facts), kElementHidden);
    EXPECT_EQ(documentElementState(PaneElement::ReturnToCollaboration, facts), kElementActive);
    facts.pdf = true;
    EXPECT_EQ(documentElementState(PaneElement::ReturnToCollaboration, facts), kElementHidden);
}
