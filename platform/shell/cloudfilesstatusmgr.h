#pragma once

#include "shell/clouditemdata.h"

#include <QHash>
#include <QObject>

class KCloudSvrProxy;

/// Keeps what the sync process last said about each local document. The signals carry the path as a look-up key,
/// in lower case; the record's own `filePath()` is the one to open.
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

    /// Replaces the record; an empty one forgets the document.
    void setItemData(const QString &path, const QMap<QString, QString> &itemData);
    void setBackupStatus(const QString &path, const QMap<QString, QString> &status);

signals:
    void itemDataChanged(const QString &path, const QMap<QString, QString> &itemData);
    void itemBackupStatusChanged(const QString &path, const QMap<QString, QString> &status);

private:
    QHash<QString, CloudItemData> m_items;
};
