#include "opening/cloudfiledownload.h"

#include "core/requests.h"
#include "messages/ipc.h"
#include "opening/loadinglog.h"
#include "opening/startreply.h"

#include "runtime/zullite.h"
#include "shell/application.h"
#include "shell/cloudfileinfo.h"
#include "shell/cloudsvrproxy.h"

#include <QDateTime>
#include <QPointer>
#include <QThread>

#include <algorithm>
#include <tuple>
#include <vector>

namespace knubodlg {

namespace {

constexpr LogModule kLog{"KZephCloudFileDownload"};
constexpr int kPollIntervalMs = 400;

/// The edition with the collaboration service downloads through that. Null when the service is absent.
KCloudSvrProxy *downloadService()
{
    if (!zullite::isSupported(zullite::CollaborationService))
        return cloudProxy();
    const KZephApplication *application = KZephApplication::instance();
    return application ? application->collaborationChannel() : nullptr;
}

QString send(const QString &method, const QStringList &arguments, QObject *receiver = nullptr,
             const QString &replySlot = {})
{
    KCloudSvrProxy *service = downloadService();
    return service ? service->asyncCall(method, arguments, receiver, replySlot) : QString();
}

bool isSignedIn()
{
    const KCloudSvrProxy *service = downloadService();
    return service && service->isLoggedIn();
}

DownloadTaskKey keyOf(const KZephCloudFileInfo &record)
{
    return {record.historyName, record.historyId, record.fileId, record.byFileIdOnly};
}

QString boolText(bool value)
{
    return value ? "true" : "false";
}

QString addressText(const void *address)
{
    return QString("%1").arg(quintptr(address), 16, 16, QChar('0'));
}

TaskProgressInfo progressRecord(const DownloadTaskState &task, const KRpcResponse &response)
{
    const auto text = [&](const char *key) { return reply::text(response, QString(key).arg(task.taskId).toUtf8()); };

    TaskProgressInfo record;
    record.taskId = task.taskId;
    record.fileId = task.fileId;
    record.historyId = task.keyPart2;
    record.value = text("%1").toInt();
    record.speed = qint64(text("%1_speed").toDouble());
    record.fileCachePath = text("%1_cachePath");
    record.errCode = text("%1_error_code");
    record.errDescript = KZephCloudFileDownload::tr(text("%1_error_description").toUtf8());
    record.openErrMsg = text("%1_cloudfile_openerrmsg");
    return record;
}

} // namespace

bool DownloadTaskKey::operator<(const DownloadTaskKey &other) const
{
    if (byFileIdOnly && other.byFileIdOnly)
        return fileId < other.fileId;
    return std::tie(byFileIdOnly, fileId, keyPart2, keyPart1)
           < std::tie(other.byFileIdOnly, other.fileId, other.keyPart2, other.keyPart1);
}

KZephCloudFileDownload::KZephCloudFileDownload(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<TaskProgressInfo>();
    qRegisterMetaType<StartDownParams>();
    connect(&m_progressTimer, &QTimer::timeout, this, &KZephCloudFileDownload::onTimerEvent);
    kLog.info("KZephCloudFileDownload, thisThread:%1, currentThread:%2", addressText(thread()),
              addressText(QThread::currentThread()));
}

KZephCloudFileDownload::~KZephCloudFileDownload()
{
    kLog.info("~KZephCloudFileDownload");
}

bool KZephCloudFileDownload::startDownload(const KZephCloudFileInfo &record, bool retry, bool checkReview,
                                           bool cacheMode)
{
    kLog.info("startDownload, fileName:%1, fileId:%2", record.fileName, record.fileId);
    const DownloadTaskKey key = keyOf(record);
    if (m_tasks.contains(key))
        return true;

    DownloadTaskState &task = m_tasks[key];
    task.keyPart1 = key.keyPart1;
    task.keyPart2 = key.keyPart2;
    task.fileId = key.fileId;
    task.taskId = record.taskId;

    const QStringList arguments{QString("%1:%2:%3").arg(record.fileId, record.groupId, record.taskId),
                                QString::number(QCoreApplication::applicationPid()),
                                record.displayName(),
                                key.keyPart2,
                                key.keyPart1,
                                "true",
                                "false",
                                "true",
                                boolText(retry),
                                "true",
                                boolText(checkReview),
                                boolText(cacheMode)};
    task.requestId = send("startFileDownTask", arguments, this, "onStartDownload");
    return true;
}

bool KZephCloudFileDownload::cancelDownload(const KZephCloudFileInfo &record)
{
    kLog.info("cancelDownload, fileName:%1, fileId:%2", record.fileName, record.fileId);
    const auto task = m_tasks.find(keyOf(record));
    if (task == m_tasks.end())
        return false;
    send("cancelTask", {task->second.taskId});
    m_tasks.erase(task);
    return true;
}

void KZephCloudFileDownload::onStartDownload(bool ok, const QString &id, const KRpcResponse &response)
{
    kLog.info("onStartDownload, bOk:%1, taskId:%2", ok, id);
    auto task = _findByRequest(id);
    if (task == m_tasks.end())
        return;

    const DownloadTaskKey key = task->first;
    const StartReply reply = StartReply::read(ok, response);
    kLog.info("onStartDownload, fileId:%1, taskID:%2, error:%3, serror:%4, description:%5, helpInfo:%6", key.fileId,
              reply.taskId, reply.error, reply.stringCode, reply.description, reply.helpInfo);

    const QPointer alive(this);
    emit signalRecordDetail(reply.detail());
    if (!alive)
        return;
    task = _findByRequest(id);
    if (task == m_tasks.end())
        return;

    if (reply.isAccepted()) {
        _acceptStart(task, reply);
    } else {
        m_tasks.erase(task);
        _sendStartError(key, reply);
    }
}

void KZephCloudFileDownload::_acceptStart(Tasks::iterator entry, const StartReply &reply)
{
    DownloadTaskState &task = entry->second;
    task.taskId = reply.taskId;
    task.fileCachePath = reply.fileCachePath;
    task.size = reply.size.value_or(0);
    task.startTime = QDateTime::currentMSecsSinceEpoch();
    task.permission = reply.permission;
    task.fileNotLand = reply.fileNotLand;
    const StartDownParams params{task.requestId,       task.fileCachePath, task.startTime,   task.fileId,
                                 reply.oldVersionFile, task.permission,    task.fileVersion, task.fileNotLand,
                                 task.keyPart2,        reply.size};

    if (reply.endsRoaming()) {
        if (!task.fileId.isEmpty())
            request::callWithList("delRoamingfile", {task.fileId, QCoreApplication::applicationName(), "true"});
        m_tasks.erase(entry);
    } else {
        // The new task is polled at once, even while an earlier poll is unanswered.
        m_pendingPollId.clear();
        m_progressTimer.start(0);
    }
    // Last, since a receiver may cancel the task or delete this object.
    emit signalTaskStartFinished(params);
}

void KZephCloudFileDownload::_sendStartError(const DownloadTaskKey &key, const StartReply &reply)
{
    if (reply.error == StartError::SecretFolderLocked && cloudProxy())
        cloudProxy()->showSecretFolderUnlockDlg("openFile");

    if (std::optional<TaskProgressInfo> record = refusalRecord(reply, key.fileId, isSignedIn())) {
        record->historyId = key.keyPart2;
        emit signalTaskNotifyProgress(*record);
    } else {
        emit signalTaskDownloadPermissionDenied(key.fileId);
    }
}

void KZephCloudFileDownload::onTimerEvent()
{
    if (m_tasks.empty()) {
        m_progressTimer.stop();
        return;
    }
    m_progressTimer.start(kPollIntervalMs);
    if (m_pendingPollId.isEmpty())
        _refreshFileStatus();
}

void KZephCloudFileDownload::_refreshFileStatus()
{
    QStringList taskIds;
    for (const auto &[key, task] : m_tasks) {
        if (!task.taskId.isEmpty())
            taskIds << task.taskId;
    }
    if (taskIds.isEmpty())
        return;
    logVersionConflict("%1", taskIds.join(','));
    m_pendingPollId = send("getAllDowningFileProgress", taskIds, this, "onDownloadProgress");
}

void KZephCloudFileDownload::onDownloadProgress(bool ok, const QString &id, const KRpcResponse &response)
{
    kLog.info("VersionConflictUpdate onDownloadProgress, bOk:%1, taskId:%2", ok, id);
    m_pendingPollId.clear();
    if (!ok)
        return;

    // A receiver may start or cancel downloads, or delete this object, so each task is looked up again.
    std::vector<std::pair<DownloadTaskKey, TaskProgressInfo>> records;
    for (const auto &[key, task] : m_tasks) {
        if (!task.taskId.isEmpty())
            records.emplace_back(key, progressRecord(task, response));
    }
    const QPointer alive(this);
    for (const auto &[key, record] : records) {
        const auto task = m_tasks.find(key);
        if (task == m_tasks.end() || task->second.taskId != record.taskId)
            continue;
        task->second.value = int(record.value);
        if (record.value < 0)
            m_tasks.erase(task);
        emit signalTaskNotifyProgress(record);
        if (!alive)
            return;
    }
}

KZephCloudFileDownload::Tasks::iterator KZephCloudFileDownload::_findByRequest(const QString &requestId)
{
    return std::ranges::find(m_tasks, requestId, [](const auto &entry) { return entry.second.requestId; });
}

} // namespace knubodlg
