/*
 * Finds out where a cloud file lies and opens that place. A request stores a snapshot of the
 * document under its call id, and the reply slot adds which location was wanted. With a successful
 * reply `showFolder` tries the private cloud disk and then the start page; if it declines, or the
 * request failed, the virtual cloud disk is opened from the snapshot. Work after the reply uses
 * the snapshot and not the delegate, which may have moved on to another tab.
 */
#include "delegates/virtualclouddiskhandler.h"

#include "controls/helper.h"
#include "core/requests.h"
#include "delegates/detailpanellog.h"
#include "delegates/documentdelegate.h"
#include "runtime/switches.h"
#include "runtime/zullite.h"
#include "shell/cloudsvrproxy.h"
#include "shell/page.h"

namespace knubodlg {

namespace {

/// Shows the folder in the private cloud disk or on the start page; false when that is left to the virtual cloud disk.
bool showFolder(const DocumentSnapshot &document, const tyx::nubo::CloudFileRecord &file, bool isBackup)
{
    const QString path = QString::fromStdString(file.path);
    const QString ids = QString::fromStdString(file.idPath);
    const QString id = QString::fromStdString(file.id);
    // The start page command needs both the path and the ids, so a record lacking either is left
    // to the virtual cloud disk.
    if (path.isEmpty() || ids.isEmpty()) {
        kDetailPanelLog.info("path = %1 , ids = %2", path, ids);
        return false;
    }

    const bool hasCloudDisks = !zullite::isSupported(zullite::CollaborationService);
    // An id path containing "@g_roam" keeps the file out of the private cloud disk. If the proxy
    // is missing, control goes on to the checks below instead of failing.
    if (hasCloudDisks && nxl::kcmc::support("PrivateCloudDisk") && !ids.contains("@g_roam")) {
        kDetailPanelLog.info("open with privateCloudDish path = %1, name = %2", path, file.name);
        if (KZephCloudSvrProxy *proxy = cloudProxy()) {
            // The target is the file itself: path `Team\Plans` and name `a.docx` give
            // `Team\Plans\a.docx`.
            proxy->openNewVirtualCloudDisk(path + '\\' + QString::fromStdString(file.name));
            return true;
        }
    }

    // Backups and files of the two sync sources skip the Explorer branch below and go to the start
    // page.
    const bool local =
        isBackup || document.fileSrc == FileSrcType::SyncFolder || document.fileSrc == FileSrcType::DesktopSync;
    if (helper::isOpenFolderByExplorer() && nxl::kcmc::support("FileDialogSupportNSE") && hasCloudDisks && !local) {
        kDetailPanelLog.info("support nse");
        return false;
    }

    // A private deployment gets the path as Base64 of its UTF-8 bytes, so `docs` is sent as
    // `ZG9jcw==`.
    const QString folder = zullite::isSupported(zullite::PrivateDeployment) ? QString(path.toUtf8().toBase64()) : path;
    // Folder `docs`, ids `1/2` and id `2` give `loadCloudFiles&docs&1/2&2`. All three go into one
    // `arg` call, which replaces in a single pass; with chained calls a "%2" inside the path would
    // be taken for a placeholder.
    const QString command = QString("loadCloudFiles&%1&%2&%3").arg(folder, ids, id);
    if (helper::navigateStartPage(document.page ? document.page->page() : nullptr, command, false))
        return true;
    kDetailPanelLog.info("notify start page failed %1, %2, %3", path, ids, id);
    return false;
}

/// A file of a device, or one that was received, is shown where it really lies.
QString cloudDiskPath(const CloudItemData &item)
{
    const auto liesUnder = [&item](const char *label) {
        return helper::startsWithNative(item.virtualPath(), helper::KNuboGlobalResource::translate(label));
    };
    const QString target = item.value(itemkey::kTargetFilePath);
    // The target path counts only if it is set and the virtual path lies under one of these two
    // translated folders. In all other cases the virtual path is used, even if a target exists.
    const bool linked =
        !target.isEmpty() && (liesUnder(helper::label::kMyDevice) || liesUnder(helper::label::kReceivedFile));
    const QString path = linked ? target : item.virtualPath();
    kDetailPanelLog.info("virtualpath = %1, targetpath = %2", path, target);
    return path;
}

void openWithVirtualCloudDisk(const DocumentSnapshot &document, bool openLocal)
{
    kDetailPanelLog.info("open with virtual cloud disk");
    // The snapshot's page may have closed before the reply; then nothing is opened.
    if (!document.page)
        return;

    const QString path = openLocal ? pathToLocate(*document.page) : cloudDiskPath(document.item);
    kDetailPanelLog.info("open local = %1, path = %2", openLocal, path);
    if (KZephCloudSvrProxy *proxy = cloudProxy()) {
        const QString userId = helper::currentUserId();
        proxy->openVirtualCloudDisk(userId, document.item.fileId(), path, "detailPane", false);
        kDetailPanelLog.info("open virtual disk %1, %2", userId, document.item.fileId());
    }
}

} // namespace

VirtualCloudDiskHandler::VirtualCloudDiskHandler(DocumentTabStatusDelegate *delegate)
    : m_delegate(delegate)
{
}

bool VirtualCloudDiskHandler::requestCloudFileInfo(bool openLocal)
{
    // The choice between local and cloud is carried by the slot name alone, so these strings must
    // match the slots below exactly.
    return requestInfo(itemkey::kGroupId, itemkey::kFileId,
                       openLocal ? "onGetCloudFileInfoWithOpenLocal" : "onGetCloudFileInfoWithOpenCloud");
}

bool VirtualCloudDiskHandler::requestBackupFileInfo()
{
    return requestInfo(itemkey::kBackupGroupId, itemkey::kBackupFileId, "onGetBackupFileInfoWithOpenCloud");
}

// Both public requests end here and differ in the item keys they read and the slot that gets the
// reply.
bool VirtualCloudDiskHandler::requestInfo(const char *groupKey, const char *fileKey, const QString &replySlot)
{
    tyx::nubo::GetCloudFileInfoArg argument;
    argument.groudId = m_delegate->itemValue(groupKey).toStdString();
    argument.fileId = m_delegate->itemValue(fileKey).toStdString();
    argument.cacheOnly = false;
    argument.subFileInfo = false;
    if (argument.groudId.empty() || argument.fileId.empty())
        return false;

    kDetailPanelLog.info("file id = %1", argument.fileId);
    // The snapshot is taken now, while the document is still bound, and the reply finds it by call
    // id.
    if (const QString callId = request::send("getCloudFileInfo", argument, this, replySlot); !callId.isEmpty())
        m_pending.insert(callId, m_delegate->snapshot());
    return true;
}

void VirtualCloudDiskHandler::onGetCloudFileInfoWithOpenCloud(bool ok, const QString &callId,
                                                              const GetCloudFileInfoResult &result)
{
    kDetailPanelLog.info("get cloud info for cloud result = %1", ok);
    handleCloudFileInfo(ok, callId, result, Target::CloudLocation);
}

void VirtualCloudDiskHandler::onGetCloudFileInfoWithOpenLocal(bool ok, const QString &callId,
                                                              const GetCloudFileInfoResult &result)
{
    kDetailPanelLog.info("get cloud info for local result = %1", ok);
    handleCloudFileInfo(ok, callId, result, Target::LocalLocation);
}

void VirtualCloudDiskHandler::onGetBackupFileInfoWithOpenCloud(bool ok, const QString &callId,
                                                               const GetCloudFileInfoResult &result)
{
    kDetailPanelLog.info("get backup info for cloud result = %1", ok);
    handleCloudFileInfo(ok, callId, result, Target::Backup);
}

// Taking the snapshot out of `m_pending` on success and failure alike keeps the table from
// growing. A failed request still opens the virtual cloud disk, just without trying the folder
// first.
void VirtualCloudDiskHandler::handleCloudFileInfo(bool ok, const QString &callId, const GetCloudFileInfoResult &result,
                                                  Target target)
{
    const DocumentSnapshot document = m_pending.take(callId);
    if (!reply::succeeded(ok, result))
        kDetailPanelLog.info("get cloud file info failed state = %1", result.state);
    else if (showFolder(document, result.fileInfo, target == Target::Backup))
        return;
    // Only `LocalLocation` uses the local path; the cloud location and the backup both go by the
    // item's virtual or target path.
    openWithVirtualCloudDisk(document, target == Target::LocalLocation);
}

} // namespace knubodlg
