/*
 * Runs two separate conversations with the sync process, each keyed by call id. One fetches the
 * details of the version that the document shows and hands them to a completion. The other opens
 * the version list in steps: check for a secret folder, ask for its lock state if it is one, then
 * show the list. Each reply takes its entry out of the map, and a next step stores the document
 * again under the new call id.
 */
#include "delegates/recenthistoryhandler.h"

#include "controls/documentrules.h"
#include "controls/helper.h"
#include "core/requests.h"
#include "delegates/documentdelegate.h"
#include "shell/cloudsvrproxy.h"

namespace knubodlg {

namespace {

// Only fields present in the reply get a key, so a reader can tell a missing value from an empty
// one.
StringMap versionInfoOf(const NuboIpcResult &result)
{
    StringMap info;
    const auto copy = [&](const char *from, const char *to, const auto &convert) {
        if (reply::has(result, from))
            info.insert(to, convert(reply::text(result, from)));
    };
    // The time is a count of seconds shown in local time; text that is not a number converts to 0,
    // the start of 1970.
    copy("specificHistoryModifyTime", itemkey::kHistoryModifyTime, [](const QString &seconds) {
        return QDateTime::fromSecsSinceEpoch(seconds.toUInt()).toString(kPaneTimeFormat);
    });
    // The round trip through a number leaves plain digits, or "0" if the text is not a number.
    copy("specificHistoryFileSize", itemkey::kHistoryFileSize,
         [](const QString &size) { return QString::number(size.toLongLong()); });
    copy("modifierName", itemkey::kHistoryModifierName, std::identity());
    copy("specificHistoryCanSaveOrRestore", itemkey::kCanSaveOrRestore, std::identity());
    copy("specificHistoryLimitFreeConfig", itemkey::kLimitFreeConfig, std::identity());
    return info;
}

void showHistoryVersion(const DocumentSnapshot &document)
{
    if (document.localOnly) {
        // Only a cloud file has versions, so the page uploads the document first.
        if (document.page)
            document.page->knubodlgCall("uploadLocalFile", {{"type", "history"}, {"filePath", document.filePath}});
    } else if (KZephCloudSvrProxy *proxy = cloudProxy()) {
        QString folder;
        QString name;
        helper::splitDisplayPath(document.item.virtualPath(), document.page ? document.page->getDocPath() : QString(),
                                 folder, name);
        proxy->showHistoryVersion(document.item.fileId(), document.item.groupId(), name, "cloud_file_doclabel_version",
                                  0, {});
    }
}

} // namespace

DocumentRecentHistoryHandler::DocumentRecentHistoryHandler(const QPointer<DocumentTabStatusDelegate> &delegate)
    : m_delegate(delegate)
{
}

// The completion is not called when an id is missing, the request cannot be sent, the reply
// reports a failure or the delegate is gone, so callers must not wait for it.
void DocumentRecentHistoryHandler::queryHistoryVersionsInfo(Completion done)
{
    const CloudItemData item = m_delegate ? m_delegate->itemData() : CloudItemData();
    if (item.fileId().isEmpty() || item.groupId().isEmpty() || item.historyId().isEmpty())
        return;

    const QString callId = request::call("getHistoryVersionsInfo",
                                         {{"userId", helper::currentUserId()},
                                          {"fileId", item.fileId()},
                                          {"groupId", item.groupId()},
                                          {"count", "0"},
                                          {"specificHistoryId", item.historyId()}},
                                         this, "onGetDocHistoryVersionsStatus");
    // Stored after sending, because the call id is the key; the reply has to be delivered later to
    // find its entry.
    if (!callId.isEmpty())
        m_callbacks.insert(callId, {item.historyId(), std::move(done)});
}

void DocumentRecentHistoryHandler::onGetDocHistoryVersionsStatus(bool ok, const QString &callId,
                                                                 const NuboIpcResult &result)
{
    const VersionQuery query = m_callbacks.take(callId);
    // A reply about another version than the one asked for yields an empty map: if "7" was asked
    // for and "6" comes back, none of its details are passed on.
    if (query.done && reply::succeeded(ok, result) && m_delegate)
        query.done(reply::text(result, "historyId") == query.historyId ? versionInfoOf(result) : StringMap());
}

void DocumentRecentHistoryHandler::viewAllVersions()
{
    if (!m_delegate || m_delegate->checkOwnerAccount())
        return;

    tyx::nubo::CheckCurrentOnSecretFolderArg argument;
    argument.groupId = m_delegate->itemData().groupId().toStdString();
    // The snapshot is taken at the click, so the list opens for that document even if the delegate
    // is bound to another by the time the replies come.
    awaitStep(request::send("checkCurrentOnSecretFolder", argument, this, "onCheckCurrentOnSecretFolder"),
              m_delegate->snapshot());
}

// An empty call id means that nothing was sent; the document is then dropped and the sequence
// ends.
void DocumentRecentHistoryHandler::awaitStep(const QString &callId, const DocumentSnapshot &document)
{
    if (!callId.isEmpty())
        m_versionLists.insert(callId, document);
}

void DocumentRecentHistoryHandler::onCheckCurrentOnSecretFolder(bool ok, const QString &callId,
                                                                const CheckCurrentOnSecretFolderResult &result)
{
    const DocumentSnapshot document = m_versionLists.take(callId);
    // Unlike any other reply, this one marks a secret folder with a state that is not 0.
    if (ok && result.state != 0 && result.onSecretFolder)
        awaitStep(request::call("getSecretFolderLockInfo", {}, this, "onGetSecretFolderLockInfo"), document);
    else
        showHistoryVersion(document);
}

// Unlike the folder check, a failed reply ends the sequence here. A locked folder leads to the
// unlock prompt, which is not given the document, so the version list does not follow from this
// call.
void DocumentRecentHistoryHandler::onGetSecretFolderLockInfo(bool ok, const QString &callId,
                                                             const NuboIpcResult &result)
{
    const DocumentSnapshot document = m_versionLists.take(callId);
    if (!reply::succeeded(ok, result))
        return;
    if (result.resultString == "locked")
        askToUnlockSecretFolder();
    else
        showHistoryVersion(document);
}

} // namespace knubodlg
