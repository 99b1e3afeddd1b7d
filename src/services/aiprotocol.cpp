#include "services/aiprotocol.h"

#include "widgets/jsonhelper.h"

#include <QJsonArray>

namespace {

using Response = KAIServerProtocolResponseBase;

QJsonObject referenceJson(const KAIServerProtocolRequestBase::Reference &reference)
{
    return {
        {"id", reference.id},
        {"type", reference.type},
        {"content", QJsonObject{{"content_type", reference.contentType}, {"content", reference.content}}},
        {"file", QJsonObject{{"group_id", reference.fileGroupId},
                             {"file_id", reference.fileId},
                             {"file_url", reference.fileUrl},
                             {"file_name", reference.fileName},
                             {"file_type", reference.fileType},
                             {"ext", reference.ext}}},
        {"attrs", reference.attrs},
    };
}

Response::StreamStatus readStreamStatus(const QJsonValue &status)
{
    static const QStringList names{"begin", "reply", "done"}; // in the enumeration's order
    return static_cast<Response::StreamStatus>(names.indexOf(status.toString().toLower()));
}

/// Without its fraction; 0 for a number that does not fit.
qint64 readTime(const QJsonValue &time)
{
    const double number = time.toDouble();
    return qAbs(number) < 0x1p63 ? static_cast<qint64>(number) : 0;
}

Response::Session readSession(const QJsonValue &session)
{
    constexpr int kLastStatus = 3;
    const int status = session["status"].toInt();
    const QJsonValue filter = session["filter"];
    const QJsonValue scene = session["scene"];
    return {
        .status = status > 0 && status <= kLastStatus ? status : 0,
        .createdAt = readTime(session["created_at"]),
        .expireAt = readTime(session["expire_at"]),
        .sessionId = session["session_id"].toString(),
        .product = filter["product"].toString(),
        .clientType = filter["client_type"].toString(),
        .component = filter["component"].toString(),
        .entry = filter["entry"].toString(),
        .carrier = filter["carrier"].toString(),
        .sceneType = scene["type"].toInt(),
        .sceneId = scene["id"].toString(),
        .sceneSymbol = scene["symbol"].toString(),
    };
}

Response::Prompt readPrompt(const QJsonValue &prompt)
{
    return {
        .id = prompt["id"].toString(),
        .model = prompt["model"].toString(),
        .platform = prompt["platform"].toString(),
        .promptType = prompt["prompt_type"].toString(),
        .version = prompt["version"].toString(),
    };
}

Response::Business readBusiness(const QJsonValue &business)
{
    const QJsonValue usage = business["usage"];
    const QJsonValue audit = business["audit"];
    const QJsonValue billing = business["billing_info"];
    return {
        .totalTokens = usage["total_tokens"].toInt(),
        .promptTokens = usage["prompt_tokens"].toInt(),
        .completionTokens = usage["completion_tokens"].toInt(),
        .needClearHistory = audit["need_clear_history"].toBool(),
        .sensitiveCode = audit["sensitive_code"].toInt(),
        .auditStatus = audit["audit_status"].toInt(),
        .productName = billing["product_name"].toString(),
        .intentionCode = billing["intention_code"].toString(),
    };
}

Response::Privilege readPrivilege(const QJsonValue &privilege)
{
    return {
        .aiAvailable = privilege["ai_available"].toBool(),
        .canReplace = privilege["can_replace"].toBool(),
        .reasonCode = privilege["reason_code"].toInt(),
        .aiPoint = privilege["ai_point"].toInt(),
        .aiPointTotal = privilege["ai_point_total"].toInt(),
        .limitCode = privilege["limit_code"].toInt(),
        .limitExpire = privilege["limit_expire"].toInt(),
        .token = privilege["token"].toString(),
        .limitMsg = privilege["limit_msg"].toString(),
    };
}

Response::Message readMessage(const QJsonValue &message)
{
    const QJsonValue content = message["content"];
    return {
        .id = message["id"].toString(),
        .parentId = message["parent_id"].toString(),
        .role = content["role"].toString(),
        .type = content["type"].toString(),
        .full = content["full"].toString(),
        .delta = content["delta"].toString(),
        .attrs = content["attrs"].toObject(),
    };
}

} // namespace

