#pragma once

#include "messages/ipc.h"

#include <QHash>
#include <QObject>
#include <QVariantMap>

#include <functional>

namespace knubodlg {

/// Asks for the label tags of cloud files.
class DocumentTagsHandler : public QObject
{
    Q_OBJECT

public:
    /// `tags` are the titles by tag id.
    using Completion = std::function<void(bool ok, const QVariantMap &tags)>;

    void queryFileUserTag(const QString &fileId, Completion done);

    /// In the order of their ids.
    static QStringList titles(const QVariantMap &tags);

protected slots:
    void onSynGetUserTagsFinish(bool ok, const QString &callId, const NuboIpcResult &result);
    void onSyncAddUseTagFinish(bool ok, const QString &callId, const NuboIpcResult &result);
    void onSyncGetFileTagsFinish(bool ok, const QString &callId, const NuboIpcResult &result);
    void onSyncAddFileTagFinish(bool ok, const QString &callId, const NuboIpcResult &result);

private:
    void finish(const QString &callId, bool ok, const QVariantMap &tags);

    QHash<QString, Completion> m_callbacks; ///< by call id
};

} // namespace knubodlg
