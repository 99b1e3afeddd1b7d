#pragma once

// The two conversations of AI file naming with the service. Each heeds only the answer to its latest request, and
// has no time-out of its own.

#include "services/copilotrequestproxy.h"

#include "shell/copilotchannel.h"

/// The keys of the result maps.
namespace AITaskKey {
inline constexpr char kErrorCode[] = "error_code";
inline constexpr char kErrorMessage[] = "error_message";
inline constexpr char kUploadState[] = "upload_state";
inline constexpr char kUploadFileId[] = "upload_file_id";
} // namespace AITaskKey

struct UploadFileInfo
{
    bool isOleDoc = false; ///< an embedded document, whose file's suffix says nothing about it
    QString filePath;
    QString fileName;
    QString component;
    QByteArray content;
};

/// Uploads a document's content in parts of the size that the service chooses.
class KUploadTask : public QObject
{
    Q_OBJECT

public:
    enum class UploadState { Ideal, Init, Parts, Complete, Precancel, Cancel };
    Q_ENUM(UploadState)

    /// Gives up the upload that is under way, if any.
    void startUploadTask(const UploadFileInfo &info);
    void cancelUploadTask();

signals:
    /// A finished cancel is a success too: only one whose "upload_state" is Complete has an "upload_file_id".
    void sigUploadState(bool success, const QVariantMap &result);

private slots:
    void onUploadFileResult(const QString &requestId, const kcopilot::KCopilotIpcResult &result);

private:
    void uploads();
    void onOpened(const QJsonObject &data, QVariantMap answer);
    void uploadParts();
    void uploadCancelFinished();
    void send(KAIServerProtocolRequestBase &request, const char *apiPath, UploadState next);
    void finish(bool success, UploadState state, const QString &text, const QVariantMap &base = {});
    QVariantMap makeUploadResult(UploadState state, const QString &text, QVariantMap base) const;
    void clearState();

    int m_chunkNumber = 0;
    int m_sentBytes = 0;
    UploadState m_state = UploadState::Ideal;
    KCopilotClientRequestProxy m_proxy;
    QString m_requestId;
    UploadFileInfo m_info;
    int m_chunkSize = 0;
    QString m_uploadId;
    QString m_uploadFileId;
};

/// Asks for a name for an uploaded content.
class KGenerateTask : public QObject
{
    Q_OBJECT

public:
    /// The error code of an answer that has neither a name nor an error.
    static constexpr qint64 kNoName = -1;

    void startGenerateTask(const QString &uploadFileId, const QString &fileName, const QString &component);

    QString requestId() const { return m_requestId; }
    /// Makes it ignore the answer that is still to come.
    void clearRequestId() { m_requestId.clear(); }

signals:
    void sigGenerateTaskResult(bool success, const QString &fileName, const QVariantMap &error);

private slots:
    void onGenerateTaskFinished(const QString &requestId, const kcopilot::KCopilotIpcResult &result);

private:
    KCopilotClientRequestProxy m_proxy;
    QString m_requestId;
};
