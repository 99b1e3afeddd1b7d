#pragma once

// What the sync process has noted about a local file. Each task is run once by a thread pool, which deletes it, and
// always emits its signal, on the pool's thread.

#include <QMap>
#include <QObject>
#include <QRunnable>
#include <QStringList>

namespace SACooperation {

/// One folder of this device that is kept in sync with a cloud folder.
struct SyncFolderInfo
{
    static constexpr int kActive = 1;

    QString id;
    QString groupId;
    QString fileId;
    QString path;
    bool isOriginPath = false;
    qint64 settime = 0;
    int status = 0;
    bool vipset = false;
    int popexpiredtime = 0;
    bool canresume = true;
    QStringList popexceptiontimes;
};

/// Whether the file lies in one of the user's active sync folders.
class KCheckIsSyncFolderFileTask : public QObject, public QRunnable
{
    Q_OBJECT

public:
    KCheckIsSyncFolderFileTask(const QString &filePath, bool isCompany);
    void run() override;

signals:
    void sig_finished(bool matched);

private:
    using Folders = QMap<QString, SyncFolderInfo>; ///< by their path in lower case

    Folders readFolders() const;
    static Folders _parseSyncFolderInfoInKcc(const QString &branch);
    static Folders _searchSyncFolderXml(const QString &userId, const QString &listKind);
    static Folders _parseXml(const QString &path);

    QString m_filePath;
    bool m_isCompany;
};

/// Whether the file was co-edited when the cloud was last asked.
class KGetCooperationStatusTask : public QObject, public QRunnable
{
    Q_OBJECT

public:
    explicit KGetCooperationStatusTask(const QString &filePath);
    void run() override;

signals:
    /// An entry that is too old is not `found`, but still gives its values.
    void sig_finished(QString fileId, bool found, bool cooperationStatus);

private:
    QString m_filePath;
};

/// The cloud file that a local file stands for.
class KGetFileIdTask : public QObject, public QRunnable
{
    Q_OBJECT

public:
    /// `tag` comes back in the signal.
    KGetFileIdTask(const QString &filePath, const QString &tag);
    void run() override;

signals:
    /// The id is empty when the file is not known.
    void sig_finished(QString fileId, QString tag);

private:
    QString m_filePath;
    QString m_tag;
};

} // namespace SACooperation
