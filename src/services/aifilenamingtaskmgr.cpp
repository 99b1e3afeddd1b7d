#include "services/aifilenamingtaskmgr.h"

#include "services/aicontent.h"
#include "services/ailog.h"
#include "services/aiprotocol.h"
#include "services/aitasks.h"
#include "services/sharedmemory.h"

#include "config/telemetry.h"
#include "shell/tyxpage.h"
#include "shell/tyxsubpage.h"
#include "widgets/jsonhelper.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <QUuid>

#include <optional>
#include <utility>

using namespace AITaskKey;

namespace {

constexpr std::chrono::seconds kTaskTimeout{10};
constexpr int kEveryEvent = 1;
constexpr char kNoTask[] = "current task id is empty! This task may be canceled.";
constexpr char kLostPage[] = "lost current sub page";

enum ResultCode : qint64 {
    Failed = -1,
    Named = 0,
    NoContent = 1,
    ServerException = 2,
    Discontinued = 3,
    TimedOut = 4,
    NotUnderstood = 500426403,
};

QString newId()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

qint64 elapsed(const QElapsedTimer &timer)
{
    return timer.isValid() ? timer.elapsed() : 0;
}

/// Never that of success, which is what a missing or wordy code would read as.
qint64 failureCode(const QVariantMap &result)
{
    const qint64 code = result[kErrorCode].toLongLong();
    return code == Named ? ServerException : code;
}

/// The first `size` bytes of a page's block; nothing when it has fewer. `where` is who logs the reason.
std::optional<QByteArray> copyBlock(const QString &key, double size,
                                    const std::source_location &where = std::source_location::current())
{
    KSharedMemoryCommon block(key);
    if (!block.attach(os::Access::ReadWrite)) {
        logAiWarning({"attach shared memory failed", where});
        return std::nullopt;
    }
    const auto *bytes = static_cast<const char *>(block.constData());
    if (!bytes || size < 0 || size > block.size()) {
        logAiWarning({"copy data failed", where});
        return std::nullopt;
    }
    return QByteArray(bytes, static_cast<int>(size));
}

UploadFileInfo uploadRecord(const QJsonValue &basicInfo, const QByteArray &content)
{
    const QFileInfo file(basicInfo["file_path"].toString());
    const QString component = basicInfo["component"].toString();
    return {
        .isOleDoc = basicInfo["is_ole_doc"].toBool(),
        .filePath = file.filePath(),
        .fileName = file.fileName(),
        .component = component,
        .content = ainaming::preprocessContent(QString::fromUtf8(content), ainaming::exportRules(component)).toUtf8(),
    };
}

} // namespace

KAIFileNamingTaskMgr *KAIFileNamingTaskMgr::instance()
{
    static KAIFileNamingTaskMgr manager;
    return &manager;
}

KAIFileNamingTaskMgr::KAIFileNamingTaskMgr()
{
    if (const QCoreApplication *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &KAIFileNamingTaskMgr::unInit);
}

KAIFileNamingTaskMgr::~KAIFileNamingTaskMgr() = default;

void KAIFileNamingTaskMgr::unInit()
{
    stopWork();
    m_uploadTask.reset();
    m_generateTask.reset();
    m_taskTimer.reset();
    m_task = {};
    m_subPage.clear();
}

void KAIFileNamingTaskMgr::setCurrentSubPage(KZephTyxSubPage *subPage, const QString &component)
{
    m_retry = false;
    if (!subPage) {
        logAiWarning("KZephTyxSubPage is null");
        m_subPage.clear();
        m_component.clear();
        return;
    }
    if (subPage == m_subPage)
        return;

    logAiInfo("source file changed, current component is: %1", component);
    m_subPage = subPage;
    m_component = component;
    m_reportParams = {
        {"comp", component},
        {"open_position", "file_tabpanel"},
        {"ai_type", ainaming::kFunctionCode},
        {"intention_code", ainaming::intentionCode(component)},
        {"function_name", "filenaming"},
        {"product_name", ainaming::kProductName},
        {"integritycheckvalue", subPage->getFileIcv()},
        {"cloud_file_id", subPage->getClouldFileInfo().value("fileId")},
    };
}

void KAIFileNamingTaskMgr::reportEvent(const QString &eventName, const QHash<QString, QString> &params, int rate)
{
    EventFields fields = m_reportParams;
    fields.insert(params);
    fields.insert("rp", QString::number(rate));
    postGeneralEvent(eventName, fields, rate);
}

// Starting

