#pragma once

#include "delegates/documentsnapshot.h"
#include "messages/nubo.h"

#include <QObject>

class KLiteContentDlg;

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

protected slots:
    void onGetFileStatus2022(bool ok, const QString &callId, const GetFileStatusResult2022 &result);

private:
    /// The actions that are reported for a dialog's results.
    struct Outcomes
    {
        const char *cancelled;
        const char *accepted;
        const char *closed;
    };

    void queryFileStatus();
    void saveAndBackup(bool recordExists);
    // Each of these may run a dialog, after which the handler may be gone; it then answers false.
    bool checkNewDocumentSaved(const DocumentSnapshot &document);
    bool ensureDocumentSaved(const DocumentSnapshot &document);
    bool showSaveTips();
    bool showFirstBackupTip();
    bool runReported(KLiteContentDlg *dialog, const Outcomes &outcomes);
    void backupLocalFile(const DocumentSnapshot &document, bool recordExists);
    void report(const QString &action);

    DocumentTabStatusDelegate *const m_delegate;
    QString m_statusCallId;
    DocumentSnapshot m_statusDocument;
};

} // namespace knubodlg
