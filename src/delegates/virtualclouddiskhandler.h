#pragma once

#include "delegates/documentsnapshot.h"
#include "messages/nubo.h"

#include <QHash>
#include <QObject>

namespace knubodlg {

class DocumentTabStatusDelegate;

/// Shows where a document or its backup lies in the cloud: in the private cloud disk, on the start page or in the
/// virtual cloud disk. A reply opens the location of the document that was bound when it was asked for.
class VirtualCloudDiskHandler : public QObject
{
    Q_OBJECT

public:
    explicit VirtualCloudDiskHandler(DocumentTabStatusDelegate *delegate);

    // Both are false, and send nothing, when the document lacks the ids.
    bool requestCloudFileInfo(bool openLocal);
    bool requestBackupFileInfo();

private slots:
    void onGetCloudFileInfoWithOpenCloud(bool ok, const QString &callId, const GetCloudFileInfoResult &result);
    void onGetCloudFileInfoWithOpenLocal(bool ok, const QString &callId, const GetCloudFileInfoResult &result);
    void onGetBackupFileInfoWithOpenCloud(bool ok, const QString &callId, const GetCloudFileInfoResult &result);

private:
    enum class Target { CloudLocation, LocalLocation, Backup };

    bool requestInfo(const char *groupKey, const char *fileKey, const QString &replySlot);
    void handleCloudFileInfo(bool ok, const QString &callId, const GetCloudFileInfoResult &result, Target target);

    DocumentTabStatusDelegate *const m_delegate;
    QHash<QString, DocumentSnapshot> m_pending; ///< by call id
};

} // namespace knubodlg
