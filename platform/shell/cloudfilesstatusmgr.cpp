#include "shell/cloudfilesstatusmgr.h"

#include "shell/cloudsvrproxy.h"

#include <QDir>

void KZephCloudFilesStatusMgr::attach(KCloudSvrProxy *proxy)
{
    connect(proxy, &KCloudSvrProxy::itemDataReceived, this, &KZephCloudFilesStatusMgr::setItemData,
            Qt::UniqueConnection);
    connect(proxy, &KCloudSvrProxy::backupStatusReceived, this, &KZephCloudFilesStatusMgr::setBackupStatus,
            Qt::UniqueConnection);
}

QString KZephCloudFilesStatusMgr::keyOf(const QString &path)
{
    return QDir::toNativeSeparators(path).toLower();
}

CloudItemData KZephCloudFilesStatusMgr::getItemData(const QString &path) const
{
    return m_items.value(keyOf(path));
}

void KZephCloudFilesStatusMgr::setItemData(const QString &path, const QMap<QString, QString> &itemData)
{
    const QString key = keyOf(path);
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
    emit itemBackupStatusChanged(keyOf(path), status);
}