QString ainaming::intentionCode(const QString &component)
{
    return QString("tyx_%1_yavi_filenaming").arg(component);
}

QJsonObject KAIServerProtocolRequestBase::toJson()
{
    QJsonObject request{{"business_info", businessInfo()}, {"session_info", sessionInfo()}};
    const QJsonObject body = bodyJson();
    for (const QString &key : body.keys())
        request.insert(key, body[key]);
    return request;
}

QJsonObject KAIServerProtocolRequestBase::businessInfo() const
{
    return {
        {"billing_info", QJsonObject{{"product_name", productName}, {"intention_code", intentionCode}}},
        {"audit_info", QJsonObject{{"scene", scene}, {"from", from}}},
    };
}

QJsonObject KAIServerProtocolRequestBase::sessionInfo() const
{
    QJsonArray refs;
    for (const Reference &reference : references)
        refs.append(referenceJson(reference));
    return {
        {"session_id", sessionId},
        {"message",
         QJsonObject{{"role", messageRole}, {"content_type", messageContentType}, {"content", messageContent}}},
        {"refs", refs},
        {"attr", QJsonObject{{"id", attrId}, {"version", attrVersion}, {"type", attrType}, {"metadata", attrMetadata}}},
    };
}

QJsonObject KAIRequestFileRename::bodyJson()
{
    productName = ainaming::kProductName;
    intentionCode = ainaming::intentionCode(component);
    from = "AI_TYX_FILENAMING";
    scene = ainaming::kFunctionCode;
    return {{"file_name", fileName}, {"upload_file_id", uploadFileId}, {"business_info", businessInfo()}};
}

QJsonObject KAIRequestFileUploads::bodyJson()
{
    return {
        {"file_name", fileName},
        {"size", size},
        {"ext", ext},
        {"md5", md5},
        {"file_scene", fileScene},
        {"file_attributes", QJsonObject{{"format", format},
                                        {"source_file_ext", sourceFileExt},
                                        {"source_file_component", sourceFileComponent}}},
        {"transformation", QJsonObject{{"target_format", targetFormat}}},
    };
}

QJsonObject KAIRequestFileUploadsParts::bodyJson()
{
    return {{"upload_id", uploadId}, {"chunk_number", chunkNumber}, {"data", QString::fromUtf8(data)}};
}

QJsonObject KAIRequestFileUploadsComplete::bodyJson()
{
    return {{"upload_id", uploadId}};
}

QJsonObject KAIRequestFileUploadsCancel::bodyJson()
{
    return {{"upload_id", uploadId}};
}

KAIServerProtocolResponseBase::KAIServerProtocolResponseBase(const kcopilot::KCopilotIpcResult &result)
    : result(result)
{
    parseData();
}

int KAIServerProtocolResponseBase::errorCode() const
{
    return result.resultMap.value("error_code").toInt();
}

QString KAIServerProtocolResponseBase::errorMessage() const
{
    return result.resultMap.value("error_message").toString();
}

void KAIServerProtocolResponseBase::parseData()
{
    const QJsonObject data = JsonHelper::convertStringToQJson(result.resultMap.value("data").toString());
    sequenceNum = data["sequence_num"].toInt();
    streamStatus = readStreamStatus(data["stream_status"]);
    session = readSession(data["session_data"]);
    prompt = readPrompt(data["prompt_data"]);
    const QJsonValue businessData = data["business_data"];
    business = readBusiness(businessData);
    privilege = readPrivilege(businessData["privilege_info"]);
    message = readMessage(data["message_data"]);
    const QJsonValue history = data["history_data"];
    historyId = history["id"].toString();
    historyParentId = history["parent_id"].toString();
}

KAIResponseFileRename::KAIResponseFileRename(const kcopilot::KCopilotIpcResult &result)
    : KAIServerProtocolResponseBase(result)
    , newFileName(message.full)
{
}
