// Showing where the document, its backup and its local twin lie.

#include "delegates/documentdelegate.h"

#include "controls/helper.h"
#include "core/cloudfolders.h"
#include "core/requests.h"
#include "delegates/confirm.h"
#include "delegates/detailpanellog.h"
#include "delegates/virtualclouddiskhandler.h"
#include "runtime/switches.h"
#include "runtime/zullite.h"
#include "shell/page.h"

#include <QFileInfo>

namespace knubodlg {

bool DocumentTabStatusDelegate::openCloudLocation()
{
    kDetailPanelLog.info("openCloudLocation");
    m_virtualCloudDiskHandler->requestCloudFileInfo(false);
    return true;
}

bool DocumentTabStatusDelegate::openBackupInCloud()
{
    if (!m_docPage)
        return false;
    m_virtualCloudDiskHandler->requestBackupFileInfo();
    return true;
}

// Tries the cloud first for a document that lives there and falls back to the disk when the
// request is not accepted.
bool DocumentTabStatusDelegate::openFileLocation()
{
    if (checkOwnerAccount() || !m_docPage)
        return false;

    const QString path = pathToLocate(*m_docPage);
    const QString nativePath = zullite::toNativeSeparators(path);
    // Both paths get native separators before they are compared, so a difference in slashes alone
    // does not count.
    const bool inSyncFolder = nativePath == zullite::toNativeSeparators(itemFilePath())
                              && KNuboDlgHelper::isInLocalSyncFolder(itemFilePath());
    // One empty id is enough to rule out the cloud, but only while this switch is off. With the
    // switch on, the cloud is asked even without ids.
    const bool noCloudIds = !nxl::kcmc::support("DocumentUploadFailToCloud")
                            && (itemData().groupId().isEmpty() || itemData().fileId().isEmpty());
    const bool livesInCloud = !m_localOnly && !isRoaming() && !inSyncFolder && !noCloudIds;
    if (!livesInCloud || !m_virtualCloudDiskHandler->requestCloudFileInfo(true))
        locateLocalFile(nativePath, path);
    return true;
}

void DocumentTabStatusDelegate::locateLocalFile(const QString &nativePath, const QString &path)
{
    // The start page is tried first, unless folders are to open in Explorer or the page is gone.
    // Explorer also steps in when the start page cannot be navigated.
    const bool shown = !helper::isOpenFolderByExplorer() && m_docPage
                       && helper::navigateStartPage(m_docPage->page(), QString("locateLocalFile&%1").arg(path), false);
    if (!shown)
        helper::exploreToPath(nativePath);
}

// Writes the optional isLocal before anything is opened, and leaves it untouched when there is no
// page. A document with a file id still counts as local if its path is not that of a cloud file;
// an empty path or the secret folder leads to the cloud.
bool DocumentTabStatusDelegate::openLocationPath(bool *isLocal)
{
    if (!m_docPage)
        return false;

    const QString path = documentPath();
    const bool cloudFile = !itemData().fileId().isEmpty() && zullite::checkIsCloudFile(path);
    const bool local = fileSrc() != FileSrcType::SecretFolder && !path.isEmpty() && !cloudFile;
    if (isLocal)
        *isLocal = local;
    if (!local)
        return openCloudLocation();
    openFileLocation();
    return true;
}

bool DocumentTabStatusDelegate::openRelatedLocalFile()
{
    if (fileSrc() != FileSrcType::RoamingCloud)
        return openCloudLocation();
    if (!cloudProxy())
        return false;

    // The reply comes later, so the document asked about is kept here. A second request overwrites
    // the call id, and the reply to the first is then ignored.
    m_relatedPathSubject = subject();
    m_relatedPathCallId =
        request::call("getRelateLocalPath", {{"filePath", itemFilePath()}, {"fileId", itemData().fileId()}}, this,
                      "onGetRelateLocalPath");
    return true;
}

void DocumentTabStatusDelegate::onGetRelateLocalPath(bool ok, const QString &callId, const NuboIpcResult &result)
{
    if (callId != m_relatedPathCallId)
        return;

    // A failed call yields an empty path, which does not exist, and so ends in the same offer to
    // download as a missing file.
    const QString localPath = reply::succeeded(ok, result) ? reply::text(result, "localPath") : QString();
    if (QFileInfo::exists(localPath)) {
        helper::exploreToPath(localPath);
        return;
    }

    // Copied before the dialog opens: while it waits, another request may replace the member, or
    // the delegate may be destroyed, which the guarded pointer reveals.
    const Subject document = m_relatedPathSubject;
    const QPointer self(this);
    emit sigDataReport("filetagattribute_otheroperation",
                       {{"action", "unable_find_localfile"}, {"usertype", helper::getUserType()}});
    const bool accepted =
        confirm(KLiteContentDlg::IconType::Warning, tr("No associated document"),
                tr("No associated document in local, you can donwload this document"), tr("download"), tr("Know"));
    if (accepted && self)
        downloadDocument(document);
}

} // namespace knubodlg
