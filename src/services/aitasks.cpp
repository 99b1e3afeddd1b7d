#include "services/aitasks.h"

#include "services/ailog.h"
#include "services/aiprotocol.h"

#include "widgets/jsonhelper.h"

#include <QCryptographicHash>
#include <QFileInfo>

using namespace AITaskKey;

namespace {

QJsonObject postOptions(const char *apiPath)
{
    KCopilotRequestOptions options;
    options.useSse = true;
    options.useHttp = 1;
    options.apiMethod = "POST";
    options.apiPath = apiPath;
    return options.toJson();
}

QString md5Of(const QByteArray &content)
{
    constexpr int kSlice = 8192;
    QCryptographicHash hash(QCryptographicHash::Md5);
    for (int offset = 0; offset < content.size(); offset += kSlice)
        hash.addData(content.constData() + offset, std::min(kSlice, content.size() - offset));
    return hash.result().toHex();
}

} // namespace

void KUploadTask::startUploadTask(const UploadFileInfo &info)
{
    clearState();
    m_info = info;
    if (info.content.isEmpty() || info.fileName.isEmpty())
        return finish(false, UploadState::Init, "invalid upload params");
    uploads();
}

void KUploadTask::uploads()
{
    if (m_state != UploadState::Ideal)
        return finish(false, UploadState::Init, "error upload state");

    const QFileInfo file(m_info.fileName);
    KAIRequestFileUploads request;
    request.md5 = md5Of(m_info.content);
    logAiInfo("md5: %1", request.md5);
    request.fileName = file.completeBaseName();
    request.size = m_info.content.size();
    request.ext = "json";
    request.format = "dcx";
    request.sourceFileExt = m_info.isOleDoc ? QString() : file.suffix();
    request.sourceFileComponent = m_info.component;
    send(request, "/office/v5/ai/ext/file/uploads", UploadState::Init);
    logAiInfo("upload request id: %1", m_requestId);
}

void KUploadTask::onOpened(const QJsonObject &data, QVariantMap answer)
{
    m_chunkSize = data["chunk_size"].toInt();
    m_uploadId = data["upload_id"].toString();
    m_uploadFileId = data[kUploadFileId].toString();
    if (m_uploadFileId.isEmpty())
        return uploadParts();
    answer["is_repeat_upload"] = true;
    finish(true, UploadState::Complete, "upload completed", answer);
}

void KUploadTask::uploadParts()
{
    if (m_uploadId.isEmpty())
        return finish(false, UploadState::Parts, "empty upload id");
    if (m_state == UploadState::Cancel)
        return finish(false, UploadState::Parts, "is canel upload");
    if (m_chunkSize <= 0)
        return finish(false, UploadState::Parts, "invalid chunk size");

    if (m_sentBytes >= m_info.content.size()) {
        KAIRequestFileUploadsComplete request;
        request.uploadId = m_uploadId;
        return send(request, "/office/v5/ai/ext/file/uploads/complete", UploadState::Complete);
    }

    const QByteArray chunk = m_info.content.mid(m_sentBytes, m_chunkSize);
    m_sentBytes += chunk.size();
    KAIRequestFileUploadsParts request;
    request.uploadId = m_uploadId;
    request.chunkNumber = ++m_chunkNumber;
    request.data = chunk.toBase64();
    send(request, "/office/v5/ai/ext/file/uploads/parts", UploadState::Parts);
    logAiInfo("upload parts request id: %1", m_requestId);
}

void KUploadTask::cancelUploadTask()
{
    if (m_state == UploadState::Ideal || m_state == UploadState::Cancel)
        return;
    if (m_uploadId.isEmpty()) { // the opening answer will bring it
        m_state = UploadState::Precancel;
        return;
    }
    KAIRequestFileUploadsCancel request;
    request.uploadId = m_uploadId;
    send(request, "/office/v5/ai/ext/file/uploads/cancel", UploadState::Cancel);
    logAiInfo("cancel upload request id: %1", m_requestId);
}

void KUploadTask::uploadCancelFinished()
{
    finish(true, UploadState::Cancel, "cancel upload file finished");
}

void KUploadTask::send(KAIServerProtocolRequestBase &request, const char *apiPath, UploadState next)
{
    m_requestId = m_proxy.asyncCall(&request, postOptions(apiPath), this, "onUploadFileResult");
    m_state = next;
}

void KUploadTask::onUploadFileResult(const QString &requestId, const kcopilot::KCopilotIpcResult &result)
{
    logAiInfo("upload result request id: %1", requestId);
    if (requestId.isEmpty() || requestId != m_requestId)
        return;
    const QVariantMap &answer = result.resultMap;
    if (!answer[kErrorCode].toString().isEmpty())
        return finish(false, UploadState::Ideal, "upload error", answer);

    const QJsonObject data = JsonHelper::convertStringToQJson(answer["data"].toString());
    switch (m_state) {
    case UploadState::Ideal:
        return;
    case UploadState::Init:
        return onOpened(data, answer);
    case UploadState::Parts:
        return uploadParts();
    case UploadState::Complete:
        m_uploadFileId = data[kUploadFileId].toString();
        return finish(true, UploadState::Complete, "upload completed");
    case UploadState::Precancel:
        m_uploadFileId = data[kUploadFileId].toString();
        if (!m_uploadFileId.isEmpty())
            return uploadCancelFinished();
        m_uploadId = data["upload_id"].toString();
        return cancelUploadTask();
    case UploadState::Cancel:
        return uploadCancelFinished();
    }
}

// Cleared before the signal, whose receiver may start the next upload.
void KUploadTask::finish(bool success, UploadState state, const QString &text, const QVariantMap &base)
{
    const QVariantMap result = makeUploadResult(state, text, base);
    clearState();
    emit sigUploadState(success, result);
}

QVariantMap KUploadTask::makeUploadResult(UploadState state, const QString &text, QVariantMap base) const
{
    base.insert(kErrorMessage, formatText("%1; %2", text, base.value(kErrorMessage).toString()));
    base.insert(kUploadState, static_cast<int>(state));
    base.insert(kUploadFileId, m_uploadFileId);
    return base;
}

void KUploadTask::clearState()
{
    m_chunkNumber = 0;
    m_sentBytes = 0;
    m_chunkSize = 0;
    m_state = UploadState::Ideal;
    m_info = {};
    m_requestId.clear();
    m_uploadId.clear();
    m_uploadFileId.clear();
}

void KGenerateTask::startGenerateTask(const QString &uploadFileId, const QString &fileName, const QString &component)
{
    KAIRequestFileRename request;
    request.uploadFileId = uploadFileId;
    request.fileName = fileName;
    request.component = component;
    m_requestId = m_proxy.asyncCall(&request, postOptions("/office/v5/ai/aigc/completions/rename"), this,
                                    "onGenerateTaskFinished");
    logAiInfo("generate request id: %1", m_requestId);
}

void KGenerateTask::onGenerateTaskFinished(const QString &requestId, const kcopilot::KCopilotIpcResult &result)
{
    if (requestId.isEmpty() || requestId != m_requestId)
        return;
    const KAIResponseFileRename answer(result);
    if (answer.errorCode() >= 1)
        emit sigGenerateTaskResult(false, {},
                                   {{kErrorCode, answer.errorCode()}, {kErrorMessage, answer.errorMessage()}});
    else if (!answer.newFileName.isEmpty())
        emit sigGenerateTaskResult(true, answer.newFileName, {});
    else
        emit sigGenerateTaskResult(false, {}, {{kErrorCode, kNoName}});
}
