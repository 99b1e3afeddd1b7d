#pragma once

#include "messages/ipc.h"

#include <QMap>
#include <QString>

#include <optional>

class QObject;

enum class FileTag { OnlineMode = 1, FinalFile = 2 };

/// The document that a tag check asks about.
struct TagCheckRequest
{
    int docId = 0;
    QString fileId;
};

/// The requests of a tag checker that wait for their reply.
class PendingTagChecks
{
public:
    /// Remembers the request under its call; false when there is no call because nothing was sent.
    bool add(const QString &callId, const TagCheckRequest &request);

    std::optional<TagCheckRequest> take(const QString &callId);

private:
    QMap<QString, TagCheckRequest> m_requests;
};

/// How long the sync process may take over a tag query, in milliseconds, by the cloud setting `key`.
int tagQueryTimeout(const QString &key);

/// Asks whether the file carries the tag. Returns the call's identifier; an empty file id sends nothing.
QString queryFileTag(FileTag tag, const QString &fileId, int timeoutMs, QObject *receiver, const QString &replySlot);

/// Whether the reply to queryFileTag() says that the file's tag is open. Every failure reads as untagged.
bool isTagOpen(bool ok, const NuboIpcResult &result, const QString &fileId);
