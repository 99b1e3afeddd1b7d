// Reading a document from its file and writing it back.

#include "shell/tyxsubpage.h"

#include "os/wholefile.h"
#include "runtime/zullite.h"
#include "shell/application.h"
#include "shell/cloudfilesstatusmgr.h"
#include "shell/cloudsvrproxy.h"
#include "shell/documentview.h"
#include "shell/page.h"
#include "widgets/filedialog.h"
#include "widgets/litecontentdlg.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>

namespace {

/// Answers with the dialog's result: accept saves, the middle button discards.
int askToSave(QWidget *parent, const QString &title)
{
    // Not on the stack, since its parent can be deleted while it is open.
    const QPointer<KLiteContentDlg> dialog = new KLiteContentDlg(parent, KLiteContentDlg::IconType::Question);
    dialog->setTitle(KZephTyxSubPage::tr("Save changes?"));
    dialog->setContent(KZephTyxSubPage::tr("\"%1\" has changes that are not saved.").arg(title));
    dialog->setButtonText(KLiteContentDlg::AcceptButton, KZephTyxSubPage::tr("Save"));
    dialog->setButtonText(KLiteContentDlg::MiddleButton, KZephTyxSubPage::tr("Don't Save"));
    dialog->setButtonText(KLiteContentDlg::RejectButton, KZephTyxSubPage::tr("Cancel"));
    const int answer = dialog->exec();
    delete dialog;
    return answer;
}

void showSaveFailure(QWidget *parent, const QString &reason)
{
    auto *dialog = new KLiteContentDlg(parent, KLiteContentDlg::IconType::Error);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setTitle(KZephTyxSubPage::tr("The document was not saved"));
    dialog->setContent(reason);
    dialog->setOnlyButton(KLiteContentDlg::AcceptButton);
    dialog->open();
}

/// It uploads a copy of a cloud file, and a new file in a sync folder.
void tellSyncProcess(const QString &savedPath)
{
    KCloudSvrProxy *proxy = KZephApplication::instance()->cloudSvrProxy();
    if (proxy && (!itemDataOf(savedPath).isEmpty() || zullite::checkIsSyncFolderFile(savedPath)))
        proxy->request("fileSaved", {{"filePath", savedPath}});
}

} // namespace

bool KZephTyxSubPage::load()
{
    QFile file(m_docPath);
    if (!isNewCreate() && !file.open(QIODevice::ReadOnly)) {
        failLoading(tr("The document could not be opened: %1").arg(file.errorString()));
        return false;
    }
    const QByteArray content = file.isOpen() ? file.readAll() : QByteArray();
    // What does not fit in memory reads as empty, and would be saved so.
    if (file.isOpen() && content.size() != file.size()) {
        failLoading(tr("The document is too large to be opened."));
        return false;
    }
    loadContent(content);
    return true;
}

void KZephTyxSubPage::onLoadFile(int docId)
{
    if (docId != m_documentId || !m_loading)
        return;
    setReadOnly(m_readOnly || m_fileInfoMap.value("permission") == "read");
    load();
}

void KZephTyxSubPage::loadContent(const QByteArray &content)
{
    view()->setContent(content);
    m_windowId = m_documentId;
    m_crashed = false;
    m_downloadInfo.clear();
    if (CloudItemData(m_cloudFileInfo).hasHistory()) // by this mark the add-in knows not to rename the file
        setWindowTitle(tr("%1 [HistoryVersion]").arg(QFileInfo(m_docPath).fileName()));
    setDirty(false);
    setLoading(false);
    emit openFilesFinished();
    emit loadFinished(m_docPath, widgetType());
    emit docInfoUpdated(docInfo());
}

void KZephTyxSubPage::failLoading(const QString &reason)
{
    m_crashed = true;
    view()->showNotice(reason);
    setLoading(false);
    emit openFailed(reason);
}

bool KZephTyxSubPage::docSave()
{
    if (m_docPath.isEmpty() || m_readOnly || itemDataOf(m_docPath).hasHistory())
        return docSaveAs();
    return saveTo(m_docPath);
}

bool KZephTyxSubPage::docSaveAs()
{
    if (getID() == 0)
        return false;
    const QPointer<KZephTyxSubPage> alive(this);
    // The page takes the dialog with it when it is closed meanwhile.
    auto *dialog = new QFileDialog(page(), tr("Save As"), QDir::home().filePath(windowTitle()));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    const QString path = runFileDialog(dialog).value(0);
    return alive && !path.isEmpty() && saveTo(path);
}

bool KZephTyxSubPage::saveTo(const QString &path)
{
    if (getID() == 0) // nothing has been read that could be written
        return false;

    if (QString error; !os::writeWholeFile(path, content(), &error)) {
        showSaveFailure(page(), error);
        emit afterSave(false, path);
        return false;
    }

    if (path != m_docPath) { // a copy is a document of its own, which the cloud does not know
        m_cloudFileInfo.clear();
        setReadOnly(false);
        setDocPath(path);
    }
    setNewCreate(false);
    setDirty(false);
    tellSyncProcess(path);
    emit afterSave(true, path);
    return true;
}

bool KZephTyxSubPage::queryClose()
{
    if (!m_dirty)
        return true;
    bringToFront();

    const QPointer<KZephTyxSubPage> alive(this);
    const int answer = askToSave(page(), windowTitle());
    return !alive || answer == KLiteContentDlg::MiddleResult || (answer == KLiteContentDlg::AcceptResult && docSave());
}