void KAIFileNamingTaskMgr::startTask(const QString &currentFileName)
{
    logAiInfo("start task, currentFileName: %1, component: %2", currentFileName, m_component);
    cancelTask(false);
    if (!watchCurrentPage())
        return fail(Failed);

    beginTask(currentFileName);
    if (m_uploadCache.contains(m_task.subWindowId))
        startGenerateTask(m_uploadCache.value(m_task.subWindowId), m_task.fileName, m_task.component);
    else if (!requestContent())
        return fail(Failed);

    if (!m_taskTimer) {
        m_taskTimer = std::make_unique<QTimer>();
        connect(m_taskTimer.get(), &QTimer::timeout, this, [this] { cancelTask(true); });
    }
    m_taskTimer->start(kTaskTimeout);
    m_task.totalTimer.start();
    m_task.phaseTimer.start();
}

bool KAIFileNamingTaskMgr::watchCurrentPage()
{
    if (!m_subPage) {
        logAiWarning("current sub page is null, please set it first");
        return false;
    }
    const auto *page = qobject_cast<KZephTyxPage *>(m_subPage->page());
    if (!page) {
        logAiWarning(m_subPage->page() ? "convert KZephPage to KZephTyxPage faild" : "KZephPage is null");
        return false;
    }
    connect(page, &KZephTyxPage::sigNotifyGetDcxResult, this, &KAIFileNamingTaskMgr::onNotifyGetDcxResult,
            Qt::UniqueConnection);
    connect(page, &KZephTyxPage::sigNotifyDocumentModified, this, &KAIFileNamingTaskMgr::onNotifyDocumentModified,
            Qt::UniqueConnection);
    return true;
}

void KAIFileNamingTaskMgr::beginTask(const QString &fileName)
{
    m_task.phase = Phase::Content;
    m_task.id = newId();
    m_task.subPage = m_subPage;
    m_task.subWindowId = QString::number(m_subPage->getID());
    m_task.component = m_component;
    m_task.fileName = fileName;

    m_reportParams["track_id"] = m_trackId;
    m_reportParams["request_source"] = std::exchange(m_retry, true) ? "retry" : "request";
    m_reportParams["function_code"] = ainaming::kFunctionCode;
    m_reportParams["action_id"] = newId();
}

// The page and its content

bool KAIFileNamingTaskMgr::sendToPage(const QString &eventName, QJsonObject message)
{
    if (!m_task.subPage) {
        logAiWarning(isTaskRunning() || !m_subPage ? kLostPage : kNoTask);
        return false;
    }
    message["task_id"] = m_task.id;
    message["component"] = m_task.component;
    message["event_name"] = eventName;
    return m_task.subPage->sendGetDcxMessage(JsonHelper::convertQJsonToString(message));
}

bool KAIFileNamingTaskMgr::requestContent()
{
    return sendToPage("get_dcx_data", {{"subwindow_id", m_task.subWindowId},
                                       {"force_get_dcx_data", true},
                                       {"rules", ainaming::exportRules(m_task.component)}});
}

void KAIFileNamingTaskMgr::cancelGetDcxDataTask()
{
    sendToPage("stop_get_dcx_data");
}

void KAIFileNamingTaskMgr::detachSharedMemory()
{
    sendToPage("detach_shared_memory");
}

void KAIFileNamingTaskMgr::onNotifyGetDcxResult(const QJsonObject &answer)
{
    logAiInfo("AI file naming part 1: get dcx elapsed time: %1ms", elapsed(m_task.phaseTimer));
    if (m_task.phase != Phase::Content || answer["task_id"] != m_task.id)
        return logAiWarning(kNoTask);

    if (const QString error = answer[kErrorCode].toVariant().toString(); !error.isEmpty()) {
        logAiWarning("get dcx data failed! error_code: %1, error_msg: %2", error, answer[kErrorMessage].toString());
        return fail(ServerException);
    }
    const QJsonValue data = answer["data"];
    const double size = data["shared_memory_size"].toDouble();
    if (size == 0) {
        logAiWarning("shared memory size is zero, the document may be blank");
        return fail(NoContent);
    }
    const std::optional<QByteArray> content = copyBlock(data["shared_memory_key"].toString(), size);
    if (!content)
        return fail(ServerException);
    startUploadTask(uploadRecord(data["basic_info"], *content));
}

void KAIFileNamingTaskMgr::onNotifyDocumentModified(const QJsonObject &notice)
{
    const QString subWindowId = notice["subwindow_id"].toVariant().toString();
    m_uploadCache.remove(subWindowId);
    if (isTaskRunning() && subWindowId == m_task.subWindowId)
        m_task.outOfDate = true;
}

// The service

void KAIFileNamingTaskMgr::startUploadTask(const UploadFileInfo &info)
{
    if (!m_uploadTask) {
        m_uploadTask = std::make_unique<KUploadTask>();
        connect(m_uploadTask.get(), &KUploadTask::sigUploadState, this, &KAIFileNamingTaskMgr::onUploadTaskFinished);
    }
    m_task.phase = Phase::Upload;
    m_task.phaseTimer.start();
    m_uploadTask->startUploadTask(info);
}

