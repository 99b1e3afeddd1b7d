// A file at a web address: its download, and the question whether it may be opened.

#include "loading/loadingwindow.h"

#include "loading/pagefacts.h"
#include "loading/relaynotice.h"
#include "opening/ringsprogressbar.h"

#include "runtime/dirs.h"
#include "shell/network.h"
#include "shell/tyxsubpage.h"
#include "widgets/litecontentdlg.h"

#include <QFileInfo>
#include <QLibrary>

namespace {

constexpr int kTimeoutMs = 60000;
constexpr char kUserAgent[] = "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) "
                              "Chrome/117.0.0.0 Safari/537.36 Edg/117.0.2045.60";

int docIdOf(const INetworkDownloadReply *reply)
{
    return reply->request()->properties().value("docId").toInt();
}

void reportBrowserFile(const QString &action, const QString &path)
{
    postGeneralEvent("vas_browser_file", {{"action", action}, {"file", QFileInfo(path).suffix()}});
}

} // namespace

bool KZephWindowLoadingWidgetV2::_ensureNetworkManager()
{
    if (m_networkManager)
        return true;
    const std::unique_ptr<QLibrary> module = nxl::loadPluginModule("knetwork", {});
    if (!module)
        return false;

    const auto create = reinterpret_cast<CreateNetworkManager *>(module->resolve("createNetworkManager"));
    m_networkManagerDeleter = reinterpret_cast<DestroyNetworkManager *>(module->resolve("destroyNetworkManager"));
    if (!create || !m_networkManagerDeleter || !create("knubodlg", {}, kUserAgent, {}, &m_networkManager))
        return false;
    m_networkManager->setProgressCallback(std::bind_front(&KZephWindowLoadingWidgetV2::onNetProcess, this));
    m_networkManager->setFinishedCallback(std::bind_front(&KZephWindowLoadingWidgetV2::onNetFinished, this));
    return true;
}

void KZephWindowLoadingWidgetV2::downloadFile(int docId)
{
    LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;
    if (!_ensureNetworkManager())
        return _failPlainDownload(docId, tr("download file failed"));

    const QString path = page->downloadArgs.value("filepath").toString();
    std::unique_ptr<INetworkDownloadRequest> request =
        m_networkManager->createDownloadRequest(page->downloadArgs.value("url").toString(), path, {}, true);
    request->settings().timeoutMs = kTimeoutMs;
    request->setProperties({{"docId", docId}});
    page->netDownloadId = m_networkManager->start(std::move(request));
    page->bDownloading = true;

    if (KZephRingsProgressBarV2 *ring = page->pProcessBar) {
        ring->stopAllTimers();
        ring->setProgress(0);
        ring->resetFakeTarget();
    }
    _setOptionButtonState(docId);
    _tryShowFileSizeExceeded(docId, true);
    _setLoadingStage(docId, LoadingStage::Download, "downloadFile");
    reportBrowserFile("download", path);
}

void KZephWindowLoadingWidgetV2::onNetProcess(INetworkDownloadReply *reply, double, qlonglong received, qlonglong total)
{
    _showPlainProgress(docIdOf(reply), loading::transferPercent(received, total));
}

void KZephWindowLoadingWidgetV2::_showPlainProgress(int docId, int percent)
{
    LoadingInfoV2 *page = _page(docId);
    if (!page || !page->pProcessBar)
        return;
    page->state = PageState::Downloading;
    page->bProgressReceived = true;
    if (KZephRingsProgressBarV2 *ring = _ringOnShow(docId)) {
        bool ringShown = false;
        tryShowRingProgress(percent, docId, &ringShown);
        ring->setProgressPercent(getProgressPercent(percent));
        _tryShowFileSizeExceeded(docId, true);
        m_cancelButton.setEnabled(true);
    }
    page->ringValue = page->pProcessBar->getProgress();
    _setOptionButtonState(docId);
}

void KZephWindowLoadingWidgetV2::onNetFinished(INetworkDownloadReply *reply)
{
    const NetworkError error = reply->error();
    reply->deleteLater();
    const int docId = docIdOf(reply);
    _recordDetail(docId, "onNetFinished");
    if (!_page(docId))
        return loading::logKeyValueInfo("not contain doc id");
    if (error.code == NetworkError::None)
        return _openPlainDownload(docId, reply->localFilePath());

    _recordDetail(docId, formatText("onNetFinishedError_%1_%2", error.code, error.subCode));
    loading::logKeyValueInfo(formatText("download failed  %1  %2", error.code, error.subCode));
    if (error.code == NetworkError::Cancelled)
        return _setOptionButtonState(docId);

    // Before the failure is shown, which starts the ring's error animation.
    if (KZephRingsProgressBarV2 *ring = _page(docId)->pProcessBar)
        ring->stopAllTimers();
    _failPlainDownload(docId, tr("download file failed"));
}

