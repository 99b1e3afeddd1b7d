/*
 * Sends file info and rename requests for online documents and passes each usable answer to the
 * completion given with the request. The request id ties the two halves together: await() stores
 * the file id and completion under it, and the matching finish slot takes them out again, so a
 * stored completion runs at most once. Both slots also compare the file id in the reply with the
 * one asked for. The static functions keep no state and decide from the file's source, its path
 * and the supported features what a pane may offer.
 */
#include "delegates/webdocumenthandler.h"

#include "controls/globalresource.h"
#include "controls/renamerequests.h"
#include "controls/renamerules.h"
#include "core/requests.h"
#include "delegates/tabstatusdelegate.h"
#include "runtime/zullite.h"

namespace knubodlg {

void WebDocumentHandler::queryFileInfo(const QString &fileId, Completion done)
{
    tyx::nubo::GetCloudFileInfoArg arg;
    arg.fileId = fileId.toStdString();
    await(request::send("getCloudFileInfo", arg, this, "onGetFileInfoByFileIdFinish"), {fileId, std::move(done)});
}

void WebDocumentHandler::rename(const QString &fileId, const QString &groupId, const QString &newName, Completion done)
{
    await(request::send("rename", cloudRenameArg(fileId, groupId, newName, false), this, "onRenameFinish"),
          {fileId, std::move(done)});
}

void WebDocumentHandler::await(const QString &requestId, PendingWebRequest request)
{
    // An empty id is not stored, so its completion is dropped uncalled. The id is known only once
    // send() has returned, so a reply must come later than that to find its entry.
    if (!requestId.isEmpty())
        m_pending.insert(requestId, request);
}

void WebDocumentHandler::onGetFileInfoByFileIdFinish(bool ok, const QString &requestId,
                                                     const GetCloudFileInfoResult &result)
{
    // take() returns a default request for an unknown id, and its empty completion makes the check
    // below return early.
    const PendingWebRequest request = m_pending.take(requestId);
    const tyx::nubo::CloudFileRecord &file = result.fileInfo;
    if (!request.done || !reply::succeeded(ok, result) || file.fileId != request.fileId.toStdString())
        return;

    const auto text = &QString::fromStdString;
    request.done(request.fileId,
                 {{itemkey::kFilePath, text(file.path)},
                  {itemkey::kLocalFilePath, text(file.localPath)},
                  {itemkey::kFileName, text(file.name)},
                  {itemkey::kGroupId, text(file.groupId)},
                  {itemkey::kRecentDataTime, QDateTime::fromSecsSinceEpoch(file.modifyTime).toString(kPaneTimeFormat)},
                  {itemkey::kItemIds, text(file.idPath)},
                  {itemkey::kItemId, text(file.id)}});
}

void WebDocumentHandler::onRenameFinish(bool ok, const QString &requestId, const RenameResult &result)
{
    const PendingWebRequest request = m_pending.take(requestId);
    const bool succeeded = reply::succeeded(ok, result);
    // A call that did not get through names no file.
    const bool aboutThatFile = result.fileId == request.fileId.toStdString() || (!succeeded && result.fileId.empty());
    // For a request about file "7", a failure naming "7" or no file is passed on, while a failure
    // naming "8" or a success naming no file is dropped.
    if (!request.done || !aboutThatFile)
        return;

    if (succeeded) {
        request.done(request.fileId, {{itemkey::kFileName, QString::fromStdString(result.fileName)}});
    } else {
        const QString text = cloudRenameFailure(result, helper::KNuboGlobalResource::staticMetaObject);
        request.done(request.fileId, {{itemkey::kErrorMessage, text}});
    }
}

// The first matching test decides: a received share on a network path is refused as
// NetworkDocument, not as SharedDocument. `reason` may be null, and it is left untouched when
// renaming is switched off or allowed.
bool WebDocumentHandler::checkRenameSupport(const QString &filePath, FileSrcType fileSrc, RenameNotSupportType *reason)
{
    const auto refuse = [reason](RenameNotSupportType why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (!isRenameSwitchedOn())
        return false;
    if (isNetworkPath(filePath))
        return refuse(RenameNotSupportType::NetworkDocument);
    if (fileSrc == FileSrcType::None)
        return refuse(RenameNotSupportType::None);
    if (fileSrc == FileSrcType::ReceivedShare)
        return refuse(RenameNotSupportType::SharedDocument);
    return true;
}

int WebDocumentHandler::elementState(TabStatusDelegate *delegate, PaneElement element, FileSrcType fileSrc)
{
    switch (element) {
    case PaneElement::Pane:
        return kElementUnrestricted;
    case PaneElement::Title:
        // Null asks for the verdict without the reason. A title that cannot be renamed is still
        // shown.
        return delegate->canRename(delegate->title(), nullptr) ? kElementActive : kElementShown;
    case PaneElement::Location:
        return isElement2Enabled(fileSrc) ? kElementActive : kElementShown;
    case PaneElement::MoveTo:
        return isElement3Enabled(fileSrc) ? kElementActive : kElementHidden;
    case PaneElement::RecentSaveTime:
        return kElementShown;
    default:
        return kElementHidden;
    }
}

bool WebDocumentHandler::isElement2Enabled(FileSrcType fileSrc)
{
    return zullite::isSupported(zullite::CloudDocuments) && fileSrc != FileSrcType::None
           && fileSrc != FileSrcType::Unsaved && fileSrc != FileSrcType::SecretFolder;
}

bool WebDocumentHandler::isElement3Enabled(FileSrcType fileSrc)
{
    return zullite::isSupported(zullite::CloudDocuments) && fileSrc != FileSrcType::ReceivedShare;
}

} // namespace knubodlg
