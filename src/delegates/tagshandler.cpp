/*
 * Requests a file's label tags and passes the replies on as maps. A request's completion is stored
 * under its call id; the matching slot unpacks its own form of payload, and `finish` removes the
 * completion and runs it.
 */
#include "delegates/tagshandler.h"

#include "core/requests.h"

namespace knubodlg {

namespace {

// A reply without a "result" gives an undefined value, which the callers read as an empty list or
// object.
QJsonValue payloadOf(const NuboIpcResult &result)
{
    return JsonHelper::convertStringToQJson(QString::fromStdString(result.resultString)).value("result");
}

// For example, `[{"tag_id": "7", "title": "Work"}]` gives `{"7": "Work"}`. Entries that are not
// objects are skipped, and a repeated id keeps its last title.
QVariantMap tagsOf(const QJsonValue &list)
{
    QVariantMap tags;
    const QJsonArray entries = list.toArray();
    for (const QJsonValue &tag : entries) {
        if (tag.isObject())
            tags.insert(reply::toText(tag["tag_id"]), reply::toText(tag["title"]));
    }
    return tags;
}

} // namespace

void DocumentTagsHandler::queryFileUserTag(const QString &fileId, Completion done)
{
    const QString callId =
        request::call("queryFileUserTag", {{"fileId", fileId}, {"docType", "0"}}, this, "onSyncGetFileTagsFinish");
    // Without a call id the completion is dropped and never runs.
    if (!callId.isEmpty())
        m_callbacks[callId] = std::move(done);
}

QStringList DocumentTagsHandler::titles(const QVariantMap &tags)
{
    QStringList titles;
    // The map is sorted by id as text, so "10" comes before "9".
    for (const QVariant &title : tags)
        titles.append(title.toString());
    return titles;
}

void DocumentTagsHandler::onSyncGetFileTagsFinish(bool ok, const QString &callId, const NuboIpcResult &result)
{
    QVariantMap tags;
    // This payload is a list of tag lists, which are merged into one map.
    const QJsonArray lists = payloadOf(result).toArray();
    for (const QJsonValue &list : lists)
        tags.insert(tagsOf(list));
    finish(callId, reply::succeeded(ok, result), tags);
}

void DocumentTagsHandler::onSynGetUserTagsFinish(bool ok, const QString &callId, const NuboIpcResult &result)
{
    finish(callId, reply::succeeded(ok, result), tagsOf(payloadOf(result)));
}

void DocumentTagsHandler::onSyncAddUseTagFinish(bool ok, const QString &callId, const NuboIpcResult &result)
{
    finish(callId, reply::succeeded(ok, result), {{"tagId", payloadOf(result)["tag_id"].toVariant()}});
}

void DocumentTagsHandler::onSyncAddFileTagFinish(bool ok, const QString &callId, const NuboIpcResult &result)
{
    finish(callId, reply::succeeded(ok, result), {{"tagId", reply::text(result, "tagId")}});
}

void DocumentTagsHandler::finish(const QString &callId, bool ok, const QVariantMap &tags)
{
    // An unknown call id yields an empty function, which is skipped. Taking the entry out first
    // makes each completion run at most once.
    if (const Completion done = m_callbacks.take(callId))
        done(ok, tags);
}

} // namespace knubodlg
