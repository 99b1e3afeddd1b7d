/*
 * Packs the ids, their group and a single file name into one move request for the current user.
 * The call id is dropped, so a caller learns neither whether the request went out nor how the move
 * ended.
 */
#include "delegates/pathhandler.h"

#include "controls/helper.h"
#include "core/requests.h"
#include "messages/nubo.h"

namespace knubodlg {

// Differs from a direct sendMove only in naming this object as the receiver.
void DocumentPathHandler::moveToFolder(const QStringList &fileIds, const QString &groupId, const QString &fileName)
{
    sendMove(fileIds, groupId, fileName, this);
}

void DocumentPathHandler::sendMove(const QStringList &fileIds, const QString &groupId, const QString &fileName,
                                   QObject *receiver)
{
    tyx::nubo::CloudItemsMoveToArg argument;
    argument.userId = helper::currentUserId().toStdString();
    argument.groupId = groupId.toStdString();
    argument.fileIds = messages::toStdList(fileIds);
    argument.extraParam = {{"fileName", fileName.toStdString()}, {"handleSource", "detailPane"}};
    // There is no such slot: the sync process shows the outcome itself.
    request::send("cloudItemsMoveTo", argument, receiver, "onMoveToFolderFinish");
}

} // namespace knubodlg