void KZephWindowLoadingWidgetV2::_openPlainDownload(int docId, const QString &path)
{
    LoadingInfoV2 &page = *_page(docId);
    page.bDownloading = false;
    page.downloadArgs["filepath"] = path;
    reportBrowserFile("downloaded", path);

    if (_ringNeverMoved(page) || QFileInfo::exists(path)) {
        _finishRing(docId);
        onDelayOpen(docId);
    } else {
        _failPlainDownload(docId, tr("Open failed. The file does not exist"));
    }
    _tryShowFileSizeExceeded(docId, false);
}

void KZephWindowLoadingWidgetV2::_failPlainDownload(int docId, const QString &text)
{
    _updateErrorState(docId, "browserDownload");
    _handleDownError(docId, text);
}

std::optional<int> KZephWindowLoadingWidgetV2::_docIdOfSenderTask() const
{
    const auto *task = qobject_cast<KDownloadTask *>(sender());
    const auto page = std::ranges::find(m_mapInfo, task, &LoadingInfoV2::hostDownloadTask);
    return task && page != m_mapInfo.end() ? std::optional(page.key()) : std::nullopt;
}

void KZephWindowLoadingWidgetV2::onUpdateDownloadProgress(TASKID, qlonglong total, qlonglong received)
{
    const std::optional<int> docId = _docIdOfSenderTask();
    if (!docId || !_page(*docId)->pProcessBar)
        return;
    _page(*docId)->bDownloading = true;
    _showPlainProgress(*docId, total == 0 ? 0 : int(double(received) / double(total) * 100.0));
}

std::optional<int> KZephWindowLoadingWidgetV2::_releaseSenderTask()
{
    const std::optional<int> docId = _docIdOfSenderTask();
    if (docId)
        _page(*docId)->hostDownloadTask = nullptr;
    if (auto *task = qobject_cast<KDownloadTask *>(sender()))
        task->deleteLater();
    return docId;
}

void KZephWindowLoadingWidgetV2::onDownloadFinish(TASKID, const QString &)
{
    if (const std::optional<int> docId = _releaseSenderTask()) {
        loading::kPageLog.info("download finish:%1", _page(*docId)->fileCachePath);
        _recordDetail(*docId, "onDownloadFinish");
        handleProgressZoreToPercent(*docId, true);
    }
}

void KZephWindowLoadingWidgetV2::onDownloadError(TASKID, const KDownloadErrorInfo &)
{
    if (const std::optional<int> docId = _releaseSenderTask()) {
        _recordDetail(*docId, "onDownloadError");
        _handleDownError(*docId, tr("Download Failed"));
    }
}

void KZephWindowLoadingWidgetV2::confirmOpenDownloadFile(const QString &filePath, int docId)
{
    auto *dialog = new KLiteContentDlg(this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(false);
    dialog->setTitleIcon(KLiteContentDlg::IconType::Question, true);
    dialog->setTitleHitTest(true);
    dialog->setTitle(tr("download finished"));
    dialog->setButtonText(KLiteContentDlg::AcceptButton, tr("open it"));
    dialog->setButtonText(KLiteContentDlg::RejectButton, tr("close"));
    dialog->setContent(tr("%1  file from internet, are you sure to open it?").arg(QFileInfo(filePath).fileName()));
    reportBrowserFile("show", filePath);

    const QPointer subPage(findSubPageByDocId(docId));
    if (subPage)
        connect(subPage, &QObject::destroyed, dialog, &QWidget::close);
    connect(dialog, &QDialog::finished, this, [this, subPage, filePath, docId](int result) {
        const bool accepted = result == KLiteContentDlg::AcceptResult;
        reportBrowserFile(accepted ? "click_open" : "click_close", filePath);
        if (!accepted) {
            if (subPage)
                subPage->close();
            return;
        }
        if (subPage)
            subPage->setDownloadedFilePath(filePath);
        emit signalDownloadFinished(filePath, docId);
        if (subPage)
            subPage->bringToFront({}, true);
    });
    dialog->show();
}
