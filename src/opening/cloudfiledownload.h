#pragma once

#include "opening/downloadrecords.h"

#include <QObject>
#include <QTimer>

#include <map>

class KZephCloudFileInfo;

namespace tyx::nubo {
class KRpcResponse;
}

namespace knubodlg {

struct StartReply;

/// Tells one download from another: by the file's id and, unless `byFileIdOnly`, by the label (`keyPart1`) and the
/// id (`keyPart2`) of its history version.
struct DownloadTaskKey
{
    QString keyPart1;
    QString keyPart2;
    QString fileId;
    bool byFileIdOnly = false;

    bool operator<(const DownloadTaskKey &other) const;
};

struct DownloadTaskState
{
    QString keyPart1;
    QString keyPart2;
    QString fileId;
    QString taskId;    ///< The sync process's name for the task.
    QString requestId; ///< Of the start request.
    int value = 0;
    QString fileCachePath;
    qint64 size = 0; ///< In bytes; 0 when the start reply gave none.
    qint64 startTime = 0;
    QString permission;
    qint64 fileVersion = 0;
    bool fileNotLand = false;
};

/// Has the sync process fetch cloud documents into its cache, and reports how each fetch goes.
/// One request polls all running tasks. Destroying the object leaves them running in the sync process.
class KZephCloudFileDownload : public QObject
{
    Q_OBJECT

public:
    explicit KZephCloudFileDownload(QObject *parent);
    ~KZephCloudFileDownload() override;

    /// Starts the download unless it is already running. Always true: the outcome comes as signals.
    bool startDownload(const KZephCloudFileInfo &record, bool retry, bool checkReview, bool cacheMode);

    /// False when no download of `record` was running.
    bool cancelDownload(const KZephCloudFileInfo &record);

signals:
    void signalTaskNotifyProgress(const knubodlg::TaskProgressInfo &progress);
    void signalTaskStartFinished(const knubodlg::StartDownParams &params);
    void signalTaskDownloadPermissionDenied(const QString &fileId);
    void signalRecordDetail(const QString &detail);

private slots:
    void onTimerEvent();
    void onStartDownload(bool ok, const QString &id, const tyx::nubo::KRpcResponse &response);
    void onDownloadProgress(bool ok, const QString &id, const tyx::nubo::KRpcResponse &response);
    // A start is never put off, so these two have nothing to do.
    void onDelayStartDownloadTimeout() {}
    void onDelayStartDownload() {}

private:
    using Tasks = std::map<DownloadTaskKey, DownloadTaskState>;

    Tasks::iterator _findByRequest(const QString &requestId);
    void _acceptStart(Tasks::iterator entry, const StartReply &reply);
    void _sendStartError(const DownloadTaskKey &key, const StartReply &reply);
    void _refreshFileStatus();

    Tasks m_tasks;
    QTimer m_progressTimer;
    QString m_pendingPollId;
};

} // namespace knubodlg
