/*
 * Runs a rename as a chain of asynchronous steps, each handling a copy of one Rename record. A
 * step is either a request, kept in m_requests until its reply comes, or a call to the document's
 * page, kept in a waiting list until a notice matches it. The handler of the answer takes the
 * record out again and starts the next step, or reports the failure and lets the chain end. Which
 * steps run depends on where the document is stored, and a failure on the disk can send the chain
 * back to the cloud to restore the old name.
 */
#include "delegates/renamehandler.h"

#include "config/log.h"
#include "controls/helper.h"
#include "controls/renamerequests.h"
#include "controls/renameresult.h"
#include "controls/renamerules.h"
#include "core/requests.h"
#include "delegates/documentdelegate.h"

#include <QFileInfo>

namespace knubodlg {

namespace {

constexpr int kToastMsec = 2000;

QString flagText(bool flag)
{
    return flag ? "1" : "0";
}

/// Takes the first entry that `matches` out of the list.
template <typename T>
std::optional<T> takeFirst(QList<T> &list, const auto &matches)
{
    // Callers append to their lists, so the first match is the oldest one. takeAt needs an index,
    // hence the subtraction, and it removes the entry, so a second answer can't find it again.
    const auto found = std::find_if(list.begin(), list.end(), matches);
    return found == list.end() ? std::nullopt : std::optional(list.takeAt(found - list.begin()));
}

} // namespace

QString DocumentRenameHandler::Rename::newPath() const
{
    return helper::pathAfterRename(oldPath(), newName);
}

DocumentRenameHandler::DocumentRenameHandler(DocumentTabStatusDelegate *delegate)
    : m_delegate(delegate)
{
}

// True needs a page, no refusal and an item without the kNoLand flag. `reason` is written only on
// a refusal; without a page or with that flag the result is false and `reason` keeps its old
// value, so the caller has to initialise it.
bool DocumentRenameHandler::checkRenameSupport(const QString &title, RenameNotSupportType *reason)
{
    const KZephTyxSubPage *page = m_delegate->tyxSubPage();
    if (!page)
        return false;

    // remove() edits in place, so it works on a copy. What is left are the markers: "a.docx *"
    // with the display name "a.docx" leaves " *".
    const QString titleMarks = QString(title).remove(m_delegate->displayName());
    const bool uploading = m_delegate->itemData().fileState() == FileState::Uploading;
    const RenameNotSupportType refusal =
        renameRefusal(renameFactsOf(*page, m_delegate->fileSrc(), titleMarks, uploading), staticMetaObject);
    if (refusal == RenameNotSupportType::None)
        return !m_delegate->itemData().flag(itemkey::kNoLand);
    if (reason)
        *reason = refusal;
    return false;
}

void DocumentRenameHandler::rename(const QString &newName)
{
    // The snapshot is taken once, here. Later steps must read the document from it and not from
    // m_delegate, which may be bound to another tab when an answer arrives.
    const Rename rename{m_delegate->snapshot(), newName};
    if (m_delegate->widgetType() == KZephPluginWidget::Spreadsheet)
        checkYgoDuplicateName(rename);
    else
        doRename(rename);
}

// The steps, in their order

void DocumentRenameHandler::checkYgoDuplicateName(const Rename &rename)
{
    callPage(rename, m_nameChecks, "checkYgoDuplicateName", {{"newName", rename.newName}});
}

void DocumentRenameHandler::onDuplicateNameChecked(const StringMap &notice)
{
    // The new name is all that links this notice to a waiting check. A notice for which no check
    // waits is ignored.
    const auto rename =
        takeFirst(m_nameChecks, [&](const Rename &each) { return each.newName == notice.value("newName"); });
    if (!rename)
        return;
    // A true "ret" means that the name is taken. The text converts to false when it is empty, "0"
    // or "false", and the rename then goes on.
    if (QVariant(notice.value("ret")).toBool())
        reportState(*rename, RenameState::NotStarted, RenameNotSupportType::SameNameAsOpenTable);
    else
        doRename(*rename);
}

void DocumentRenameHandler::doRename(const Rename &rename)
{
    const DocumentSnapshot &document = rename.document;
    // A document without a stored source can be renamed only if it is marked as having no cloud
    // copy.
    const bool located = document.fileSrc != FileSrcType::None && document.fileSrc != FileSrcType::Unsaved;
    if (!located && !document.noCloudCopy)
        return reportState(rename, RenameState::NotStarted);

    // Announced first: a step that cannot be sent fails at once.
    reportState(rename, RenameState::Started);
    // The order of the tests matters. A local file, or a roaming one without a cloud copy, goes
    // straight to the disk. Another one without a cloud copy passes the white list first. Of the
    // rest, RoamingLocal asks for the cloud file info before the cloud rename, and other sources
    // start with the cloud rename itself.
    if (document.fileSrc == FileSrcType::Local || (document.noCloudCopy && document.item.isRoaming()))
        renameLocalFile(rename, false);
    else if (document.noCloudCopy)
        uploadWhiteList(rename);
    else if (document.fileSrc == FileSrcType::RoamingLocal)
        getCloudFileInfo(rename);
    else
        renameCloudFile(rename, false);
}

void DocumentRenameHandler::getCloudFileInfo(const Rename &rename)
{
    tyx::nubo::GetCloudFileInfoArg arg;
    arg.groudId = rename.document.item.groupId().toStdString();
    arg.fileId = rename.document.item.fileId().toStdString();
    arg.__set_subFileInfo(true);
    // The slot is passed by name as text, so its spelling here has to stay equal to that of the
    // method.
    await(request::send("getCloudFileInfo", arg, this, "onGetCloudFileInfoForReanme"), rename);
}

void DocumentRenameHandler::onGetCloudFileInfoForReanme(bool ok, const QString &requestId,
                                                        const GetCloudFileInfoResult &result)
{
    if (!reply::succeeded(ok, result))
        logInfo("DocumentRenameHandler::onGetCloudFileInfoForReanme error");
    // Only the success of the query counts here; the rename continues with the ids from the
    // snapshot.
    if (const auto rename = takeAnswered(requestId, reply::succeeded(ok, result), tr("rename fail")))
        renameCloudFile(*rename, true);
}

void DocumentRenameHandler::renameCloudFile(const Rename &rename, bool roaming)
{
    const CloudItemData &item = rename.document.item;
    const QString oldName = QFileInfo(rename.oldPath()).fileName();
    // When reverting, the file name of the old path is sent, because the cloud already carries the
    // new one.
    tyx::nubo::RenameArg arg =
        cloudRenameArg(item.fileId(), item.groupId(), rename.reverting ? oldName : rename.newName, roaming);
    if (roaming)
        addRoamingPaths(arg, rename.oldPath(), rename.newPath());
    await(request::send("rename", arg, this, "onCloudFileRenameFinished"), rename);
}

void DocumentRenameHandler::onCloudFileRenameFinished(bool ok, const QString &requestId, const RenameResult &result)
{
    const QString failure = cloudRenameFailure(result, staticMetaObject);
    const auto rename = takeAnswered(requestId, reply::succeeded(ok, result), failure);
    // A reverting rename ends with this reply. Going on would rename the file on the disk to the
    // name that has just been taken back.
    if (rename && !rename->reverting)
        uploadWhiteList(*rename);
}

void DocumentRenameHandler::uploadWhiteList(const Rename &rename)
{
    // The new path is announced before the file on the disk gets it; the disk rename starts only
    // after a successful reply.
    const request::Arguments arguments{{"operation", "addWhiteList"}, {"path", rename.newPath()}, {"type", "rename"}};
    await(request::call("uploadWhiteListOperation", arguments, this, "onAddWhiteList"), rename);
}

void DocumentRenameHandler::onAddWhiteList(bool ok, const QString &requestId, const NuboIpcResult &result)
{
    if (const auto rename = takeAnswered(requestId, reply::succeeded(ok, result), tr("rename fail")))
        renameLocalFile(*rename, true);
}

void DocumentRenameHandler::renameLocalFile(const Rename &rename, bool cloudDoc)
{
    // "cloudDoc" comes back in the notice and tells onLocalFileRenamed whether this step followed
    // the white list step.
    callPage(rename, m_localRenames, "rename",
             {{"filePath", rename.document.filePath},
              {"newFileName", rename.newName},
              {"cloudDoc", flagText(cloudDoc)},
              {"fileId", rename.document.item.fileId()}});
}

void DocumentRenameHandler::onLocalFileRenamed(const StringMap &notice)
{
    const QString path = notice.value("filePath");
    const QString newName = notice.value("newFileName");
    // Both paths are mapped to their renamed form before they are compared. For the new name
    // "b.docx", a notice with "/d/a.docx" and one that already says "/d/b.docx" can thus match the
    // same rename.
    auto rename = takeFirst(m_localRenames, [&](const Rename &each) {
        return each.newName == newName
               && helper::pathAfterRename(each.document.filePath, newName) == helper::pathAfterRename(path, newName);
    });
    if (!rename)
        return;

    const int ret = notice.value("ret").toInt();
    const bool cloudDoc = notice.value("cloudDoc") == "1";
    logInfo("%1 filePath:%2, newFileName:%3, ret:%4", "knubodlg::DocumentRenameHandler::officeSpaceNotify", path,
            newName, ret);
    if (ret != 0) {
        // The cloud was renamed earlier only if cloudDoc is set and a cloud copy exists. Without a
        // cloud copy the chain came through the white list alone, so there is nothing to take
        // back.
        rename->reverting = cloudDoc && !rename->document.noCloudCopy;
        if (rename->reverting)
            renameCloudFile(*rename, false);
        // The disk error is reported at once, without waiting for the revert. A revert that fails
        // reports its own error later.
        reportError(*rename, getErrorString(ret));
    } else if (cloudDoc || rename->document.noCloudCopy) {
        // Documents that are known to the cloud or the white list go on to the cache. A plain
        // local file is finished here and only needs its data refreshed.
        updateCacheAfterRename(*rename);
    } else if (m_delegate->isBoundTo(rename->document)) {
        emit sigRefreshData();
    }
}

void DocumentRenameHandler::updateCacheAfterRename(const Rename &rename)
{
    request::Arguments arguments{{"newFileName", rename.newName},
                                 {"newFilePath", rename.newPath()},
                                 {"isLocalCloudFile", flagText(rename.document.noCloudCopy)}};
    using namespace itemkey;
    // These values are copied from the snapshot unchanged, so kFilePath still holds the old path
    // beside "newFilePath".
    for (const char *key : {kFileId, kGroupId, kFilePath, kTaskId, kIsRoaming})
        arguments.insert(key, rename.document.item.value(key));
    await(request::call("updateCacheAfterRename", arguments, this, "onUpdateCacheAfterRename"), rename);
}

void DocumentRenameHandler::onUpdateCacheAfterRename(bool ok, const QString &requestId, const NuboIpcResult &result)
{
    const auto rename = takeAnswered(requestId, reply::succeeded(ok, result), tr("rename fail"));
    // The page learns the new path only after the cache has taken it. If the page is gone, nobody
    // is left to tell.
    if (!rename || !rename->document.page)
        return;
    rename->document.page->knubodlgCall(
        "updateFileStateMgr",
        {{"filePath", rename->oldPath()}, {"newFilePath", rename->newPath()}, {"newFileName", rename->newName}});
}

// Waiting and reporting

void DocumentRenameHandler::callPage(const Rename &rename, QList<Rename> &waiting, const QString &method,
                                     const StringMap &arguments)
{
    KZephTyxSubPage *page = rename.document.page;
    if (!page)
        return;
    // What a page never answered must not catch the answer to this call.
    const auto unanswered = [page](const Rename &each) { return !each.document.page || each.document.page == page; };
    // `rename` must not refer to an element of `waiting`, since erasing and appending can move or
    // destroy it. Afterwards the list holds exactly one entry for this page.
    waiting.erase(std::remove_if(waiting.begin(), waiting.end(), unanswered), waiting.end());
    waiting.append(rename);

    // The panel hands a notice to the delegate that it shows, and that may be another one by then.
    connect(page, &KZephTyxSubPage::knubodlgNotice, this, &DocumentRenameHandler::officeSpaceNotify,
            Qt::UniqueConnection);
    // This has to come last: the entry is stored and the signal connected, so even an answer given
    // during the call finds its rename.
    page->knubodlgCall(method, arguments);
}

void DocumentRenameHandler::officeSpaceNotify(const StringMap &notice)
{
    // The same notice may arrive through the page's signal and from the delegate. The second one
    // does no harm, because the first has already taken the entry out.
    const QString type = notice.value("type");
    if (type == "rename")
        onLocalFileRenamed(notice);
    else if (type == "checkYgoDuplicateNameRet")
        onDuplicateNameChecked(notice);
}

void DocumentRenameHandler::await(const QString &requestId, const Rename &rename)
{
    // An empty id means that the request was not sent. No reply would ever come, so the rename
    // fails here.
    if (requestId.isEmpty())
        reportError(rename, tr("rename fail"));
    else
        m_requests.insert(requestId, rename);
}

/// The rename that goes on after this reply. One whose step has failed ends here.
auto DocumentRenameHandler::takeAnswered(const QString &requestId, bool succeeded, const QString &failureText)
    -> std::optional<Rename>
{
    // Replies to unknown ids are ignored, so each request is answered at most once.
    if (!m_requests.contains(requestId))
        return std::nullopt;
    const Rename rename = m_requests.take(requestId);
    if (succeeded)
        return rename;
    reportError(rename, failureText);
    return std::nullopt;
}

void DocumentRenameHandler::reportState(const Rename &rename, RenameState state, RenameNotSupportType reason)
{
    // Progress of a document that is no longer bound is dropped. A refusal such as
    // SameNameAsOpenTable still reaches the user, as an error text.
    if (m_delegate->isBoundTo(rename.document))
        emit sigRenameState(state, reason);
    else if (reason != RenameNotSupportType::None)
        reportError(rename, helper::getRenameNotSupportText(reason));
}

void DocumentRenameHandler::reportError(const Rename &rename, const QString &text)
{
    // Under another document's name the pane would offer to try the rename again, on that one.
    if (m_delegate->isBoundTo(rename.document))
        emit sigRenameError(text);
    else
        m_delegate->showToast(rename.document.filePath, kToastError, text, kToastMsec, true);
}

QString DocumentRenameHandler::getErrorString(int code)
{
    return tr(renameResultName(code));
}

} // namespace knubodlg
