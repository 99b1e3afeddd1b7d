#pragma once

#include "shell/clouditemdata.h"

#include <QHash>
#include <QObject>
#include <QSet>

class KCloudSvrProxy;

/// Keeps what the sync process last said about each local document. The signals carry the path as a look-up key,
/// in lower case; the record's own `filePath()` is the one to open. While the sync process is away, every record says
/// so in its error message, and none is uploading or backing up, until the process tells it anew.
class KZephCloudFilesStatusMgr : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// Follows what arrives through `proxy`.
    void attach(KCloudSvrProxy *proxy);

    static QString keyOf(const QString &path);

    /// Empty for a local or unsaved document.
    CloudItemData getItemData(const QString &path) const;
    /// The record of a copy of the cloud file on this device, other than of an earlier version; empty without one.
    CloudItemData findByFileId(const QString &fileId) const;

    /// Replaces the record; an empty one forgets the document.
    void setItemData(const QString &path, const QMap<QString, QString> &itemData);
    void setBackupStatus(const QString &path, const QMap<QString, QString> &status);

    /// Tells the document's record again, unchanged, if it has one.
    void announce(const QString &path);
    /// The document's file has been renamed. Its record is told under the new path, also when it is there already.
    void moveItemData(const QString &oldPath, const QString &newPath);
    /// The same for what is known of its backup; false when it has none.
    bool moveBackup(const QString &oldPath, const QString &newPath);

signals:
    void itemDataChanged(const QString &path, const QMap<QString, QString> &itemData);
    void itemBackupStatusChanged(const QString &path, const QMap<QString, QString> &status);

private:
    void onSyncProcessGone();

    QHash<QString, CloudItemData> m_items;
    QSet<QString> m_backedUp;
    /// The last status of each backup under way.
    QHash<QString, CloudItemData> m_backingUp;
};

/// The record that the application's manager has of the document; empty without one.
CloudItemData itemDataOf(const QString &path);
