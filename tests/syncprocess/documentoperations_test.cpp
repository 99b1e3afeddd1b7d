// A document's page and the real sync process, driven the way the status panes drive them.

#include "e2e/fixture/desktop.h"
#include "messages/nubo.h"
#include "shell/browsersubpage.h"
#include "shell/cloudfileinfo.h"
#include "shell/documentview.h"
#include "shell/startpage.h"
#include "shell/webpage.h"
#include "support/files.h"
#include "syncprocess/cloud/operations.h"
#include "widgets/jsonhelper.h"
#include "widgets/litetoast.h"

#include <QPlainTextEdit>

using namespace tyx::nubo;
using test::Values;
using test::waitUntil;

namespace {

// Receives the result of a star upload. It needs Q_OBJECT for its slot, which is why this file
// includes its own moc output at the end.
class StarListener : public QObject
{
    Q_OBJECT

public:
    // Empty until the answer arrives, which is what the test waits on.
    QJsonObject outcome;

public slots:
    // The text is a JSON object in base64, so it is decoded in two steps.
    void slot_starTagUploadFinished(const QString &text)
    {
        outcome = JsonHelper::convertByteArrayToQJson(QByteArray::fromBase64(text.toUtf8()));
    }
};

// Runs a whole desktop with its sync process for each test. Calls go in through a document's page
// or straight to the process; the helpers then poll the document's record, the cloud's files or
// the page's notices, because the results arrive later through the event loop.
class DocumentOperations : public testing::Test
{
protected:
    // Adds the document without any cloud file in its request, so the page starts out as that of a
    // purely local file.
    KZephTyxSubPage *openLocal(const QString &name, const QByteArray &content = "local")
    {
        KZephOpenRequest request;
        request.filePath = test::writeFile(test::homePath("Documents/" + name), content);
        KZephTyxSubPage *document = desktop.window()->centralArea()->addDocument(request);
        EXPECT_TRUE(document->load());
        return document;
    }

    // Makes a call on the page and returns the first notice that follows, whatever its type, so
    // callers check "type" or "ret" themselves. The connection is made before the call so that no
    // notice is missed. After a timeout the result is empty, and looking up a key in it gives an
    // empty text.
    static Values noticeFor(KZephTyxSubPage *document, const QString &method, const Values &arguments)
    {
        Values notice;
        // Declared after `notice` and so destroyed before it: the connection ends first, and the
        // lambda can never write to a variable that is gone.
        const QObject context;
        QObject::connect(document, &KZephTyxSubPage::knubodlgNotice, &context,
                         [&](const Values &got) { notice = got; });
        document->knubodlgCall(method, arguments);
        // A page gets its answer later, from the event loop, and must not be called back while it
        // is still inside its own call.
        EXPECT_TRUE(notice.isEmpty()) << "answered inside the call";
        EXPECT_TRUE(waitUntil([&] { return !notice.isEmpty(); }));
        return notice;
    }

    static void save(KZephTyxSubPage *document, const QString &text)
    {
        document->view()->editor()->setPlainText(text);
        EXPECT_TRUE(document->docSave());
    }

    // Looks the record up afresh under the document's present path, so polling sees each change
    // and a renamed document is still found.
    static CloudItemData item(const KZephTyxSubPage *document) { return itemDataOf(document->getDocPath()); }
    static bool reaches(const KZephTyxSubPage *document, FileState state)
    {
        return waitUntil([&] { return item(document).fileState() == state; });
    }

    // A `cloud::File` held by a test keeps the name and folder it had when it was fetched; this
    // asks again by id, which a rename leaves alone.
    cloud::File current(const QString &fileId) const { return desktop.cloud().file(fileId).value(); }
    QByteArray inCloud(const QString &fileId) const
    {
        // Without a version number the path is that of the newest content.
        return test::readFile(desktop.cloud().contentPath(current(fileId)));
    }
    bool arrives(const QString &fileId, const QByteArray &content) const
    {
        return waitUntil([&] { return inCloud(fileId) == content; });
    }

    // Renames only the cloud's file, past the document's page. A `state` of 0 means success; a
    // refusal has another state and a message.
    RenameResult renameInCloud(const cloud::File &file, const std::string &name)
    {
        RenameArg arg;
        arg.fileId = file.id.toStdString();
        arg.newName = name;
        return desktop.send<RenameResult>("rename", arg).result;
    }

