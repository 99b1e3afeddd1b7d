/*
 * Answers the assistant's requests within the process: a file is uploaded in parts, checked
 * against its announced size and MD5, and can then be given a name from its text. serve() finds
 * the handler by path, and the ids in the answers tie one request to the next. Uploads and
 * finished files are held in memory only. The cloud folder's description can set a delay, a
 * failure or a ready answer for each API.
 */
#include "addons/kcopilotclient/aiservice.h"

#include "syncprocess/cloud/folder.h"
#include "widgets/jsonhelper.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QUuid>

namespace aiservice {
namespace {

constexpr int kDefaultChunkSize = 512;
constexpr int kNameWords = 5;
constexpr int kNameLength = 40;

struct Upload
{
    QString md5;
    int size = 0;
    // Sorted by chunk number, so parts may arrive in any order: 2 and then 1 still join as 1, 2. A
    // part sent again replaces the earlier one.
    QMap<int, QByteArray> parts;
};

// Nothing here locks these two tables, so requests must not be served on several threads at once.
QHash<QString, Upload> openUploads;
QHash<QString, QByteArray> files; ///< by their MD5, which is also their id

QVariantMap success(const QJsonObject &data)
{
    return {{"data", JsonHelper::convertQJsonToString(data)}};
}

QVariantMap failure(int code, const QString &message)
{
    return {{"error_code", QString::number(code)}, {"error_message", message}};
}

QVariantMap openUpload(const QJsonObject &request)
{
    const QString md5 = request["md5"].toString();
    // Content that is already here needs no upload: the answer carries the file's id at once, and
    // no upload_id.
    if (files.contains(md5))
        return success({{"upload_file_id", md5}});

    const QString id = QUuid::createUuid().toString(QUuid::Id128);
    openUploads.insert(id, {.md5 = md5, .size = request["size"].toInt(), .parts = {}});
    const int chunkSize = cloud::Folder().description().value("aiChunkSize").toInt(kDefaultChunkSize);
    return success({{"upload_id", id}, {"chunk_size", chunkSize}});
}

QVariantMap addPart(const QJsonObject &request)
{
    const auto upload = openUploads.find(request["upload_id"].toString());
    if (upload == openUploads.end())
        return failure(UnknownUpload, "no such upload");
    upload->parts.insert(request["chunk_number"].toInt(), QByteArray::fromBase64(request["data"].toString().toUtf8()));
    return success({});
}

QVariantMap completeUpload(const QJsonObject &request)
{
    const QString id = request["upload_id"].toString();
    if (!openUploads.contains(id))
        return failure(UnknownUpload, "no such upload");

    // Taken out before the check, so a damaged upload is gone as well and has to be opened anew.
    const Upload upload = openUploads.take(id);
    const QByteArray content = upload.parts.values().join();
    // A part that never came shows only here. The digest is compared as lower-case hex, so it must
    // be announced that way.
    if (content.size() != upload.size
        || QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex() != upload.md5)
        return failure(DamagedUpload, "the parts do not make the announced file");
    files.insert(upload.md5, content);
    return success({{"upload_file_id", upload.md5}});
}

QVariantMap cancelUpload(const QJsonObject &request)
{
    // An unknown id succeeds too, so cancelling twice does no harm.
    openUploads.remove(request["upload_id"].toString());
    return success({});
}

/// The first words of the first line that has any. They hold nothing that a file name must not.
QString nameFor(const QString &text)
{
    static const QRegularExpression separators(R"([^\p{L}\p{M}\p{N}]+)");
    for (const QString &line : text.split('\n')) {
        // "Plan: sales, costs & staff for 2025" gives "Plan sales costs staff for". The cut to 40
        // characters may fall just after a space, which trimmed() takes off.
        if (const QStringList words = line.split(separators, Qt::SkipEmptyParts); !words.isEmpty())
            return words.mid(0, kNameWords).join(' ').left(kNameLength).trimmed();
    }
    return {};
}

QVariantMap suggestName(const QJsonObject &request)
{
    const auto file = files.constFind(request["upload_file_id"].toString());
    if (file == files.constEnd())
        return failure(UnknownUpload, "no such file");
    // The uploaded content is read as JSON, and only its "text" counts.
    const QString name = nameFor(JsonHelper::convertByteArrayToQJson(*file).value("text").toString());
    if (name.isEmpty())
        return failure(NothingToName, "the document has no words");

    const QJsonObject content{{"role", "assistant"}, {"type", "text"}, {"full", name}};
    return success({{"stream_status", "done"}, {"message_data", QJsonObject{{"content", content}}}});
}

struct Api
{
    const char *path;
    // The key under which the cloud folder's description lists delays, failures and answers for
    // this API.
    const char *name;
    QVariantMap (*run)(const QJsonObject &);
};

constexpr Api kApis[] = {
    {"/office/v5/ai/ext/file/uploads", "ai.uploads", openUpload},
    {"/office/v5/ai/ext/file/uploads/parts", "ai.parts", addPart},
    {"/office/v5/ai/ext/file/uploads/complete", "ai.complete", completeUpload},
    {"/office/v5/ai/ext/file/uploads/cancel", "ai.cancel", cancelUpload},
    {"/office/v5/ai/aigc/completions/rename", "ai.rename", suggestName},
};

} // namespace

// The checks run from the general to the particular: unknown path, no network, described failure,
// described answer, and last the handler itself.
Answer serve(const QString &apiPath, const QJsonObject &request)
{
    const Api *api = std::ranges::find(kApis, apiPath, [](const Api &each) { return QString(each.path); });
    if (api == std::end(kApis))
        return {failure(BadRequest, "no such API")};

    const cloud::Folder cloud;
    if (cloud.isOffline())
        return {failure(Offline, "no network")};

    const std::chrono::milliseconds delay(std::max(cloud.described("delays", api->name, {}).toInt(), 0));
    // A missing code reads as 0, which means no failure. A refused request never reaches its
    // handler, so the tables stay as they were.
    if (const int code = cloud.described("failures", api->name, {}).toInt())
        return {failure(code, "refused"), delay};
    // An empty string is an answer too. The handler is skipped here as well, so a described answer
    // to "ai.uploads" opens no upload.
    if (const QJsonValue text = cloud.described("answers", api->name, {}); text.isString())
        return {{{"data", text.toString()}}, delay};
    // The handler runs at once. The delay is only handed back with the answer, and nothing here
    // waits for it.
    return {api->run(request), delay};
}

} // namespace aiservice
