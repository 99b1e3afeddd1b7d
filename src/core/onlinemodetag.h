#pragma once

#include "core/tagquery.h"

#include <QObject>

/// Whether documents with this path's suffix can open in online mode.
bool isOnlineModeSupportedFile(const QString &filePath);

/// Whether documents opened from this source are never checked for online mode.
bool isInOnlineModeBlackList(const QString &source);

/// Asks the sync process, before a cloud document opens, whether it is to open in online mode: because the file
/// carries that tag, or because the shared folder (group) that holds it does.
class KZephDocOnlineModeTag : public QObject
{
    Q_OBJECT
public:
    explicit KZephDocOnlineModeTag(QObject *parent = nullptr);

    /// True when the query was sent; only then onlineModeTagCheckResult() follows.
    bool startCheckOnlineModeTag(int docId, const QString &fileId, const QString &filePath, const QString &source);

    /// True when a query was sent; only then onlineModeGroupTagCheckResult() follows. The group is looked up first
    /// unless `page` holds the document and knows it.
    bool startCheckOnlineModeGroupTag(QObject *page, int docId, const QString &fileId, const QString &filePath,
                                      const QString &source);

signals:
    /// `replied` is false when the call itself failed.
    void onlineModeTagCheckResult(int docId, bool replied, bool tagged);

    /// Unlike `replied` above, `flag` is true when the check ended without an answer about the group's tag.
    void onlineModeGroupTagCheckResult(int docId, bool flag, bool tagged);

private slots:
    void onCheckOnlineModeTagStatusFinished(bool ok, const QString &callId, const NuboIpcResult &result);
    void onGetFileInfo(bool ok, const QString &callId, const NuboIpcResult &result);
    void onQueryGroupTagStatus(bool ok, const QString &callId, const NuboIpcResult &result);

private:
    bool queryFileTagStatus(int docId, const QString &fileId);
    bool queryFileGroupInfo(int docId, const QString &fileId);
    bool queryGroupTagStatus(int docId, const QString &fileId, const QString &groupId);

    PendingTagChecks m_pending;
};
