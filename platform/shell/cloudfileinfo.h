#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>

/// Names one version of a cloud file, for whoever has to fetch and open it.
class KZephCloudFileInfo
{
public:
    /// Inline, so each library that uses the class holds it, and exports it for the suite's loader.
    [[gnu::used, gnu::visibility("default")]] ~KZephCloudFileInfo() {}

    /// The name to show: `fileName`, else the last part of `cloudPath`.
    QString displayName() const;

    QString fileId;
    QString groupId;
    QString taskId; ///< the sync process's task, for a file that has no id yet or is being fetched
    QString fileName;
    QString cloudPath;
    QString historyId;   ///< empty for the newest version
    QString historyName; ///< the label of that version
    QString permission;
    QString localCachePath; ///< the copy that an earlier download left
    QString oldVersionFile;
    QString mender;
    QString deviceType;
    QDateTime modifyTime;
    qint64 fileVersion = 0;
    qint64 fileSize = 0;
    bool byFileIdOnly = false; ///< all versions of the file count as one download
    bool useCacheItem = false;
};

Q_DECLARE_METATYPE(KZephCloudFileInfo)
