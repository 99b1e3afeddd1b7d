#include "delegates/backuphandler.h"

#include "core/featureswitches.h"
#include "core/requests.h"
#include "delegates/documentdelegate.h"
#include "delegates/firstbackuptipdlg.h"
#include "delegates/modaldialog.h"
#include "widgets/litestyle.h"

#include <QCoreApplication>

namespace knubodlg {

namespace {

constexpr int kStatusRequestType = 3;

KLiteContentDlg *createSaveDialog(const QString &title, const QString &content)
{
    auto *dialog = new KLiteContentDlg(dialogParent());
    dialog->setCustomFrameSize(KLiteStyle::dpiScaledSize(440, 166));
    dialog->setTitleHitTest(true);
    dialog->setTitle(title);
    dialog->setContent(content);
    dialog->setButtonText(KLiteContentDlg::AcceptButton, DocumentBackupHandler::tr("Save"));
    dialog->setButtonText(KLiteContentDlg::RejectButton, DocumentBackupHandler::tr("Cancel"));
    return dialog;
}

bool hasBackupRecord(const GetFileStatusResult2022 &result)
{
    if (result.entries.empty())
        return false;
    const auto &entry = result.entries.front();
    return !entry.backupFileId.empty() && !entry.backupGroupId.empty() && !entry.backupDeviceId.empty();
}

} // namespace

DocumentBackupHandler::DocumentBackupHandler(DocumentTabStatusDelegate *delegate)
    : m_delegate(delegate)
{
}

void DocumentBackupHandler::backup()
{
    if (KNuboDlgHelper::isBackupToCloudDriveEnabled())
        return saveAndBackup(m_delegate->itemData().flag(itemkey::kBackupRecordExist));

    m_delegate->notifyAction(NotifyActionType::Hide);
    if (m_delegate->fileSrc() == FileSrcType::Unsaved)
        m_delegate->uploadNewFile();
    else
        m_delegate->uploadLocalFile();
}

void DocumentBackupHandler::backupAfterLogin()
{
    if (KNuboDlgHelper::isBackupToCloudDriveEnabled())
        queryFileStatus();
    else
        backup();
}

void DocumentBackupHandler::queryFileStatus()
{
    m_statusDocument = m_delegate->snapshot();

    tyx::nubo::FileStatusParamItem2022 item;
    item.filePath = m_statusDocument.localFilePath.toStdString();
    item.bUpdateNewversion = false;
    item.bIgnoreDown = true;
    item.requestKey = "cloudFileState";
    item.requestFrom = "preview";

    tyx::nubo::GetFileStatusArg2022 arg;
    arg.processId = std::to_string(QCoreApplication::applicationPid());
    arg.requestType = kStatusRequestType;
    arg.fileStatusParamItemList = {item};
    arg.callFrom = "officespace_DocumentBackupHandler";
    m_statusCallId = request::send("getFileStatus2022", arg, this, "onGetFileStatus2022");
}

void DocumentBackupHandler::onGetFileStatus2022(bool ok, const QString &callId, const GetFileStatusResult2022 &result)
{
    if (callId == m_statusCallId && m_delegate->isBoundTo(m_statusDocument))
        saveAndBackup(reply::succeeded(ok, result) && hasBackupRecord(result));
}

void DocumentBackupHandler::saveAndBackup(bool recordExists)
{
    const DocumentSnapshot document = m_delegate->snapshot();
    if (document.page && checkNewDocumentSaved(document) && ensureDocumentSaved(document))
        backupLocalFile(document, recordExists);
}

/// A new document is only offered for saving: its backup takes a second click.
bool DocumentBackupHandler::checkNewDocumentSaved(const DocumentSnapshot &document)
{
    if (document.fileSrc != FileSrcType::Unsaved)
        return true;
    m_delegate->notifyAction(NotifyActionType::Hide);
    const int result = runAndDelete(createSaveDialog(
        tr("Please save the document first"), tr("Backing up to TYX cloud drive requires saving the document first")));
    if (result == KLiteContentDlg::AcceptResult && document.page)
        document.page->docSave();
    return false;
}

bool DocumentBackupHandler::ensureDocumentSaved(const DocumentSnapshot &document)
{
    if (!document.page->isDirty())
        return true;
    const QPointer alive(this);
    m_delegate->notifyAction(NotifyActionType::Hide);
    return showSaveTips() && document.page && document.page->docSave() && alive;
}

bool DocumentBackupHandler::showSaveTips()
{
    return runReported(createSaveDialog(tr("Save"), tr("The document has been modified, please save it first")),
                       {"cancel_savetips", "click_save", "close_savetips"});
}

void DocumentBackupHandler::backupLocalFile(const DocumentSnapshot &document, bool recordExists)
{
    if (!recordExists) {
        m_delegate->notifyAction(NotifyActionType::Hide);
        if (!showFirstBackupTip())
            return;
    }
    if (document.page)
        document.page->knubodlgCall("backupLocalFile", {{"filePath", document.localFilePath}});
}

bool DocumentBackupHandler::showFirstBackupTip()
{
    auto *dialog = new KFirstBackupTipDlg(dialogParent());
    connect(dialog, &KFirstBackupTipDlg::dataReport, m_delegate, &TabStatusDelegate::sigDataReport);
    return runReported(dialog, {"cancel_firstbackup", "click_start_backup", "close_firstbackup"});
}

bool DocumentBackupHandler::runReported(KLiteContentDlg *dialog, const Outcomes &outcomes)
{
    const QPointer alive(this);
    report("show_firstbackup_pop");
    const int result = runAndDelete(dialog);
    if (!alive)
        return false;
    report(result == KLiteContentDlg::AcceptResult   ? outcomes.accepted
           : result == KLiteContentDlg::RejectResult ? outcomes.cancelled
                                                     : outcomes.closed);
    return result == KLiteContentDlg::AcceptResult;
}

void DocumentBackupHandler::report(const QString &action)
{
    emit m_delegate->sigDataReport(kBackupDriveEvent, {{"action", action}});
}

} // namespace knubodlg
