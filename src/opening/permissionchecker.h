#pragma once

#include <QMap>
#include <QObject>

namespace tyx::nubo {
class NuboIpcResult;
}

/// Asks the sync process whether the signed-in user may edit a cloud document.
class KCloudFilePermissionChecker : public QObject
{
    Q_OBJECT

public:
    explicit KCloudFilePermissionChecker(QObject *parent = nullptr);

    /// True when the question was sent; exactly one cloudFilePermissionCheckResult() follows then.
    bool checkFilePermission(int docId, const QString &fileId);

signals:
    /// A question that failed or timed out is not `answered`, and does not block editing.
    void cloudFilePermissionCheckResult(int docId, bool answered, bool canEdit);

private slots:
    void onCheckFilePermissionFinished(bool ok, const QString &requestId, const tyx::nubo::NuboIpcResult &result);

private:
    struct PendingRequest
    {
        int docId = 0;
        QString fileId;
    };

    QMap<QString, PendingRequest> m_pendingRequests;
};
