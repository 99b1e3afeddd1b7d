/*
 * Holds the last cloud record and backup state of each document and signals what changes. Data
 * comes in from the proxy's signals through setItemData() and setBackupStatus(), and is read by
 * path or file id. The containers share the key made by keyOf(), so a path must pass through it
 * before any look-up. When the sync process disconnects, the stored records are rewritten to a
 * stopped state and told again.
 */
#include "shell/cloudfilesstatusmgr.h"

#include "shell/application.h"
#include "shell/cloudsvrproxy.h"

#include <QDir>

#include <utility>

void KZephCloudFilesStatusMgr::attach(KCloudSvrProxy *proxy)
{
    // The unique connections let attach() be called again with the same proxy without each signal
    // arriving twice.
    connect(proxy, &KCloudSvrProxy::itemDataReceived, this, &KZephCloudFilesStatusMgr::setItemData,
            Qt::UniqueConnection);
    connect(proxy, &KCloudSvrProxy::backupStatusReceived, this, &KZephCloudFilesStatusMgr::setBackupStatus,
            Qt::UniqueConnection);
    connect(proxy->nuboEventObject(), &KNuboEventObject::SocketDisConnected, this,
            &KZephCloudFilesStatusMgr::onSyncProcessGone, Qt::UniqueConnection);
}

QString KZephCloudFilesStatusMgr::keyOf(const QString &path)
{
    // Spellings that differ only in case share one entry: "/Docs/A.docx" and "/docs/a.docx" both
    // give "/docs/a.docx".
    return QDir::toNativeSeparators(path).toLower();
}

CloudItemData KZephCloudFilesStatusMgr::getItemData(const QString &path) const
{
    return m_items.value(keyOf(path));
}

CloudItemData KZephCloudFilesStatusMgr::findByFileId(const QString &fileId) const
{
    // A walk over all records, since they are keyed by path. Copies of an earlier version carry
    // the same file id and are passed over.
    for (const CloudItemData &item : m_items) {
        if (!fileId.isEmpty() && item.fileId() == fileId && !item.hasHistory())
            return item;
    }
    return {};
}

void KZephCloudFilesStatusMgr::setItemData(const QString &path, const QMap<QString, QString> &itemData)
{
    const QString key = keyOf(path);
    // An unchanged record is not signalled. An empty record for an unknown document equals the
    // missing one and ends here too.
    if (m_items.value(key) == itemData)
        return;
    if (itemData.isEmpty())
        m_items.remove(key);
    else
        m_items.insert(key, itemData);
    emit itemDataChanged(key, itemData);
}

void KZephCloudFilesStatusMgr::setBackupStatus(const QString &path, const QMap<QString, QString> &status)
{
    const CloudItemData backup = status;
    // The mark is only ever added here: a later status without the flag does not take it back.
    if (backup.flag(itemkey::kBackupRecordExist))
        m_backedUp.insert(keyOf(path));
    // Only backups that run or wait are kept, because these are the ones onSyncProcessGone() has
    // to report as cut off.
    if (backup.backupState() == BackupState::Running || backup.backupState() == BackupState::Waiting)
        m_backingUp.insert(keyOf(path), backup);
    else
        m_backingUp.remove(keyOf(path));
    emit itemBackupStatusChanged(keyOf(path), status);
}

void KZephCloudFilesStatusMgr::announce(const QString &path)
{
    if (const CloudItemData item = getItemData(path); !item.isEmpty())
        emit itemDataChanged(keyOf(path), item);
}

void KZephCloudFilesStatusMgr::moveItemData(const QString &oldPath, const QString &newPath)
{
    // A record already under the new path is newer than the moved one would be, so it is left
    // alone and just announced.
    if (!m_items.contains(keyOf(newPath)) && m_items.contains(keyOf(oldPath))) {
        CloudItemData item = m_items.take(keyOf(oldPath));
        // The record names its own file, and would otherwise still point to the old path.
        item[itemkey::kFilePath] = newPath;
        m_items.insert(keyOf(newPath), item);
    }
    announce(newPath);
}

bool KZephCloudFilesStatusMgr::moveBackup(const QString &oldPath, const QString &newPath)
{
    if (!m_backedUp.remove(keyOf(oldPath)))
        return false;
    m_backedUp.insert(keyOf(newPath));
    return true;
}

void KZephCloudFilesStatusMgr::onSyncProcessGone()
{
    // Nothing is uploaded now, whatever the records said last: an upload under way waits for the process to come back,
    // which takes it up again and tells each record anew.
    const QString reason = tr("The sync process has stopped, so changes are not synchronized to the cloud.");
    for (CloudItemData &item : m_items) {
        item[itemkey::kErrorMessage] = reason;
        // An upload at 40 percent becomes Waiting and loses its percentage, so uploadPercent()
        // reads 0. Other states stay as they are and get just the message.
        if (item.fileState() == FileState::Uploading) {
            item.setNumber(itemkey::kFileState, FileState::Waiting);
            item.remove(itemkey::kUploadPercent);
        }
    }
    // A receiver may change the records meanwhile.
    const QHash<QString, CloudItemData> told = m_items;
    // The copy shares its data until a write, so a slot that calls setItemData() detaches
    // `m_items` and leaves these iterators valid.
    for (auto item = told.begin(); item != told.end(); ++item)
        emit itemDataChanged(item.key(), item.value());

    // Nor is anything backed up: a backup under way goes on when the process is back, which tells it anew.
    const QHash<QString, CloudItemData> cut = std::exchange(m_backingUp, {});
    // `m_backingUp` is empty by now; a slot that reports a new backup fills it without disturbing
    // this walk.
    for (auto backup = cut.begin(); backup != cut.end(); ++backup) {
        CloudItemData status = backup.value();
        status.setNumber(itemkey::kBackupState, BackupState::None);
        emit itemBackupStatusChanged(backup.key(), status);
    }
}

CloudItemData itemDataOf(const QString &path)
{
    const KZephApplication *application = KZephApplication::instance();
    // Without an application or a manager the answer is the same empty record as for an unknown
    // document.
    const KZephCloudFilesStatusMgr *manager = application ? application->cloudFilesStatusMgr() : nullptr;
    return manager ? manager->getItemData(path) : CloudItemData();
}
