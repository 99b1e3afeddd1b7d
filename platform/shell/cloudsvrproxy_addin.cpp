/*
 * Hands the co-editing questions put to the cloud proxy on to the add-in wrapper that
 * NuboDlgAddin::instance() returns, keeping no state here and passing arguments and answers
 * through unchanged.
 */
#include "shell/cloudsvrproxy.h"

#include "shell/addin.h"

QObject *KZephCloudSvrProxy::nuboDlgObj() const
{
    return NuboDlgAddin::instance().nuboDlgObj();
}

bool KZephCloudSvrProxy::checkDocCooperativeStatus(QWidget *requester, QWidget *parent, int docId,
                                                   const QString &fileId, const QString &filePath,
                                                   const QString &source, qint64 historyVersion, bool checkCooperation,
                                                   bool checkOnlineMode, bool checkFinalFile, bool lockStatusOnly)
{
    // The two widgets and the four flags are matched by position alone, so a swapped pair would
    // still compile and ask a different question.
    return NuboDlgAddin::instance().checkDocCooperativeStatus(requester, parent, docId, fileId, filePath, source,
                                                              historyVersion, checkCooperation, checkOnlineMode,
                                                              checkFinalFile, lockStatusOnly);
}

bool KZephCloudSvrProxy::cooperativeDocHasOpened(const QString &fileId)
{
    return NuboDlgAddin::instance().cooperativeDocHasOpened(fileId);
}

void KZephCloudSvrProxy::showDocCooperationStatus(QWidget *parent, const QString &fileId, int docId)
{
    NuboDlgAddin::instance().showDocCooperativeStatus(parent, fileId, docId);
}
