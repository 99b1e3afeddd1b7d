// Saving, sharing, starring, uploading, backing up and downloading, and the notices of the page.

#include "delegates/documentdelegate.h"

#include "controls/helper.h"
#include "core/requests.h"
#include "delegates/backuphandler.h"
#include "delegates/confirm.h"
#include "delegates/pathhandler.h"
#include "delegates/renamehandler.h"
#include "delegates/repairhandler.h"
#include "shell/centralarea.h"
#include "shell/tab.h"

#include <QUuid>

namespace knubodlg {

namespace {

/// Makes the document the one that the user sees. The panel may bind another tab meanwhile.
bool bringForward(const QPointer<KZephTyxSubPage> &document)
{
    // All three are checked before anything is activated, so a false answer leaves the windows as
    // they were.
    if (!document || !document->getTab() || !document->page())
        return false;
    document->bringToFront({}, true);
    document->getTab()->activate();
    document->page()->activateWindow();
    return true;
}

} // namespace

// Routes a notice by its type; a type not listed here is ignored.
void DocumentTabStatusDelegate::handleNotice(const StringMap &notice)
{
    const QString type = notice.value("type");
    if (type == "rename" || type == "checkYgoDuplicateNameRet") {
        m_renameHandler->officeSpaceNotify(notice);
    } else if (type == "notifyNuboProcessRepairing") {
        // QVariant reads an empty string, "0" and "false" as false, and other text as true.
        m_repairHandler->setRepairing(QVariant(notice.value("repairing")).toBool(), notice.value("appName"));
    } else if (type == kShowStarFolder) {
        helper::navigateStartPage(nullptr, kShowStarFolder, true);
    } else if (type == "viewBackup") {
        emit sigDataReport("filetagattribute_backupdrive", {{"action", "click_filetagattribute_viewfile"}});
        openBackupInCloud();
    }
}

void DocumentTabStatusDelegate::rename(const QString &newName)
{
    m_renameHandler->rename(newName);
}

void DocumentTabStatusDelegate::save()
{
    if (m_docPage)
        m_docPage->docSave();
}

void DocumentTabStatusDelegate::saveAs()
{
    if (m_docPage)
        m_docPage->docSaveAs();
}

void DocumentTabStatusDelegate::moveToFolder()
{
    DocumentPathHandler::sendMove({itemData().fileId()}, itemData().groupId(), displayName());
}

bool DocumentTabStatusDelegate::shareLink(const QString &source)
{
    if (!m_docPage)
        return false;
    // An empty source is reported as the status panel.
    m_docPage->docShareLink(source.isEmpty() ? "FileStatePanel" : source);
    return true;
}

bool DocumentTabStatusDelegate::shareLocalFile()
{
    // bringForward takes a reference, and activating may bind another tab. A local copy keeps both
    // it and the call below on the document that was meant.
    const QPointer<KZephTyxSubPage> page = m_docPage;
    if (!bringForward(page))
        return false;
    page->docShareLink("TabRClickMenu");
    return true;
}

void DocumentTabStatusDelegate::openLabelTagsDialog()
{
    // Each link of the chain may be null; without an open start page nothing happens.
    const KZephPage *page = m_docPage ? m_docPage->page() : nullptr;
    const KZephCentralArea *area = page ? page->centralArea() : nullptr;
    if (KZephPage *startPage = area ? area->pageByType(KZephPluginWidget::StartPage) : nullptr)
        startPage->execCommand("openLabelTagsDialog");
}

void DocumentTabStatusDelegate::uploadLocalFile()
{
    // Taken before the page comes forward, because the delegate's own values may belong to another
    // document afterwards.
    const DocumentSnapshot document = snapshot();
    if (!bringForward(document.page))
        return;
    // An unsaved document is saved here, and no upload call follows in this method.
    if (document.fileSrc == FileSrcType::Unsaved)
        document.page->docSave();
    else if (cloudProxy())
        document.page->knubodlgCall("uploadLocalFile",
                                    {{"type", "local_upload"}, {"filePath", document.localFilePath}});
}

void DocumentTabStatusDelegate::uploadNewFile()
{
    const QPointer<KZephTyxSubPage> page = m_docPage;
    if (bringForward(page))
        page->knubodlgCall("onUploadNewFileToCloud",
                           {{"filePath", page->getDocPath()}, {"src", "tab_datailpanel_upload"}});
}

void DocumentTabStatusDelegate::retryCloudSync()
{
    if (m_docPage)
        m_docPage->knubodlgCall("retryCloudSync", {{"filePath", documentPath()}});
}

void DocumentTabStatusDelegate::reportPaneShow(const StringMap &fields)
{
    if (!m_docPage)
        return;
    StringMap report = fields;
    // Inserting a map replaces values under equal keys, so these three win over what the caller
    // passed in.
    report.insert({{"file_src", helper::getReportFileSrc(fileSrc())},
                   {"fileid", itemData().fileId()},
                   {"filePath", localFilePath()}});
    m_docPage->knubodlgCall("reportDetailPaneShowEvent", report);
}

bool DocumentTabStatusDelegate::backup()
{
    if (isLogin())
        m_backupHandler->backup();
    else
        hideAndLogin(kLoginSourceBackup);
    // True in both cases: it tells that the request was taken up, not that a backup was made.
    return true;
}

void DocumentTabStatusDelegate::backupAfterLogin()
{
    m_backupHandler->backupAfterLogin();
}

bool DocumentTabStatusDelegate::queryBackupStatus()
{
    if (!m_docPage)
        return false;
    // Only sends the question; the return value says nothing about the backup itself.
    m_docPage->knubodlgCall("getBackupFileStatus", {{"filePath", localFilePath()}});
    return true;
}

// The dialog can outlive this delegate, so the argument must not refer to one of its members. The
// callers here pass a local or a temporary.
bool DocumentTabStatusDelegate::confirmSave(const Subject &document)
{
    const QPointer self(this);
    if (!confirm(KLiteContentDlg::IconType::Question, tr("Save"),
                 tr("The document has been modified, please save it first"), tr("Save"), tr("Cancel"))) {
        return false;
    }
    // Resolved after the dialog, since the page may have been closed while it was open.
    auto *page = qobject_cast<KZephTyxSubPage *>(document.page);
    // The order matters: the page is checked before saving, and the delegate and the page once
    // more after it. True thus lets the caller go on using both.
    return page && page->docSave() && self && document.page;
}

void DocumentTabStatusDelegate::download()
{
    downloadDocument(subject());
}

void DocumentTabStatusDelegate::downloadDocument(const Subject &document)
{
    const auto *page = qobject_cast<KZephTyxSubPage *>(document.page);
    // Unsaved changes have to be saved before the download goes on. When confirmSave fails, the
    // delegate may be gone, so nothing of it is touched after that.
    if (!page || !page->isDirty() || confirmSave(document))
        checkDownloadPermission(document);
}

bool DocumentTabStatusDelegate::setStar(bool star)
{
    if (!isLogin()) {
        hideAndLogin(kLoginSourceStar);
        return false;
    }
    if (!m_docPage)
        return false;
    // A document with a cloud identity already has its ids, so no upload is needed.
    if (!m_localOnly)
        return setStarWithIds(star, itemData().fileId(), itemData().groupId());

    // Only a cloud file can carry a star, so the page uploads the document first.
    const Subject document = subject();
    KZephTyxSubPage *page = m_docPage;
    // A newly created document skips the question. For the others, the raw page pointer stays
    // usable because confirmSave answers true only while the page exists.
    if (page->isDirty() && !page->isNewCreate() && !confirmSave(document))
        return false;

    const QString taskId = QUuid::createUuid().toString();
    // Stored before the page is called, so that even an immediate reply finds its document.
    m_starUploads.insert(taskId, document);
    page->addStarUploadListener(this);
    page->knubodlgCall("localFileSetStarTag",
                       {{"filePath", document.localFilePath}, {"taskID", taskId}, {"source", "filetagattribute"}});
    // The upload has merely been requested; the star is sent once slot_starTagUploadFinished
    // receives a result.
    return true;
}

void DocumentTabStatusDelegate::slot_starTagUploadFinished(const QString &base64Json)
{
    const QJsonObject upload = JsonHelper::convertByteArrayToQJson(QByteArray::fromBase64(base64Json.toUtf8()));
    // Taking the entry out also clears it for a failed upload, so none is left waiting.
    Subject document = m_starUploads.take(upload["taskID"].toString());
    // Going through QVariant reads 5 and "5" alike; either one ends here without a star.
    if (upload["result"].toVariant().toInt() != 0)
        return;
    // The stored document was local when the upload began, so its cloud ids come from the reply.
    document.fileId = reply::toText(upload["fileId"]);
    sendStar(document, true, reply::toText(upload["groupId"]));
}

} // namespace knubodlg
