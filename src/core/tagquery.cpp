#include "core/tagquery.h"

#include "core/requests.h"
#include "runtime/settings.h"

#include <QJsonArray>

namespace {

constexpr int kDefaultTimeoutMs = 5000;

} // namespace

bool PendingTagChecks::add(const QString &callId, const TagCheckRequest &request)
{
    if (callId.isEmpty())
        return false;
    m_requests.insert(callId, request);
    return true;
}

std::optional<TagCheckRequest> PendingTagChecks::take(const QString &callId)
{
    if (!m_requests.contains(callId))
        return std::nullopt;
    return m_requests.take(callId);
}

int tagQueryTimeout(const QString &key)
{
    return nxl::KTYXCloudSettings().value(key, kDefaultTimeoutMs).toInt();
}

QString queryFileTag(FileTag tag, const QString &fileId, int timeoutMs, QObject *receiver, const QString &replySlot)
{
    if (fileId.isEmpty())
        return {};
    return request::call(
        "batchQueryFilesTags",
        {{"tagId", QString::number(int(tag))}, {"fileIds", fileId}, {"timeout", QString::number(timeoutMs)}}, receiver,
        replySlot);
}

bool isTagOpen(bool ok, const NuboIpcResult &result, const QString &fileId)
{
    if (!reply::succeeded(ok, result))
        return false;

    const QJsonArray files = reply::json(result, "response").value("tagfiles").toArray();
    for (const QJsonValue &file : files) {
        if (reply::toText(file["fileid"]) == fileId)
            return reply::toText(file["status"]).toLower() == "open";
    }
    return false;
}
