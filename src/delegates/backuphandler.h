#pragma once

#include <QObject>

namespace knubodlg {

class DocumentTabStatusDelegate;

/// Backs the bound document up to the cloud drive, after having it saved and explaining the first backup.
class DocumentBackupHandler : public QObject
{
    Q_OBJECT

public:
    explicit DocumentBackupHandler(DocumentTabStatusDelegate *delegate);

    void backup();
    /// First asks whether the document has a backup record. The answer is dropped when another document is bound.
    void backupAfterLogin();

private:
    DocumentTabStatusDelegate *const m_delegate;
};

} // namespace knubodlg
