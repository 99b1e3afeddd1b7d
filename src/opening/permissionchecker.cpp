/*
 * Sends one permission question for each document and turns the reply into a signal.
 * checkFilePermission() files the request id in m_pendingRequests and starts a timeout. Reply and
 * timeout both end in onCheckFilePermissionFinished(), where the first to arrive takes the entry
 * and the later one finds nothing.
 */
#include "opening/permissionchecker.h"

#include "core/currentuser.h"
#include "core/requests.h"
#include "messages/ipc.h"

#include "runtime/settings.h"

#include <QTimer>

namespace {

constexpr int kDefaultTimeoutMs = 5000;

int answerTimeoutMs()
{
    // A timer with a negative interval never fires, and the question would stay open.
    static const int timeout =
        qMax(0, nxl::KTYXCloudSettings().value("checkloudFilePermissionTimeout", kDefaultTimeoutMs).toInt());
    return timeout;
}

bool isGranted(const NuboIpcResult &result, const char *operation)
{
    return QVariant(reply::text(result, operation)).toBool();
}

} // namespace

KCloudFilePermissionChecker::KCloudFilePermissionChecker(QObject *parent)
    : QObject(parent)
{
}

bool KCloudFilePermissionChecker::checkFilePermission(int docId, const QString &fileId)
{
    if (fileId.isEmpty())
        return false;

    const QString userId = KNuboDlgHelper::getNuboUserInfo().userId;
    const QString requestId = request::call("getFileHandlePermission", {{"fileId", fileId}, {"userId", userId}}, this,
                                            "onCheckFilePermissionFinished");
    if (requestId.isEmpty())
        return false;

    m_pendingRequests.insert(requestId, {docId, fileId});
    // The lambda carries its own request id, so several documents can wait at once; `this` as
    // context cancels it when the checker is destroyed.
    QTimer::singleShot(answerTimeoutMs(), this,
                       [this, requestId] { onCheckFilePermissionFinished(false, requestId, {}); });
    return true;
}

void KCloudFilePermissionChecker::onCheckFilePermissionFinished(bool ok, const QString &requestId,
                                                                const NuboIpcResult &result)
{
    if (!m_pendingRequests.contains(requestId))
        return;

    const int docId = m_pendingRequests.take(requestId).docId;
    const bool answered = reply::succeeded(ok, result);
    // Just an answer can forbid editing: update true with upload false gives canEdit false, while
    // a timeout gives canEdit true.
    const bool canEdit = !answered || (isGranted(result, "update") && isGranted(result, "upload"));
    emit cloudFilePermissionCheckResult(docId, answered, canEdit);
}
