// A cloud document is renamed in the cloud, then on disk by its page, then in the sync process's cache. The user can
// leave the rename row at any time; the steps go on without it, so that both copies end up with one name.

#include "tabpane/filepane.h"

#include "config/log.h"
#include "controls/helper.h"
#include "controls/renamerequests.h"
#include "core/requests.h"
#include "shell/cloudsvrproxy.h"
#include "shell/tyxsubpage.h"
#include "tabpane/renamerules.h"

#include <QFileInfo>

namespace knubodlg {

namespace {

constexpr int kRefreshWaitMs = 2000;

QString flagText(bool flag)
{
    return flag ? "1" : "0";
}

// Follows QVariant's rule for strings: empty, "0" and "false" in either case are false, and all
// other text is true, so "1" and "yes" both count as set.
bool isTrue(const QString &text)
{
    return QVariant(text).toBool();
}

} // namespace

QString KZephTabFilePane::Rename::newPath() const
{
    return helper::pathAfterRename(document.filePath(), newName);
}

// The page's answers arrive here as string maps told apart by "type"; a type not listed is
// ignored.
void KZephTabFilePane::officeSpaceNotify(const StringMap &notice)
{
    const QString type = notice["type"];
    if (type == "rename") {
        handleLocalRename(notice);
    } else if (type == "checkYgoDuplicateNameRet") {
        handleDuplicateCheck(notice);
    } else if (type == "notifyNuboProcessRepairing") {
        setRepairState(isTrue(notice["repairing"]), true);
    } else if (type == "updateFileStateMgrRet" && m_shownRename != 0 && m_shownRename == m_settlingRename) {
        // The wait starts only while the row still shows the rename whose cache step finished
        // last. If rename 1 is settling and the user has begun rename 2, m_shownRename is 2 and
        // m_settlingRename is 1, so the late answer for 1 starts nothing.
        m_renameWaitTimer.start(kRefreshWaitMs);
    }
}

// The Rename holds copies of the document, location and name under a fresh serial. Later steps
// work from that copy, and they compare its serial with m_shownRename to learn whether the row
// still belongs to them.
void KZephTabFilePane::startRename(const QString &newName)
{
    m_shownRename = ++m_lastRenameSerial;
    const Rename rename{m_shownRename, m_document, m_state.location, newName};
    if (!page())
        onEditHide();
    else if (m_widgetType == KZephPluginWidget::Spreadsheet)
        _checkYgoDuplicateName(rename);
    else
        _doRename(rename);
}

void KZephTabFilePane::_checkYgoDuplicateName(const Rename &rename)
{
    // Stored before the call, because the page may answer inside it. There is one slot: a newer
    // check replaces the older one, whose answer is then dropped when its name differs.
    m_duplicateCheck = rename;
    rename.document.page->knubodlgCall("checkYgoDuplicateName", {{"newName", rename.newName}});
}

void KZephTabFilePane::handleDuplicateCheck(const StringMap &notice)
{
    if (!m_duplicateCheck || m_duplicateCheck->newName != notice["newName"])
        return;
    // Copied before reset() destroys the stored value. If the user has left the row by now the
    // rename ends here, since nothing has been renamed yet and there are no two copies to bring
    // together.
    const Rename rename = *m_duplicateCheck;
    m_duplicateCheck.reset();
    if (rename.serial != m_shownRename)
        return;

    if (isTrue(notice["ret"])) {
        onEditHide();
        _showRenameNotSupportTip(RenameNotSupportType::SameNameAsOpenTable);
    } else {
        _doRename(rename);
    }
}

void KZephTabFilePane::_doRename(const Rename &rename)
{
    const Document &document = rename.document;
    const bool nowhere = rename.location == FileSrcType::None || rename.location == FileSrcType::Unsaved;
    if (nowhere && !document.noCloudInfo) {
        onEditHide();
        return;
    }

    // First, since a page may answer inside its call.
    showRenaming();
    // Picks where the chain starts. A Local file goes straight to the page. A roaming item without
    // cloud info does too, while other items without it pass through the white list first.
    // RoamingLocal runs the whole chain: file info, cloud rename, white list, page, cache.
    // Remaining locations begin at the cloud rename.
    if (rename.location == FileSrcType::Local || (document.noCloudInfo && document.item.isRoaming()))
        _renameLocalFile(rename, false);
    else if (document.noCloudInfo)
        _uploadWhiteListOperation(rename);
    else if (rename.location == FileSrcType::RoamingLocal)
        _getCloudFileInfo(rename);
    else
        _renameCloudFile(rename, false);
}

// The result serves as a gate: onGetFileInfo() looks at success alone and passes none of the
// returned fields on. cacheOnly is false, so the request is not limited to cached data.
void KZephTabFilePane::_getCloudFileInfo(const Rename &rename)
{
    tyx::nubo::GetCloudFileInfoArg argument;
    argument.groudId = rename.document.item.groupId().toStdString();
    argument.fileId = rename.document.item.fileId().toStdString();
    argument.cacheOnly = false;
    argument.subFileInfo = true;
    expectReply(request::send("getCloudFileInfo", argument, this, "onGetFileInfo"), rename);
}

void KZephTabFilePane::onGetFileInfo(bool ok, const QString &callId, const GetCloudFileInfoResult &result)
{
    const bool succeeded = reply::succeeded(ok, result);
    if (!succeeded)
        logInfo("KZephTabFilePane::onGetFileInfo error");
    if (const auto rename = continueRename(callId, succeeded, tr("rename fail")))
        _renameCloudFile(*rename, true);
}

// With `roaming` the request also carries the item's present path and the path after the rename.
// The undo of a failed disk rename comes through here too, with `roaming` false.
void KZephTabFilePane::_renameCloudFile(const Rename &rename, bool roaming)
{
    const CloudItemData &item = rename.document.item;
    tyx::nubo::RenameArg argument = cloudRenameArg(item.fileId(), item.groupId(), rename.newName, roaming);
    if (roaming)
        addRoamingPaths(argument, item.filePath(), rename.newPath());
    expectReply(request::send("rename", argument, this, "onCloudFileRenameFinished"), rename);
}

void KZephTabFilePane::onCloudFileRenameFinished(bool ok, const QString &callId, const RenameResult &result)
{
    const QString failureText = cloudRenameFailure(result, staticMetaObject);
    const auto rename = continueRename(callId, reply::succeeded(ok, result), failureText);
    // A rollback ends here. Going on would send the old name through the white list and the page,
    // although the file on disk never got the new one.
    if (rename && !rename->rollback)
        _uploadWhiteListOperation(*rename);
}

// Sent with the path the file will have, before the page renames it; onAddWhiteList() starts the
// disk step after a successful reply.
void KZephTabFilePane::_uploadWhiteListOperation(const Rename &rename)
{
    const StringMap arguments{{"operation", "addWhiteList"}, {"path", rename.newPath()}, {"type", "rename"}};
    expectReply(request::call("uploadWhiteListOperation", arguments, this, "onAddWhiteList"), rename);
}

void KZephTabFilePane::onAddWhiteList(bool ok, const QString &callId, const NuboIpcResult &result)
{
    if (const auto rename = continueRename(callId, reply::succeeded(ok, result), tr("rename fail")))
        _renameLocalFile(*rename, true);
}

void KZephTabFilePane::_renameLocalFile(const Rename &rename, bool cloudDoc)
{
    if (!rename.document.page)
        return;
    // Queued before the call, since the page may answer inside it and handleLocalRename() must
    // find the entry.
    m_localRenames.append(rename);
    rename.document.page->knubodlgCall(
        "rename",
        {{"filePath", rename.document.filePath()}, {"newFileName", rename.newName}, {"cloudDoc", flagText(cloudDoc)}});
}

void KZephTabFilePane::handleLocalRename(const StringMap &notice)
{
    const QString filePath = notice["filePath"];
    const QString newName = notice["newFileName"];
    const int code = notice["ret"].toInt();
    logInfo("KZephTabFilePane::officeSpaceNotify filePath:%1, newFileName:%2, ret:%3", filePath, newName, code);

    // The page's notice carries no call id, so old path and new name together identify the rename.
    // Of two equal entries the one queued first is taken.
    const auto found = std::ranges::find_if(m_localRenames, [&](const Rename &rename) {
        return rename.newName == newName && rename.document.filePath() == filePath;
    });
    if (found == m_localRenames.end())
        return;
    // A copy, because erase() invalidates the element that `found` points to.
    Rename rename = *found;
    m_localRenames.erase(found);

    const bool cloudDoc = notice["cloudDoc"] == "1";
    // Zero is success. A plain local file is then finished; a cloud document, or one without cloud
    // info, still needs its cache record moved to the new name.
    if (code == 0) {
        if (cloudDoc || rename.document.noCloudInfo)
            _updateCacheAfterRename(rename);
        else
            finishLocalRename(rename);
        return;
    }

    failRename(rename, _getRenameErrorText(code));
    // Without a copy in the cloud the undo could only fail, and its failure would replace the real one.
    if (cloudDoc && !rename.document.noCloudInfo) {
        // The undo reuses the rename with its old name: for an item at "C:/docs/plan.docx" newName
        // becomes "plan.docx". The serial stays the same, and the rollback flag stops the chain
        // after the cloud has answered.
        rename.newName = QFileInfo(rename.document.item.filePath()).fileName();
        rename.rollback = true;
        _renameCloudFile(rename, false);
    }
}

// The two checks are separate. The serial decides whether the row is closed, the page whether the
// pane takes the new name, so a rename the user has walked away from still updates the name shown
// for the same page.
void KZephTabFilePane::finishLocalRename(const Rename &rename)
{
    if (rename.serial == m_shownRename)
        abandonRename();
    if (rename.document.page == m_document.page) {
        setFileName(rename.newName);
        emit sigInitData();
    }
}

void KZephTabFilePane::_updateCacheAfterRename(const Rename &rename)
{
    const CloudItemData &item = rename.document.item;
    const StringMap arguments{{"fileId", item.fileId()},
                              {"groupId", item.groupId()},
                              {"taskId", item.taskId()},
                              {"filePath", item.filePath()},
                              {"newFilePath", rename.newPath()},
                              {"newFileName", rename.newName},
                              {"isRoaming", item.value(itemkey::kIsRoaming)},
                              {"isLocalCloudFile", flagText(rename.document.noCloudInfo)}};
    expectReply(request::call("updateCacheAfterRename", arguments, this, "onUpdateCacheAfterRename"), rename);
}

void KZephTabFilePane::onUpdateCacheAfterRename(bool ok, const QString &callId, const NuboIpcResult &result)
{
    // Refused because the user has signed out meanwhile: the cloud and the disk carry the new name already, and the
    // cache has no record left to carry over. Reported as a failure, the pane would go on showing the old name.
    const KZephCloudSvrProxy *proxy = cloudProxy();
    // Looks the id up without taking it, so that continueRename() below can still claim the call
    // when this case does not apply.
    if (!reply::succeeded(ok, result) && m_renameCalls.contains(callId) && !(proxy && proxy->isLoggedIn())) {
        finishLocalRename(m_renameCalls.take(callId));
        return;
    }
    const auto rename = continueRename(callId, reply::succeeded(ok, result), tr("rename fail"));
    if (!rename || !rename->document.page)
        return;
    // qMax keeps a late reply from moving the mark back: with 5 recorded, the reply for rename 4
    // leaves it at 5. It is set before the call, as officeSpaceNotify() compares it when the page
    // answers.
    m_settlingRename = qMax(m_settlingRename, rename->serial);
    rename->document.page->knubodlgCall("updateFileStateMgr", {{"filePath", rename->document.item.filePath()},
                                                               {"newFilePath", rename->newPath()},
                                                               {"newFileName", rename->newName}});
}

// Files the rename under its call id, so overlapping renames each get their own reply back. An
// empty id is not recorded.
void KZephTabFilePane::expectReply(const QString &callId, const Rename &rename)
{
    if (!callId.isEmpty())
        m_renameCalls.insert(callId, rename);
}

// Takes the rename out, so a second reply with the same id finds nothing. An empty result means an
// unknown id or a failure already passed to failRename(); callers just stop.
std::optional<KZephTabFilePane::Rename> KZephTabFilePane::continueRename(const QString &callId, bool succeeded,
                                                                         const QString &failureText)
{
    if (!m_renameCalls.contains(callId))
        return std::nullopt;
    const Rename rename = m_renameCalls.take(callId);
    if (succeeded)
        return rename;
    failRename(rename, failureText);
    return std::nullopt;
}

// The failure of a rename that the row no longer shows stays silent, so it cannot cover the state
// of a newer one.
void KZephTabFilePane::failRename(const Rename &rename, const QString &text)
{
    if (rename.serial == m_shownRename)
        showRenameFailure(text);
}

} // namespace knubodlg