    // Makes a backup call and returns the status that ends it. Statuses of a backup still running
    // are passed over: after Running and then Failed, the result is Failed. If none arrives in
    // time, the test fails and the result is an empty record.
    CloudItemData backupStatusAfter(KZephTyxSubPage *document, const QString &method)
    {
        // Optional, so that "no status yet" differs from a status that arrived empty.
        std::optional<CloudItemData> last;
        const QObject context;
        QObject::connect(&desktop.statusMgr(), &KZephCloudFilesStatusMgr::itemBackupStatusChanged, &context,
                         [&](const QString &, const Values &status) { last = status; });
        document->knubodlgCall(method, {{"filePath", document->getDocPath()}});
        EXPECT_TRUE(waitUntil([&] { return last && last->backupState() != BackupState::Running; }));
        return last.value_or(CloudItemData());
    }

    test::Desktop desktop{test::Desktop::NoAddin};
};

// A rename takes five steps in this order: the cloud's file, the upload list's entry for the new
// path, the local file through the page, the cache, and the status manager's record. The checks at
// the end of each round cover all of them together.
TEST_F(DocumentOperations, ARenameCarriesCloudFileLocalCopyTabAndRecordAlong)
{
    const cloud::File file = desktop.addFile("Plan.docx");
    KZephTyxSubPage *document = desktop.openFetched(file);

    // The second name differs from the first in case alone, which must still count as a real
    // rename. Each round starts from the path that the round before left behind.
    for (const QString name : {"Scheme.docx", "SCHEME.docx"}) {
        const QString oldPath = document->getDocPath();
        const QString newPath = QFileInfo(oldPath).path() + '/' + name;
        const Values paths{{"filePath", oldPath}, {"newFilePath", newPath}, {"newFileName", name}};
        EXPECT_EQ(renameInCloud(file, name.toStdString()).state, 0);
        EXPECT_TRUE(
            desktop.call("uploadWhiteListOperation", {{"operation", "addWhiteList"}, {"path", newPath}}).succeeded());
        EXPECT_EQ(noticeFor(document, "rename", paths)["ret"], "0");
        EXPECT_TRUE(desktop.call("updateCacheAfterRename", paths).succeeded());
        EXPECT_EQ(noticeFor(document, "updateFileStateMgr", paths)["type"], "updateFileStateMgrRet");

        EXPECT_EQ(document->getTab()->text(), name);
        // For the change of case this holds only on a file system that tells "Scheme.docx" from
        // "SCHEME.docx".
        EXPECT_FALSE(QFile::exists(oldPath));
        EXPECT_EQ(item(document).filePath(), newPath);
        EXPECT_EQ(item(document).virtualPath(), "My cloud\\" + name);
    }
    // Shows that the document is still tied to the same cloud file after both renames.
    save(document, "later");
    EXPECT_TRUE(arrives(file.id, "later"));
}

TEST_F(DocumentOperations, ARefusedRenameChangesNothing)
{
    const cloud::File file = desktop.addFile("Plan.docx");
    desktop.addFile("Taken.docx", "other");
    // A name already taken in the cloud, one that would lead out of the folder, and an empty one.
    for (const char *name : {"Taken.docx", "../Plan.docx", ""}) {
        const RenameResult result = renameInCloud(file, name);
        EXPECT_TRUE(result.state != 0 && !result.message.empty()) << name;
    }
    EXPECT_EQ(current(file.id).name(), "Plan.docx");

    KZephTyxSubPage *document = openLocal("A.xlsx");
    const KZephTyxSubPage *other = openLocal("B.xlsx", "other");
    const QString path = document->getDocPath();
    // Each row is the path given, the new name and the expected code: B.xlsx already exists beside
    // the document, "../C.xlsx" would leave the folder, and the last path belongs to another
    // document than the one called.
    const std::tuple<QString, QString, QString> refusals[] = {
        {path, "B.xlsx", "-917503"}, {path, "../C.xlsx", "-917485"}, {other->getDocPath(), "C.xlsx", "-2147024809"}};
    for (const auto &[from, name, code] : refusals)
        EXPECT_EQ(noticeFor(document, "rename", {{"filePath", from}, {"newFileName", name}})["ret"], code);
    EXPECT_EQ(document->getDocPath(), path);
    EXPECT_EQ(test::readFile(other->getDocPath()), "other");

    // The comparison ignores case, so "b.xlsx" collides with B.xlsx. "a.xlsx" is the document's
    // own name, which is no duplicate.
    EXPECT_EQ(noticeFor(document, "checkYgoDuplicateName", {{"newName", "b.xlsx"}})["ret"], "true");
    EXPECT_EQ(noticeFor(document, "checkYgoDuplicateName", {{"newName", "a.xlsx"}})["ret"], "false");
}

TEST_F(DocumentOperations, ASaveShowsItsProgressAndASecondOneMeanwhileIsNotLost)
{
    // `stallAt` holds the upload at 50 percent until the description is removed, so the states in
    // between can be checked without a race.
    const cloud::File file = desktop.addFile("Plan.docx", "first", {{"upload", QJsonObject{{"stallAt", 50}}}});
    KZephTyxSubPage *document = desktop.openFetched(file);
    save(document, "second");
    ASSERT_TRUE(waitUntil([&] { return item(document).uploadPercent() == 50; }));
    EXPECT_EQ(item(document).fileState(), FileState::Uploading);
    EXPECT_EQ(inCloud(file.id), "first");

    save(document, "third");
    // Null takes the "upload" entry away, and the held upload goes on.
    desktop.describe("files/" + file.id + "/upload", QJsonValue::Null);
    EXPECT_TRUE(arrives(file.id, "third"));
    EXPECT_TRUE(reaches(document, FileState::Idle));
    // "first" was version 1, so version 2 shows that the save under way was completed and not
    // replaced by the third.
    EXPECT_EQ(test::readFile(desktop.cloud().contentPath(current(file.id), 2)), "second");
}

TEST_F(DocumentOperations, AnUploadFailsWithItsReasonAndARetryEndsIt)
{
    // Each row is an entry of the cloud's description, the value that makes an upload fail, and
    // the error that the record must then show. Being offline fails too, but with no specific
    // error.
    const struct
    {
        QString key;
        QJsonValue value;
        UploadError error;
    } obstacles[] = {
        {"accounts/1001/totalSpace", 1, UploadError::SpaceFull},
        {"accounts/1001/privileges/filesize_limit", 1, UploadError::FileSizeLimit},
        {"accounts/1001/cloudRestricted", true, UploadError::NoRights},
        {"offline", true, UploadError::None},
    };
    const cloud::File file = desktop.addFile();
    KZephTyxSubPage *document = desktop.openFetched(file);
    for (const auto &[key, value, error] : obstacles) {
        // Kept so that the obstacle can be lifted again. An entry that did not exist reads as
        // undefined, and is put back below as null, which removes it.
        const QJsonValue before = desktop.cloud().description().value(key);
        desktop.describe(key, value);
        // The key doubles as the content, so each round saves something new and the checks can
        // tell whether this very save has arrived.
        save(document, key);
        ASSERT_TRUE(reaches(document, FileState::Failed)) << qPrintable(key);
        EXPECT_EQ(item(document).error(), error);
        EXPECT_NE(inCloud(file.id), key.toUtf8());

        desktop.describe(key, before.isUndefined() ? QJsonValue() : before);
        // The task id comes from the failed record, so this retries the same upload and makes no
        // new save.
        EXPECT_TRUE(
            desktop.call("retryUploadTask", {{"taskId", item(document).taskId()}, {"userId", "1001"}}).succeeded());
        ASSERT_TRUE(reaches(document, FileState::Idle));
        EXPECT_EQ(inCloud(file.id), key.toUtf8());
    }
}

TEST_F(DocumentOperations, ACopyBehindTheCloudWaitsForTheUser)
{
    const cloud::File file = desktop.addFile();
    KZephTyxSubPage *document = desktop.openFetched(file);
    // Puts the cloud one version ahead of the copy that was fetched, so saving that copy would
    // cover someone else's change.
    ASSERT_TRUE(desktop.cloud().addVersion(file.id, "theirs", "Tomas"));
    save(document, "mine");
    ASSERT_TRUE(reaches(document, FileState::Waiting));
    EXPECT_EQ(inCloud(file.id), "theirs");

    // The user's decision: only now does the waiting copy go up over "theirs".
    document->knubodlgCall("retryCloudSync", {});
    EXPECT_TRUE(arrives(file.id, "mine"));
}

TEST_F(DocumentOperations, ARepairEndsWithItsNoticeAndUploadsWhatWasSavedMeanwhile)
{
    const cloud::File file = desktop.addFile();
    KZephTyxSubPage *document = desktop.openFetched(file);
    desktop.killSyncProcess();
    save(document, "while it was away");

    // `noticeFor()` blocks until the notice comes, so the process has to be started from inside
    // its wait. A timer of 0 runs once the event loop turns, after the page has been told of the
    // repair.
    QTimer::singleShot(0, document, [this] { desktop.proxy().startNuboProcess(); });
    EXPECT_EQ(noticeFor(document, "notifyNuboProcessRepairing", {{"repairing", "true"}})["repairing"], "false");
    EXPECT_TRUE(desktop.proxy().isLoggedIn());
    // Nobody saves again here: the process finds by itself what changed while it was not running.
    EXPECT_TRUE(arrives(file.id, "while it was away"));
}

TEST_F(DocumentOperations, StarringALocalFileUploadsItBesideItsNamesake)
{
    // Takes the name first, so the upload has to become "Plan (2).docx" and leave this file's
    // content alone.
    const cloud::File namesake = desktop.addFile("Plan.docx", "other");
    KZephTyxSubPage *document = openLocal("Plan.docx");
    StarListener listener;
    document->addStarUploadListener(&listener);
    document->knubodlgCall("localFileSetStarTag", {{"taskID", "7"}});
    ASSERT_TRUE(waitUntil([&] { return !listener.outcome.isEmpty(); }));

    // Read only after the outcome has arrived, as a local file has no cloud id before its upload.
    const QString fileId = item(document).fileId();
    EXPECT_EQ(listener.outcome.value("fileId").toString(), fileId);
    EXPECT_EQ(listener.outcome.value("taskID").toString(), "7");
    EXPECT_EQ(current(fileId).name(), "Plan (2).docx");
    EXPECT_EQ(inCloud(namesake.id), "other");

    const auto isStarred = [&] {
        return desktop.call("getStarItemInfo", {{"tagid", "1"}, {"fileids", fileId}})
            .value("response")
            .contains(fileId);
    };
    EXPECT_TRUE(isStarred());
    CancelStarItemArg cancel;
    cancel.fileId = fileId.toStdString();
    EXPECT_TRUE(desktop.send<CancelStarItemResult>("cancelStarItem", cancel).succeeded());
    EXPECT_FALSE(isStarred());
    SetStarItemArg star;
    star.fileId = cancel.fileId;
    EXPECT_TRUE(desktop.send<SetStarItemResult>("setStarItem", star).succeeded());
    EXPECT_TRUE(isStarred());
}

TEST_F(DocumentOperations, AnUploadWhileSignedOutGoesOnAfterTheSignIn)
{
    // Signs the account out in the cloud's description, so the upload has to ask for a sign-in
    // first.
    desktop.describe("session", QJsonValue::Null);
    KZephTyxSubPage *document = openLocal("Notes.docx");
    document->knubodlgCall("uploadLocalFile", {{"type", "history"}});
    desktop.operateWindow("User Login", "Sign in");
    // The "history" type asks for the version window after the upload; its appearance shows that
    // the call was resumed and not dropped.
    EXPECT_TRUE(waitUntil([&] { return desktop.windowTexts("History versions").contains("Notes.docx"); }));
}

TEST_F(DocumentOperations, ABackupIsRenewedInPlaceAndFollowsARename)
{
    KZephTyxSubPage *document = openLocal("Notes.docx");
    // Nothing has been backed up yet, so the query must answer without a record.
    EXPECT_FALSE(backupStatusAfter(document, "getBackupFileStatus").flag("backupRecordExist"));
    const QString backupId = backupStatusAfter(document, "backupLocalFile")["backupFileId"];
    EXPECT_EQ(current(backupId).folder(), cloud::backupFolder());
    // A backup must not turn the document into a synced one, so its path has no cloud record.
    EXPECT_TRUE(item(document).isEmpty()) << "it is still a local document";

    noticeFor(document, "rename", {{"filePath", document->getDocPath()}, {"newFileName", "Diary.docx"}});
    save(document, "more");
    // The same id after a rename and new content: the backup is found by its record and not by the
    // file's name.
    EXPECT_EQ(backupStatusAfter(document, "backupLocalFile")["backupFileId"], backupId);
    EXPECT_EQ(inCloud(backupId), "more");
    EXPECT_TRUE(backupStatusAfter(document, "getBackupFileStatus").contains("backupFromQuery"));
    GetFileStatusArg2022 query;
    query.fileStatusParamItemList.emplace_back().filePath = document->getDocPath().toStdString();
    EXPECT_EQ(desktop.send<GetFileStatusResult2022>("getFileStatus2022", query).result.entries.at(0).backupFileId,
              backupId.toStdString());

    desktop.setOffline();
    const CloudItemData offline = backupStatusAfter(document, "backupLocalFile");
    EXPECT_EQ(offline.backupState(), BackupState::Failed);
    // The message is compared as a whole, since it is shown to the user as it stands.
    EXPECT_EQ(offline[itemkey::kBackupErrorMessage], "The cloud cannot be reached. Check the network and try again.");
    desktop.setOffline(false);

    desktop.describe("accounts/1001/totalSpace", 1);
    EXPECT_EQ(backupStatusAfter(document, "backupLocalFile").backupError(), UploadError::SpaceFull);
    desktop.fail("backupLocalFile");
    EXPECT_EQ(backupStatusAfter(document, "backupLocalFile").backupState(), BackupState::Failed);
}

TEST_F(DocumentOperations, AnEarlierVersionIsDescribedAndRestoredWithinTheAccountsLimit)
{
    const QString fileId = desktop.addFile("Plan.docx", "one").id;
    ASSERT_TRUE(desktop.cloud().addVersion(fileId, "second", "Tomas"));
    // Version 1 holds "one", hence the size of 3 bytes expected below; the newest version holds
    // "second".
    const Values version{{"fileId", fileId}, {"specificHistoryId", "1"}, {"historyId", "1"}};
    EXPECT_EQ(desktop.call("getHistoryVersionsInfo", version).value("specificHistoryFileSize"), "3");

    // With no restorable versions, the query must say so and the window's button must change
    // nothing.
    desktop.describe("accounts/1001/restorableVersions", 0);
    EXPECT_EQ(desktop.call("getHistoryVersionsInfo", version).value("specificHistoryCanSaveOrRestore"), "false");
    desktop.call("showRestoreHistoryVersionDlg", version);
    desktop.screenshotWindow("Restore this version", "sync-restore");
    desktop.operateWindow("Restore this version", "Restore");
    EXPECT_EQ(inCloud(fileId), "second");

    // The window is still open from the refused attempt, so it is operated again without another
    // request.
    desktop.describe("accounts/1001/restorableVersions", 1);
    desktop.operateWindow("Restore this version", "Restore");
    EXPECT_EQ(inCloud(fileId), "one");
    desktop.call("showHistoryVersion", version);
    desktop.screenshotWindow("History versions", "sync-history");
}

TEST_F(DocumentOperations, TheSecretFolderStaysLockedUntilTheUserOpensIt)
{
    CheckCurrentOnSecretFolderArg check;
    // The group that stands for the secret folder. While it is locked the check answers with an
    // error state and still says that the folder is the secret one.
    check.groupId = "900";
    const auto answer = desktop.send<CheckCurrentOnSecretFolderResult>("checkCurrentOnSecretFolder", check).result;
    EXPECT_TRUE(answer.state != 0 && answer.onSecretFolder);

    // Opening asks once more after its repair; the user still closes one window, not two.
    for (const auto &[button, state] : {std::pair("Cancel", "locked"), std::pair("Unlock", "unlocked")}) {
        // Asked for twice on purpose: the second request must not leave another window behind,
        // which the last check of the round confirms.
        desktop.proxy().showSecretFolderUnlockDlg("test");
        desktop.proxy().showSecretFolderUnlockDlg("test");
        desktop.operateWindow("Unlock the secret folder", button);
        EXPECT_EQ(desktop.call("getSecretFolderLockInfo").result.resultString, state);
        EXPECT_TRUE(desktop.windowTexts("Unlock the secret folder").isEmpty());
    }
}

TEST_F(DocumentOperations, AFileIsMovedLabelledAndDownloadedWithoutReplacingAnother)
{
    const cloud::File file = desktop.addFile("Plan.docx", "cloud");
    KZephTyxSubPage *document = desktop.openFetched(file);
    CloudItemsMoveToArg move;
    move.fileIds = {file.id.toStdString()};
    // Sent without waiting for a reply, because the window has to be answered by the next line
    // first.
    desktop.proxy().asyncCall("cloudItemsMoveTo", move);
    desktop.operateWindow("Move to", "Move", {{"folder", "Design team"}});
    EXPECT_EQ(item(document).virtualPath(), "Design team\\Plan.docx");

    EXPECT_TRUE(desktop.window()->startPage()->execCommand("openLabelTagsDialog"));
    // The blank entry between the commas is dropped, so two labels are created and not three.
    desktop.operateWindow("Labels", "Save", {{"labels", "Quay, ,Timber"}});
    EXPECT_EQ(desktop.call("queryFileUserTag", {{"fileId", file.id}}).result.resultString,
              R"({"result":[[{"tag_id":"1000","title":"Quay"},{"tag_id":"1001","title":"Timber"}]]})");

    // Occupies the target's name before the download, which must therefore go to "Plan (2).docx"
    // and leave this content as it is.
    const QString mine = test::writeFile(test::homePath("out/Plan.docx"), "mine");
    DownloadCloudFilesExArg download;
    DownloadFileInfo &wanted = download.fileInfo.emplace_back();
    wanted.fileId = file.id.toStdString();
    wanted.downloadPath = test::homePath("out").toStdString();
    EXPECT_TRUE(desktop.send<NuboIpcResult>("downloadCloudFilesEx", download).succeeded());
    EXPECT_EQ(test::readFile(mine), "mine");
    EXPECT_EQ(test::readFile(test::homePath("out/Plan (2).docx")), "cloud");
}

TEST_F(DocumentOperations, AnOnlineFileOpensAsAPageThatKnowsItsFile)
{
    KZephCloudFileInfo info;
    info.fileName = "Steps.flow";
    info.fileId = desktop.addFile(info.fileName).id;
    KZephWebPage *page = KZephWebPage::openOnlineFile(desktop.window()->centralArea(), info);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->widgetType(), KZephPage::FlowChart);
    // Opening the same file again gives the page that is already there, not a second tab.
    EXPECT_EQ(KZephWebPage::openOnlineFile(desktop.window()->centralArea(), info), page);
    EXPECT_EQ(page->getInfo("fileId"), info.fileId);