void KAIFileNamingTaskMgr::onUploadTaskFinished(bool ok, const QVariantMap &result)
{
    logAiInfo("AI file naming part 2: upload elapsed time: %1ms", elapsed(m_task.phaseTimer));
    if (m_task.phase != Phase::Upload) // the end of an earlier task's upload
        return logAiWarning(kNoTask);

    const QString uploadFileId = result[kUploadFileId].toString();
    const auto state = static_cast<KUploadTask::UploadState>(result[kUploadState].toInt());
    if (!ok || state != KUploadTask::UploadState::Complete || uploadFileId.isEmpty()) {
        const qint64 code = failureCode(result);
        logAiWarning("upload file failed! error_code: %1, error_msg: %2", code, result[kErrorMessage].toString());
        return fail(code);
    }
    if (!m_task.subPage) // the timer ends the task
        return logAiWarning(kLostPage);

    if (!m_task.outOfDate)
        m_uploadCache.insert(m_task.subWindowId, uploadFileId);
    startGenerateTask(uploadFileId, m_task.fileName, m_task.component);
}

void KAIFileNamingTaskMgr::startGenerateTask(const QString &uploadFileId, const QString &fileName,
                                             const QString &component)
{
    if (!m_generateTask) {
        m_generateTask = std::make_unique<KGenerateTask>();
        connect(m_generateTask.get(), &KGenerateTask::sigGenerateTaskResult, this,
                &KAIFileNamingTaskMgr::onGenerateTaskFinished);
    }
    m_task.phase = Phase::Generate;
    m_generateTask->startGenerateTask(uploadFileId, fileName, component);
    m_task.phaseTimer.start();
    m_reportParams["request_id"] = m_generateTask->requestId();
    reportEvent("ai_createrequest", {}, kEveryEvent);
}

void KAIFileNamingTaskMgr::onGenerateTaskFinished(bool ok, const QString &name, const QVariantMap &error)
{
    const qint64 duration = elapsed(m_task.phaseTimer);
    logAiInfo("AI file naming part 3: generate file name elapsed time: %1ms", duration);
    if (m_task.phase != Phase::Generate)
        return logAiWarning(kNoTask);

    const qint64 code = ok ? qint64(Named) : failureCode(error);
    EventFields fields{{"result", ok ? "success" : "fail"}, {"duration", QString::number(duration)}};
    if (!ok) {
        logAiWarning("generate file name failed! error_code: %1, error_msg: %2", code, error[kErrorMessage].toString());
        fields["fail_reason"] = QString::number(code);
    }
    reportEvent("ai_requestresult", fields, kEveryEvent);
    finishTask(ok ? Ending::Success : Ending::Failure, name, code);
}

// Ending

void KAIFileNamingTaskMgr::cancelTask(bool timeout)
{
    if (!isTaskRunning())
        return;
    stopWork();
    if (!timeout)
        return finishTask(Ending::Cancelled, {}, Discontinued);
    logAiWarning("task timeout, cancel task");
    fail(TimedOut);
}

void KAIFileNamingTaskMgr::stopWork()
{
    cancelGetDcxDataTask();
    if (m_uploadTask)
        m_uploadTask->cancelUploadTask();
    if (m_generateTask)
        m_generateTask->clearRequestId();
}

void KAIFileNamingTaskMgr::finishTask(Ending ending, const QString &fileName, qint64 code)
{
    detachSharedMemory();
    const Task task = std::exchange(m_task, {});
    if (m_taskTimer)
        m_taskTimer->stop();

    const bool success = ending == Ending::Success;
    EventFields fields{{"result", success ? "success" : "fail"},
                       {"total_duration", QString::number(elapsed(task.totalTimer))},
                       {"scene", ending == Ending::Cancelled ? "discontinue" : "finish"}};
    if (!success)
        fields["fail_reason"] = QString::number(code);
    reportEvent("ai_finishrequest", fields, kEveryEvent);

    if (ending != Ending::Cancelled)
        emit sigFileNamingTaskResult(success, fileName, resultText(code));
}

QString KAIFileNamingTaskMgr::resultText(qint64 code)
{
    switch (code) {
    case Named:
        return tr("AI rename successful");
    case NoContent:
        return tr("please select a file with content");
    case ServerException:
        return tr("server exception, please try again later");
    case Failed:
    case TimedOut:
    case NotUnderstood:
        return tr("I am studying hard and cannot identify this document yet");
    default:
        return copilotErrorMessage(code, 1);
    }
}
