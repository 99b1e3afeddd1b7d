#pragma once

#include "core/tagquery.h"

#include <QObject>

/// Asks the sync process, before a cloud document opens, whether it carries the final-file tag.
class KZephDocFinalFileTag : public QObject
{
    Q_OBJECT
public:
    explicit KZephDocFinalFileTag(QObject *parent = nullptr);

    /// True when the query was sent; only then finalFileTagCheckResult() follows.
    bool startCheckFinalFileTag(int docId, const QString &fileId);

signals:
    /// `replied` is false when the call itself failed.
    void finalFileTagCheckResult(int docId, bool replied, bool isFinal);

private slots:
    void onCheckFinalFileTagStatusFinished(bool ok, const QString &callId, const NuboIpcResult &result);

private:
    PendingTagChecks m_pending;
};
