/*
 * Sends a tag query and keeps the document and file ids under its call id until the reply comes,
 * so that the reply can be reported for the right document.
 */
#include "core/finalfiletag.h"

KZephDocFinalFileTag::KZephDocFinalFileTag(QObject *parent)
    : QObject(parent)
{
}

bool KZephDocFinalFileTag::startCheckFinalFileTag(int docId, const QString &fileId)
{
    static const int timeout = tagQueryTimeout("checkFinalFileTagTimeout");
    // The slot is passed by name as text: renaming it means changing this string too, which the
    // compiler does not check.
    const QString callId = queryFileTag(FileTag::FinalFile, fileId, timeout, this, "onCheckFinalFileTagStatusFinished");
    return m_pending.add(callId, {docId, fileId});
}

void KZephDocFinalFileTag::onCheckFinalFileTagStatusFinished(bool ok, const QString &callId,
                                                             const NuboIpcResult &result)
{
    // A reply whose call id is not pending is dropped without a signal.
    if (const auto check = m_pending.take(callId))
        emit finalFileTagCheckResult(check->docId, ok, isTagOpen(ok, result, check->fileId));
}
