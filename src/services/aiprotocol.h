#pragma once

// The JSON messages of the AI server.

#include "shell/copilotchannel.h"

#include <QJsonObject>
#include <QList>

namespace ainaming {

inline constexpr char kProductName[] = "quarotyx-copilotchat-pc";
inline constexpr char kFunctionCode[] = "ai_filenaming";

/// What the service bills the naming of this component's documents under.
QString intentionCode(const QString &component);

} // namespace ainaming

/// What every request says about billing and its session. A subclass adds its own keys.
struct KAIServerProtocolRequestBase
{
    struct Reference
    {
        QString id;
        QString type;
        QString contentType;
        QString content;
        int fileGroupId = 0;
        QString fileId;
        QString fileUrl;
        QString fileName;
        QString fileType;
        QString ext;
        QJsonObject attrs;
    };

    QJsonObject toJson();
    /// Its keys replace the common ones. It may fill in the fields below.
    virtual QJsonObject bodyJson() = 0;

    QString productName;
    QString intentionCode;
    QString scene;
    QString from;
    QString sessionId;
    QString messageRole;
    QString messageContentType;
    QString messageContent;
    QList<Reference> references;
    int attrVersion = 0;
    QString attrId;
    QString attrType;
    QJsonObject attrMetadata;

protected:
    ~KAIServerProtocolRequestBase() = default;

    QJsonObject businessInfo() const;
    QJsonObject sessionInfo() const;
};

struct KAIRequestFileRename final : KAIServerProtocolRequestBase
{
    QJsonObject bodyJson() override;

    QString uploadFileId;
    QString fileName;
    QString component;
};

/// Opens an upload.
struct KAIRequestFileUploads final : KAIServerProtocolRequestBase
{
    QJsonObject bodyJson() override;

    qint64 size = 0;
    QString fileName;
    QString ext;
    QString md5;
    QString fileScene;
    QString format;
    QString sourceFileExt;
    QString sourceFileComponent;
    QString targetFormat;
};

struct KAIRequestFileUploadsParts final : KAIServerProtocolRequestBase
{
    QJsonObject bodyJson() override;

    qint64 chunkNumber = 0;
    QString uploadId;
    QByteArray data; ///< sent as text
};

struct KAIRequestFileUploadsComplete final : KAIServerProtocolRequestBase
{
    QJsonObject bodyJson() override;

    QString uploadId;
};

struct KAIRequestFileUploadsCancel final : KAIServerProtocolRequestBase
{
    QJsonObject bodyJson() override;

    QString uploadId;
};

/// The server's answer. What is missing from it, or has another type, reads as zero or empty.
struct KAIServerProtocolResponseBase
{
    enum class StreamStatus { Unknown = -1, Begin = 0, Reply = 1, Done = 2 };

    struct Session
    {
        int status = 0;
        qint64 createdAt = 0;
        qint64 expireAt = 0;
        QString sessionId;
        QString product;
        QString clientType;
        QString component;
        QString entry;
        QString carrier;
        int sceneType = 0;
        QString sceneId;
        QString sceneSymbol;
    };

    struct Prompt
    {
        QString id;
        QString model;
        QString platform;
        QString promptType;
        QString version;
    };

    struct Business
    {
        int totalTokens = 0;
        int promptTokens = 0;
        int completionTokens = 0;
        bool needClearHistory = false;
        int sensitiveCode = 0;
        int auditStatus = 0;
        QString productName;
        QString intentionCode;
    };

    struct Privilege
    {
        bool aiAvailable = false;
        bool canReplace = false;
        int reasonCode = 0;
        int aiPoint = 0;
        int aiPointTotal = 0;
        int limitCode = 0;
        int limitExpire = 0;
        QString token;
        QString limitMsg;
    };

    struct Message
    {
        QString id;
        QString parentId;
        QString role;
        QString type;
        QString full;
        QString delta;
        QJsonObject attrs;
    };

    explicit KAIServerProtocolResponseBase(const kcopilot::KCopilotIpcResult &result);

    /// 0 when there is none, or it is no number.
    int errorCode() const;
    QString errorMessage() const;

    int sequenceNum = 0;
    StreamStatus streamStatus = StreamStatus::Unknown;
    Session session;
    Prompt prompt;
    Business business;
    Privilege privilege;
    Message message;
    QString historyId;
    QString historyParentId;
    kcopilot::KCopilotIpcResult result;

private:
    void parseData();
};

struct KAIResponseFileRename : KAIServerProtocolResponseBase
{
    explicit KAIResponseFileRename(const kcopilot::KCopilotIpcResult &result);

    QString newFileName;
};