    // Called by name through the meta-object, as a web page's script would report a finished
    // rename. The tab takes the text as given, without a suffix.
    QMetaObject::invokeMethod(page, "OnNotifyRenameFinish", Q_ARG(QString, "Stages"));
    EXPECT_EQ(page->initialSubPage()->getTab()->text(), "Stages");
    page->initialSubPage()->execCommand("TP_Star");
    // The command gives no answer to wait for; a round trip to the sync process lets the request
    // be handled before the cloud is read.
    desktop.roundTrip();
    EXPECT_TRUE(current(info.fileId)["starred"].toBool());
}

TEST_F(DocumentOperations, AnOnlineFileIsAmongTheRecentOnesAndHasASharePage)
{
    const std::string fileId = desktop.addFile("Notes.vpage", "x", {{"openedWith", "Browser"}}).id.toStdString();
    GetRecentFilesArg recent;
    // Far more than the desktop holds, so the new file cannot be cut off by the limit.
    recent.count = 1000;
    const auto files = desktop.send<GetRecentFilesResult>("getRecentRoamingFiles", recent).result.files;
    const auto found = std::ranges::find(files, fileId, &RoamingFileRecord::fileId);
    // Ends the test before `found` is dereferenced if the file is not in the list.
    ASSERT_NE(found, files.end());
    EXPECT_EQ(found->appName, "Browser");

    ShowFileShareDlgArg share;
    share.fileId = fileId;
    desktop.proxy().asyncCall("showFileShareDlg", share);
    // The share page is a web page in the main window, so it is recognised by the type of the
    // current page.
    EXPECT_TRUE(
        waitUntil([&] { return qobject_cast<KZephWebPage *>(desktop.window()->centralArea()->currentPage()); }));
}

TEST_F(DocumentOperations, AToastsLinkComesBackAsANotice)
{
    KZephTyxSubPage *document = openLocal("Notes.docx");
    // Queued first, because `noticeFor()` blocks: the toast does not exist until the call below
    // has shown it, and the click has to happen during the wait.
    QTimer::singleShot(0, document, [this] {
        auto *toast = desktop.window()->findChild<KLiteToastWidget *>();
        test::screenshot(toast, "document-toast");
        emit toast->operationButtonClicked();
    });
    const Values toast{{"text", "Backup Success"}, {"toastType", "Success"}, {"msec", "5000"},
                       {"linkToast", "true"},      {"linkText", "View"},     {"callBackStr", "viewBackup"}};
    // The text given as "callBackStr" comes back as the type of the notice.
    EXPECT_EQ(noticeFor(document, "showToast", toast)["type"], "viewBackup");
}

} // namespace

#include "documentoperations_test.moc"
