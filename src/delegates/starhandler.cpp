/*
 * Sends star, unstar and query requests and pairs each reply with its request by call id. Changes
 * and queries wait in separate tables; a reply takes its entry out, stores a confirmed state in
 * starmemory and then runs the completion. When a method returns false nothing was sent, and its
 * completion is never called.
 */
#include "delegates/starhandler.h"

#include "config/log.h"
#include "controls/helper.h"
#include "controls/starmemory.h"
#include "core/requests.h"
#include "delegates/tabstatusdelegate.h"

namespace knubodlg {

DocumentStarTargetHandler::DocumentStarTargetHandler(TabStatusDelegate *delegate)
    : m_delegate(delegate)
{
}

bool DocumentStarTargetHandler::isSupported() const
{
    const FileSrcType src = m_delegate->fileSrc();
    return helper::isStarTargetSupported() && !m_delegate->isLoading() && !m_delegate->isUnactivated()
           && !m_delegate->isHistoryVersion() && !m_delegate->hasLocalState() && src != FileSrcType::Unsaved
           && src != FileSrcType::SecretFolder;
}

bool DocumentStarTargetHandler::setStar(const QString &groupId, const QString &fileId, bool star, Completion done)
{
    if (groupId.isEmpty() || fileId.isEmpty())
        return false;

    QString callId;
    if (star) {
        tyx::nubo::SetStarItemArg argument;
        argument.fileId = fileId.toStdString();
        argument.groupId = groupId.toStdString();
        argument.source = "file";
        callId = request::send("setStarItem", argument, this, "onSetStarItem");
    } else {
        tyx::nubo::CancelStarItemArg argument;
        argument.fileId = fileId.toStdString();
        argument.groupId = groupId.toStdString();
        callId = request::send("cancelStarItem", argument, this, "onCancelStarItem");
    }
    // Tested before older entries are dropped, so a request that could not be sent leaves an
    // earlier change to the file waiting for its reply.
    if (callId.isEmpty())
        return false;

    // Starring a file and unstarring it before the first reply leaves only the unstar entry. The
    // late reply to the first request then finds nothing, so it can't overwrite the newer state,
    // and its completion is not called.
    for (auto change = m_changes.begin(); change != m_changes.end();)
        change = change->fileId == fileId ? m_changes.erase(change) : std::next(change);
    m_changes.insert(callId, {fileId, std::move(done)});
    return true;
}

void DocumentStarTargetHandler::onSetStarItem(bool ok, const QString &callId, const SetStarItemResult &result)
{
    // A file that already has the star is in the wanted state, so this error counts as success.
    const bool starredBefore = reply::text(result, "resultStr").contains("tagItemAlreadyExist");
    finishChange(callId, true, reply::succeeded(ok, result) || starredBefore);
}

void DocumentStarTargetHandler::onCancelStarItem(bool ok, const QString &callId, const CancelStarItemResult &result)
{
    finishChange(callId, false, reply::succeeded(ok, result));
}

void DocumentStarTargetHandler::finishChange(const QString &callId, bool star, bool success)
{
    // For an unknown id, take() returns an empty entry, and both conditions below skip it.
    const Pending change = m_changes.take(callId);
    if (success && !change.fileId.isEmpty())
        starmemory::remember(change.fileId, star);
    if (change.done)
        change.done(m_delegate, star, success);
}

bool DocumentStarTargetHandler::getStarItemInfo(int tagId, const QString &fileIds, Completion done)
{
    if (!helper::isStarTargetSupported() || m_delegate->isHistoryVersion())
        return false;

    logInfo("labelpanel KZephTabFilePane::getStarItemInfo");
    const QString callId = request::call("getStarItemInfo", {{"tagid", QString::number(tagId)}, {"fileids", fileIds}},
                                         this, "onGetStarItemInfo");
    if (callId.isEmpty())
        return false;
    m_queries.insert(callId, {fileIds, std::move(done)});
    return true;
}

void DocumentStarTargetHandler::onGetStarItemInfo(bool ok, const QString &callId, const NuboIpcResult &result)
{
    if (const Pending query = m_queries.take(callId); query.done) {
        // The stored text of `fileIds` is looked up as one key of "item_map"; its presence there
        // means starred.
        const bool starred = reply::json(result, "response").value("item_map").toObject().contains(query.fileId);
        const bool answered = reply::succeeded(ok, result);
        // A failed reply leaves the remembered state alone, though the completion is still told.
        if (answered)
            starmemory::remember(query.fileId, starred);
        query.done(m_delegate, starred, answered);
    }
}

} // namespace knubodlg
