// What the host, the page and the background tasks tell about the bound document.

#include "delegates/documentdelegate.h"

#include "config/log.h"
#include "services/enterpriseinfoconfig.h"
#include "shell/cloudfilesstatusmgr.h"

#include <utility>

namespace knubodlg {

// Compares the host's keys for the paths and not the paths themselves. Without a page no path
// matches, so late news about a closed document is ignored.
bool DocumentTabStatusDelegate::isPagePath(const QString &path) const
{
    return m_docPage
           && KZephCloudFilesStatusMgr::keyOf(m_docPage->getDocPath()) == KZephCloudFilesStatusMgr::keyOf(path);
}

void DocumentTabStatusDelegate::applyAndPublish(const CloudItemData &data)
{
    beginUpdate();
    applyItemData(data);
    endUpdate();
}

void DocumentTabStatusDelegate::onItemDataChanged(const QString &path, const QMap<QString, QString> &data)
{
    // A newer record supersedes the deferred one, also while another document is bound.
    if (path == m_deferredPath)
        m_deferredRecord.clear();
    if (!isPagePath(path))
        return;

    // The host has dropped the record. Merging nothing would leave the cloud's ids beside an empty location.
    if (data.isEmpty()) {
        // The outer update joins the clearing and the new reading. The item data must be emptied
        // before refresh(), which then finds the document's present state without the old cloud
        // ids.
        beginUpdate();
        m_labelTagList.clear();
        setItemData({}, true);
        refresh(false, false);
        endUpdate();
        return;
    }

    const CloudItemData record = data;
    // Explaining a full enterprise space needs the configuration. The record is applied now all
    // the same, and kept so that onEnterpriseConfigUpdated() can apply it again.
    if (record.error() == UploadError::EnterpriseSpaceFull && !KEnterpriseInfoConfig::instance()->isConfigReady()) {
        m_deferredRecord = record;
        m_deferredPath = path;
    }
    applyAndPublish(record);
}

void DocumentTabStatusDelegate::onEnterpriseConfigUpdated()
{
    if (m_deferredRecord.isEmpty() || !KEnterpriseInfoConfig::instance()->isConfigReady())
        return;
    // Emptied before use, so a further update of the configuration does not apply it twice. It is
    // also given up if the page now shows another document.
    const CloudItemData record = std::exchange(m_deferredRecord, {});
    if (isPagePath(m_deferredPath))
        applyAndPublish(record);
}

void DocumentTabStatusDelegate::onItemBackupStatusChanged(const QString &path, const QMap<QString, QString> &data)
{
    if (!isPagePath(path))
        return;
    // The failure text is worked out only for a failed backup; the values are stored and the
    // signal is sent for other states too.
    if (CloudItemData(data).backupState() == BackupState::Failed)
        backupFailureText(data);
    storeValues(data);
    emit sigQueryBackupComplete(path, data);
}

void DocumentTabStatusDelegate::onItemFileSizeCalculateFinished(const QString &path, qlonglong size)
{
    // Measuring may outlast a change of tab, so the path is checked again.
    if (isPagePath(path))
        setValue(itemkey::kFileSize, QString::number(size));
}

void DocumentTabStatusDelegate::onSubpageTitleChange(const QString &title)
{
    setTitle(title);
}

void DocumentTabStatusDelegate::onDirtyChange()
{
    if (m_docPage)
        setValue(itemkey::kIsDirty, m_docPage->isDirty() ? "1" : "0");
}

void DocumentTabStatusDelegate::onFileOpenFinished()
{
    logInfo("DocumentTabStatusDelegate::openFonFileOpenFinishedilesFinished()");
    refresh(true, true);
}

void DocumentTabStatusDelegate::onDocInfoUpdated(const QMap<QString, QString> &info)
{
    if (!m_docPage)
        return;
    // The information has just arrived, so refresh() is told not to query it once more, only to
    // reset the flags and read the document.
    if (isUnactivated())
        refresh(false, true);
    if (info.contains(itemkey::kFileIcv))
        storeValue(itemkey::kFileIcv, info.value(itemkey::kFileIcv));
}

void DocumentTabStatusDelegate::onFileInfoTaskFinished(int taskId, const QVariantMap &info, const QVariantMap &extra)
{
    // Drops the results of superseded tasks, including one overtaken by a cloud record, for which
    // applyItemData() sets the awaited id to 0.
    if (taskId != m_fileInfoTaskId)
        return;
    applyLocalFileInfo(info, extra.value(itemkey::kTitle).toString());
    // requestFileInfo() blanked the time while the task ran; the value that applyLocalFileInfo()
    // has just stored is set in its place.
    setRecentDataTime(itemValue(itemkey::kRecentDataTime));
    onDirtyChange();
    onTabIconChanged();
}

} // namespace knubodlg
