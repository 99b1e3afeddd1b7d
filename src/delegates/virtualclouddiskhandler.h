#pragma once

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

private:
    DocumentTabStatusDelegate *const m_delegate;
};

} // namespace knubodlg
