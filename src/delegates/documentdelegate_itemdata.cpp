// How a cloud record becomes the delegate's state.

#include "delegates/documentdelegate.h"

#include "controls/documentrules.h"
#include "controls/failurecauses.h"
#include "controls/helper.h"
#include "core/cloudfolders.h"
#include "delegates/failuretexts.h"
#include "delegates/recenthistoryhandler.h"
#include "delegates/repairhandler.h"

#include <QFileInfo>

namespace knubodlg {

namespace {

/// When the document was last saved: to the cloud or, where that is unknown or has failed, to the disk.
QString recentDataTime(const CloudItemData &data)
{
    // The version time in the cloud is preferred, then the record's time of last modification.
    QDateTime time = data.time(itemkey::kFileVersionTime);
    if (!time.isValid())
        time = data.time(itemkey::kLastModify);
    // After a failed upload the time of the file on the disk replaces even a valid cloud time, but
    // only if that file exists. With no valid time from either side the result is an empty string.
    if (!time.isValid() || data.fileState() == FileState::Failed) {
        if (const QFileInfo file(data.filePath()); file.exists())
            time = file.lastModified();
    }
    return time.toString(kPaneTimeFormat);
}

} // namespace

// Merges the record into the item data first, because the steps after it read merged values such
// as the group's corp id. A local document leaves early with just a title and a location; a cloud
// document also gets its failure text, time, history details and size.
void DocumentTabStatusDelegate::applyItemData(const CloudItemData &data)
{
    // The display name was derived from the path that the document had before a rename.
    if (data.filePath() != itemFilePath())
        storeValue(itemkey::kFileName, {});
    setItemData(data, false);

    if (const QString autoSaving = data.value(itemkey::kIsAutoSaving);
        autoSaving != itemValue(itemkey::kIsAutoSaving)) {
        storeValue(itemkey::kIsAutoSaving, autoSaving);
        if (m_docPage && m_docPage->isDirty())
            storeValue(itemkey::kIsDirty, "1");
    }

    // A record that counts as local-only is still handled as a cloud document when its path lies
    // on the cloud drive.
    m_localOnly = data.isLocalOnly() && !isOnCloudDrive(data.filePath());
    m_noCloudCopy = lacksCloudCopy(data);
    if (m_localOnly) {
        setTitle(m_docPage ? m_docPage->windowTitle() : QString());
        setLocalFilePath(data.filePath());
        setFileSrc(helper::fileSrcFromPath({}, true, isRoaming()));
        return;
    }

    // What is still being read from the disk would make the document a local one again.
    m_fileInfoTaskId = 0;
    applyFailure(data);
    applyLocation(data);
    storeValue(itemkey::kRecentDataTime, recentDataTime(data));
    if (!data.historyId().isEmpty())
        queryHistoryVersion();
    setFileSize(data.fileSize());
}

// The first three cases exclude each other: a version conflict wins over a cancelled upload, which
// counts only in the Idle state. If none applies, nothing is stored and earlier values stay. The
// check of the sync process comes last, so its message replaces a text stored just above.
void DocumentTabStatusDelegate::applyFailure(const CloudItemData &data)
{
    if (isInVersionConflict(data))
        storeValue(itemkey::kFileState, QString::number(static_cast<int>(FileState::VersionConflict)));
    else if (data.fileState() == FileState::Idle && data.error() == UploadError::Cancelled)
        storeFailure(
            {tr("Due to the user's active cancellation,the modification of the document has not been uploaded")});
    else if (data.fileState() == FileState::Failed)
        storeFailure(uploadFailure(data, itemValue(itemkey::kGroupCorpId)));

    if (isSyncProcessDown()) {
        m_repairHandler->setStatusText(data.errorMessage());
        // Escaped so that a character such as < in the message is not read as markup. The repair
        // handler gets the message as it came.
        storeFailure({data.errorMessage().toHtmlEscaped()});
    }
}

// Writes both values together. A failure built from a text alone, as for a cancelled upload, thus
// puts its default handling type over the one that an earlier failure left.
void DocumentTabStatusDelegate::storeFailure(const Failure &failure)
{
    storeValue(itemkey::kFileStateErrorString, failure.text);
    storeValue(itemkey::kUploadFailHandleType, QString::number(static_cast<int>(failure.handleType)));
}

void DocumentTabStatusDelegate::backupFailureText(const CloudItemData &data)
{
    storeFailure(backupFailure(data, itemValue(itemkey::kGroupCorpId)));
}

QString DocumentTabStatusDelegate::getFailTextByKcaStateMgrInfo(const QMap<QString, QString> &data)
{
    return stateManagerText(data);
}

// The text and the handling type are input as well as output: what explainQuota() leaves alone
// goes back to the caller unchanged. No pointer may be null.
void DocumentTabStatusDelegate::uploadFailureTexts(bool isFileSizeLimit, QString *text, qint64 *fileSize,
                                                   UploadFailHandleType *handleType)
{
    Failure failure{*text, *handleType};
    explainQuota(isFileSizeLimit ? LimitKind::FileSize : LimitKind::SpaceFull, *fileSize,
                 itemValue(itemkey::kGroupCorpId), failure);
    *text = failure.text;
    *handleType = failure.handleType;
}

void DocumentTabStatusDelegate::applyLocation(const CloudItemData &data)
{
    const QString virtualPath = shownVirtualPath(data, documentPath());
    QString folder;
    QString name;
    helper::splitDisplayPath(virtualPath, documentPath(), folder, name);
    const QString pageTitle = m_docPage ? m_docPage->windowTitle() : QString();
    // The name taken from the path serves only when there is no page or its window title is empty.
    setTitle(pageTitle.isEmpty() ? name : pageTitle);

    const QString path = data.filePath();
    // The display folder is used when the file lies outside the sync folder and does not roam, or
    // when its path is the shown one. Otherwise the sync folder is shown, or the path itself if no
    // sync folder is found.
    if ((!KNuboDlgHelper::isInLocalSyncFolder(path) && !isRoaming()) || path == virtualPath) {
        setLocalFilePath(folder);
        setFileSrc(helper::fileSrcFromPath(folder, false, isRoaming()));
    } else {
        const QString syncFolder = KNuboDlgHelper::getLocalSyncFolderOf(path);
        setLocalFilePath(syncFolder.isEmpty() ? path : syncFolder);
        setFileSrc(helper::fileSrcFromPath(path, false, isRoaming()));
    }
}

void DocumentTabStatusDelegate::queryHistoryVersion()
{
    // The ids are captured by value, so an answer that arrives after the delegate has moved to
    // another file or version is dropped instead of being merged into the wrong item.
    m_recentHistoryHandler->queryHistoryVersionsInfo([this, asked = itemData()](const StringMap &info) {
        if (itemData().fileId() == asked.fileId() && itemData().historyId() == asked.historyId())
            setItemData(info, false);
    });
}

} // namespace knubodlg
