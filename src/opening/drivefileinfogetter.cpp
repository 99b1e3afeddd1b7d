#include "opening/drivefileinfogetter.h"

#include "core/requests.h"
#include "messages/ipc.h"

KDriveLocalFileCloudInfoGetter::KDriveLocalFileCloudInfoGetter(QObject *parent)
    : QObject(parent)
{
}

void KDriveLocalFileCloudInfoGetter::getCloudInfo(int docId, const QString &localPath)
{
    if (localPath.isEmpty() || docId == 0)
        return;
    const QString requestId = request::callWithList("getFileInfoByFilePath", {localPath}, this, "onGetFileCloudInfo");
    if (!requestId.isEmpty())
        m_docIdByRequest.insert(requestId, docId);
}

void KDriveLocalFileCloudInfoGetter::onGetFileCloudInfo(bool ok, const QString &requestId, const KRpcResponse &response)
{
    const int docId = m_docIdByRequest.take(requestId);
    if (docId == 0 || !ok) {
        emit getCloudInfoFinished(docId, {}, {}, {});
        return;
    }
    emit getCloudInfoFinished(docId, reply::text(response, "fileid"), reply::text(response, "groupId"),
                              reply::text(response, "filename"));
}
