// The calls by which the add-in sends a document to the cloud: uploads, backups, and the repair of the sync process.

#include "shell/tyxsubpage.h"

#include "messages/ipc.h"
#include "shell/accountsdk.h"
#include "shell/application.h"
#include "shell/cloudfilesstatusmgr.h"
#include "shell/cloudsvrproxy.h"

#include <QJsonObject>
#include <QTimer>

namespace {

using StringMap = KZephTyxSubPage::StringMap;
using CallReply = KZephTyxSubPage::CallReply;
/// Gets the sync process's state, 0 for success, and the file's "fileId", "groupId" and "fileName".
using UploadEnd = std::function<void(int state, const StringMap &file)>;

// May be null, and is asked for anew at each use, since answers and sign-ins arrive later, when
// the proxy may have gone.
KZephCloudSvrProxy *cloudProxy()
{
    return KZephApplication::instance()->cloudSvrProxy();
}

/// Runs `action` at once, or after the sign-in that it needs, while the document is still open.
void whenSignedIn(KZephTyxSubPage &document, const std::function<void()> &action)
{
    // Without a proxy the action is dropped. Without an account SDK it runs even though nobody is
    // signed in, since there is no way to ask for a sign-in.
    kacctoutsdk::KAccountSdkProxy *sdk = KZephApplication::instance()->getAccountSDK();
    if (!cloudProxy())
        return;
    if (cloudProxy()->isLoggedIn() || !sdk)
        return action();
    // The action may hold a plain reference to the document, so the guarded pointer is tested
    // before it runs. A sign-in that ends in anything but "ok" drops the action without a word.
    const kacctoutsdk::AccountCallbackTask task{[alive = QPointer(&document), action](const QVariantMap &result) {
        if (alive && cloudProxy() && result["result"] == "ok")
            action();
        return true;
    }};
    sdk->login({{"bizSrcDetail", "upload"}, {"callbackTask", QVariant::fromValue(task)}});
}

/// Always the document's own file, whatever path the call names.
void upload(KZephTyxSubPage &document, bool star, const UploadEnd &end = {})
{
    whenSignedIn(document, [&document, star, end] {
        // Read here and not before the sign-in, so a document renamed while the user was signing
        // in is uploaded from its new place.
        const QString path = document.getDocPath();
        const auto onEnd = [&document, path, end](bool ok, const NuboIpcResult &result) {
            // When the call itself failed, the result's own state is not used and the general
            // failure state takes its place.
            const int state = ok ? result.state : messages::kStateFailed;
            const StringMap file = messages::toQtMap(result.resultMap);
            // If the document was renamed or saved elsewhere during the upload, the answer belongs
            // to another file, and its ids must not end up in this document's cloud information.
            if (state == messages::kStateOk && document.getDocPath() == path) {
                StringMap info = document.getClouldFileInfo();
                // Merged into what is known: keys in the answer replace the old values, the others
                // stay.
                info.insert(file);
                document.setCloudFileInfo(info);
            }
            // Called on failure as well, and after the cloud information has been updated, so a
            // handler that reads the document sees the new ids.
            if (end)
                end(state, file);
        };
        cloudProxy()->request("uploadFile", {{"filePath", path}, {"star", star ? "1" : "0"}}, &document, onEnd);
    });
}

// The history is found by the ids that the upload returns, so it can be opened only after a
// successful one.
void showHistory(int state, const StringMap &file)
{
    if (state == messages::kStateOk)
        cloudProxy()->showHistoryVersion(file["fileId"], file["groupId"], file["fileName"], "upload", 0, {});
}

// "add" uploads with a star, "history" uploads and then opens the version history, and any other
// type is a plain upload. The empty UploadEnd tests as false, so nothing is called at the end.
void uploadLocalFile(KZephTyxSubPage &document, const StringMap &args, const CallReply &)
{
    upload(document, args["type"] == "add", args["type"] == "history" ? showHistory : UploadEnd());
}

void uploadNewFile(KZephTyxSubPage &document, const StringMap &, const CallReply &)
{
    const QPointer<KZephTyxSubPage> alive(&document);
    // The upload names a path and not the text, so a new or changed document has to be saved
    // first. If that save fails or is cancelled, nothing is uploaded.
    const bool isOnDisk = !document.isNewCreate() && !document.isDirty();
    // Saving can open dialogs and run an event loop, in which the document may be deleted; hence
    // the second test before it is used again.
    if ((isOnDisk || document.docSave()) && alive)
        upload(document, false);
}

/// A document that has no file is saved to the cloud again.
void retryCloudSync(KZephTyxSubPage &document, const StringMap &, const CallReply &)
{
    if (document.isHeldInMemory())
        document.docSave();
    else
        upload(document, false);
}

void localFileSetStarTag(KZephTyxSubPage &document, const StringMap &args, const CallReply &)
{
    // Reports failed uploads too, by their state. The task id and path are handed back as the call
    // gave them, even though the upload itself uses the document's own path.
    upload(document, true, [&document, args](int state, const StringMap &file) {
        document.reportStarUpload({{"result", state},
                                   {"fileId", file["fileId"]},
                                   {"groupId", file["groupId"]},
                                   {"taskID", args["taskID"]},
                                   {"filePath", args["filePath"]}});
    });
}

void backupLocalFile(KZephTyxSubPage &document, const StringMap &, const CallReply &)
{
    whenSignedIn(document, [&document] {
        const QString path = document.getDocPath();
        // Only a failure is handled here: it is recorded as the backup's status under the path
        // that was sent, even if the document has been renamed since. A success leaves the status
        // untouched.
        cloudProxy()->request("backupLocalFile", {{"filePath", path}}, &document,
                              [path](bool ok, const NuboIpcResult &result) {
                                  auto *statusMgr = KZephApplication::instance()->cloudFilesStatusMgr();
                                  if (messages::succeeded(ok, result) || !statusMgr)
                                      return;
                                  CloudItemData status{{itemkey::kBackupErrorMessage,
                                                        KZephTyxSubPage::tr("The backup could not be started.")}};
                                  status.setNumber(itemkey::kBackupState, BackupState::Failed);
                                  statusMgr->setBackupStatus(path, status);
                              });
    });
}

void getBackupFileStatus(KZephTyxSubPage &document, const StringMap &, const CallReply &)
{
    // Sent without a handler, so nothing here waits for the answer or learns of a failure.
    if (cloudProxy())
        cloudProxy()->request("getBackupFileStatus", {{"filePath", document.getDocPath()}});
}

/// Tells the add-in when the restart that it has announced is over, whether or not the sync process came back.
void notifyRepairing(KZephTyxSubPage &document, const StringMap &args, const CallReply &)
{
    // Only the announcement that a repair begins starts a watch; any other value is ignored.
    if (args["repairing"] != "true" || !cloudProxy())
        return;
    const KNuboEventObject *events = cloudProxy()->nuboEventObject();
    // Serves as receiver of both connections below, so that a single disconnect ends them
    // together. Being a child of the proxy, it goes when the proxy does.
    auto *watch = new QObject(cloudProxy());
    const auto finish = [events, watch, document = QPointer(&document)] {
        // Comes first, so that a second signal cannot send the notice again. The watch is deleted
        // later and not at once, because this may be running in a slot connected to it.
        events->disconnect(watch);
        watch->deleteLater();
        KZephTyxSubPage::postNoticeFor(document, "notifyNuboProcessRepairing", {{"repairing", "false"}});
        // The pane that hid its error during the repair has to look at the document again.
        KZephCloudFilesStatusMgr *statusMgr = KZephApplication::instance()->cloudFilesStatusMgr();
        // The path is taken now and the announcement made from the event loop, so it follows the
        // notice and no longer needs the document.
        if (document && statusMgr)
            QTimer::singleShot(0, statusMgr, [statusMgr, path = document->getDocPath()] { statusMgr->announce(path); });
    };
    // With the connection already up there may be no signal to wait for, so the end is told at
    // once.
    if (events->isConnected())
        return finish();
    // Whichever comes first ends the watch: the connection is back, or the repair is reported as
    // over. The second covers a repair that did not bring the process back.
    QObject::connect(events, &KNuboEventObject::SocketConnected, watch, finish);
    QObject::connect(events, &KNuboEventObject::signal_notifyNuboProcessRepairStatusChanged, watch,
                     [finish](bool repairing) {
                         if (!repairing)
                             finish();
                     });
}

// The add-in's names are the keys and need not match the functions: "onUploadNewFileToCloud" runs
// uploadNewFile. Renaming a function is harmless, while changing a string cuts the add-in off from
// that call.
const bool registered = KZephTyxSubPage::registerCall("uploadLocalFile", uploadLocalFile)
                        && KZephTyxSubPage::registerCall("onUploadNewFileToCloud", uploadNewFile)
                        && KZephTyxSubPage::registerCall("retryCloudSync", retryCloudSync)
                        && KZephTyxSubPage::registerCall("localFileSetStarTag", localFileSetStarTag)
                        && KZephTyxSubPage::registerCall("backupLocalFile", backupLocalFile)
                        && KZephTyxSubPage::registerCall("getBackupFileStatus", getBackupFileStatus)
                        && KZephTyxSubPage::registerCall("notifyNuboProcessRepairing", notifyRepairing);

} // namespace
