// Reading a document from its file and writing it back.

#include "shell/tyxsubpage.h"

#include "messages/ipc.h"
#include "os/filemapping.h"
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
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QUuid>

#include <cstring>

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

QString mayNotLandText()
{
    return KZephTyxSubPage::tr("This document may be kept in the cloud only, so it cannot be saved as a file on this "
                               "device. Save it, and it goes straight to the cloud.");
}

/// A block of shared memory that holds `content`; null when it could not be made. An empty content needs none.
std::unique_ptr<os::FileMapping> handOver(const QString &name, const QByteArray &content)
{
    auto block = content.isEmpty() ? nullptr : os::FileMapping::create(name, content.size(), os::Access::ReadWrite);
    const auto view = block ? block->map(os::Access::ReadWrite) : nullptr;
    if (!view)
        return nullptr;
    std::memcpy(view->data(), content.constData(), size_t(content.size()));
    return block;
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
    if (m_heldInMemory)
        return saveToCloud();
    if (m_docPath.isEmpty() || m_readOnly || itemDataOf(m_docPath).hasHistory())
        return docSaveAs();
    return saveTo(m_docPath);
}

bool KZephTyxSubPage::docSaveAs()
{
    if (getID() == 0)
        return false;
    if (m_heldInMemory) {
        showSaveFailure(page(), mayNotLandText());
        return false;
    }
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
    if (m_heldInMemory) {
        if (path == m_docPath)
            return saveToCloud();
        showSaveFailure(page(), mayNotLandText());
        return false;
    }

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

/// Waits for the answer, as a save to a disk would: the document must not close before the cloud has it. Whatever
/// becomes of the sync process, an answer comes. A save made while another is on its way waits for that one to land
/// and then sends what the document holds by then, so the cloud ends with the last text.
bool KZephTyxSubPage::saveToCloud()
{
    if (getID() == 0)
        return false;
    if (m_readOnly) {
        showSaveFailure(page(), tr("You may only read this document, and it may not be kept on this device: its "
                                   "changes cannot be saved."));
        return false;
    }
    if (!waitForEarlierCloudSave())
        return false;
    KZephCloudSvrProxy *proxy = KZephApplication::instance()->cloudSvrProxy();
    if (!proxy || !proxy->nuboEventObject()->isConnected() || !proxy->isLoggedIn()) {
        showSaveFailure(page(), tr("This document may be kept in the cloud only, and the cloud cannot be reached now. "
                                   "Keep it open, and save it again once you are signed in and the cloud is back."));
        emit afterSave(false, m_docPath);
        return false;
    }

    const QByteArray sent = content();
    const QString name = "save-" + QUuid::createUuid().toString(QUuid::Id128);
    const std::unique_ptr<os::FileMapping> block = handOver(name, sent);
    if (!block && !sent.isEmpty()) {
        showSaveFailure(page(),
                        tr("The document could not be handed to the cloud: %1").arg(qt_error_string(os::lastError())));
        emit afterSave(false, m_docPath);
        return false;
    }

    bool stored = false;
    QString reason;
    QString version;
    QEventLoop answered;
    const QPointer<KZephTyxSubPage> alive(this);
    proxy->request("uploadFromShareMemory",
                   {{"filePath", m_docPath}, {"shmId", name}, {"size", QString::number(sent.size())}}, &answered,
                   [&](bool ok, const NuboIpcResult &result) {
                       stored = messages::succeeded(ok, result);
                       reason = messages::valueOf(result.resultMap, "errorMessage");
                       version = messages::valueOf(result.resultMap, "fileVersion");
                       answered.quit();
                       // A save that waits runs above this loop, which returns only after it.
                       if (alive) {
                           alive->m_savingToCloud = false;
                           emit alive->cloudSaveLanded();
                       }
                   });
    const quint64 save = ++m_cloudSaves;
    m_savingToCloud = true;
    answered.exec();
    if (!alive || save != m_cloudSaves) // a later save has told what became of the document
        return stored;

    if (!stored) {
        showSaveFailure(page(), reason.isEmpty() ? tr("The cloud did not take the document. It may not be kept on "
                                                      "this device: keep it open, and save it again later.")
                                                 : reason);
        emit afterSave(false, m_docPath);
        return false;
    }
    m_cloudFileInfo["fileVersion"] = version;
    setNewCreate(false);
    setDirty(content() != sent); // it may have been edited meanwhile
    emit afterSave(true, m_docPath);
    return true;
}

bool KZephTyxSubPage::waitForEarlierCloudSave()
{
    const QPointer<KZephTyxSubPage> alive(this);
    while (alive && m_savingToCloud) {
        QEventLoop landed;
        connect(this, &KZephTyxSubPage::cloudSaveLanded, &landed, &QEventLoop::quit);
        connect(this, &QObject::destroyed, &landed, &QEventLoop::quit);
        landed.exec();
    }
    return alive;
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
