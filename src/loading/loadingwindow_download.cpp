// The download of a cloud document: its start, its progress and its end; and cancel and retry of any download.

#include "loading/loadingwindow.h"

#include "core/currentuser.h"
#include "loading/pagefacts.h"
#include "opening/cloudfiledownload.h"
#include "opening/loadinglog.h"
#include "opening/loadingreport.h"
#include "opening/ringsprogressbar.h"

#include "shell/network.h"
#include "shell/tyxsubpage.h"

#include <QDateTime>
#include <QFileInfo>

using Window = KZephWindowLoadingWidgetV2;
using knubodlg::KZephCloudFileDownload;
using knubodlg::TaskProgressInfo;

namespace {

const QLatin1String kDownloadNotPermitted("37");
/// Until then the ring plays its entry, and no speed is worth showing.
constexpr int kRingEntryMs = 181;
constexpr int kDownloadedPercent = 99;

bool isFailure(const TaskProgressInfo &progress)
{
    return !progress.errCode.isEmpty() && progress.errCode != "0";
}

void noteProgress(LoadingInfoV2 &page, const TaskProgressInfo &progress)
{
    page.downloadSpeed = progress.speed;
    page.sameProgressCount = progress.value == page.lastProgressValue ? page.sameProgressCount + 1 : 0;
    page.lastProgressValue = int(progress.value);
    page.errCode = progress.errCode;
    page.errDescript = progress.errDescript;
    page.helpInfo = progress.helpInfo;
    page.openErrMsg = progress.openErrMsg;
    page.state = PageState::Downloading;
    page.ringValue = page.pProcessBar->getProgress();
    if (!progress.fileCachePath.isEmpty())
        page.fileCachePath = progress.fileCachePath;
    if (!progress.oldVersionFile.isEmpty())
        page.cloudFileInfo.oldVersionFile = progress.oldVersionFile;
}

/// A file that a full disk cut short is no document to open. One that is not there fails on its own road.
bool isWhole(const QString &path, std::optional<qint64> announcedSize)
{
    const QFileInfo file(path);
    return !announcedSize || !file.exists() || file.size() == *announcedSize;
}

} // namespace

void KZephWindowLoadingWidgetV2::_startDownload(int docId, bool cooperationFlag)
{
    if (!_page(docId))
        return;
    const LoadingInfoV2 page = *_page(docId);

    if (!page.bCloudFile) {
        if (page.bDownloadFile) {
            _recordDetail(docId, "startDownloadFile");
            downloadFile(docId);
        }
    } else if (page.state == PageState::WaitingForDevice) {
        _startRelayWait(docId);
    } else if (!checkCooperativeStatus(docId, page.fileState, page.coopLocalPath, cooperationFlag)) {
        _recordDetail(docId, "startDownloadCloudFile");
        downloadCloudFile(docId);
    }
}

bool KZephWindowLoadingWidgetV2::startDownloadCloudFile(int docId)
{
    LoadingInfoV2 *page = _page(docId);
    if (!page)
        return false;
    page->bUploading = false;
    page->state = PageState::Loading;
    if (!checkCooperativeStatus(docId, 0, {}, false))
        downloadCloudFile(docId);
    _refreshPage(docId);
    return true;
}

void KZephWindowLoadingWidgetV2::downloadCloudFile(int docId)
{
    LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;
    page->bCoopChecking = false;
    page->bInCooperation = false;
    page->bDownloading = true;
    const bool fileIsKnown = !page->cloudFileInfo.fileId.isEmpty();
    if (page->state != PageState::Loading) // a retry that went through the co-editing checks
        _restartPage(docId, _loadingStatus(*page));
    _setOptionButtonState(docId);
    _ensureCloudFileDownload();

    if (!fileIsKnown) {
        _recordDetail(docId, "downloadCloudFileIdEmpty");
        _updateErrorState(docId, "fileIdNotExist");
        _handleDownError(docId, tr("File not existed"));
        return;
    }
    _setLoadingStage(docId, LoadingStage::Request, "downloadCloudFile");
    _requestCloudFile(docId, false);
}

void KZephWindowLoadingWidgetV2::_ensureCloudFileDownload()
{
    if (m_cloudFileDownload)
        return;
    m_cloudFileDownload = new KZephCloudFileDownload(this);
    connect(m_cloudFileDownload, &KZephCloudFileDownload::signalTaskNotifyProgress, this, &Window::onUpdateProgress,
            Qt::QueuedConnection);
    connect(m_cloudFileDownload, &KZephCloudFileDownload::signalTaskStartFinished, this, &Window::onStartDownFinished);
    connect(m_cloudFileDownload, &KZephCloudFileDownload::signalTaskDownloadPermissionDenied, this,
            &Window::onDownloadPermissionDenied, Qt::QueuedConnection);
    connect(m_cloudFileDownload, &KZephCloudFileDownload::signalRecordDetail, this, &Window::onRecordDownloadDetail);
}

void KZephWindowLoadingWidgetV2::_requestCloudFile(int docId, bool retry)
{
    LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;
    m_cancelledDocs.remove(docId);
    page->errCode.clear();
    page->helpInfo.clear();
    page->bCheckReview = loading::isDownloadCheckReviewEnabled();
    page->bRetryDownload = retry;
    _setLoadingDots(docId, true);

    if (_isSupportNoLand(docId)) {
        _checkFileLocalEdit(docId, page->cloudFileInfo.fileId);
        return;
    }
    if (!retry)
        _recordDetail(docId, "downloadCloudFileroamingDownloaderstartDownload");
    m_cloudFileDownload->startDownload(page->cloudFileInfo, retry, page->bCheckReview, false);
}

bool KZephWindowLoadingWidgetV2::_isSupportNoLand(int docId) const
{
    const LoadingInfoV2 *page = _page(docId);
    const KZephTyxSubPage *subPage = _subPage(docId);
    return loading::isSupportFileNotLand() && KNuboDlgHelper::hasCompanyId() && page
           && loading::hasNoLandSuffix(page->fileName) && subPage
           && subPage->getClouldFileInfo().value("supportNoLand") == "true";
}

void KZephWindowLoadingWidgetV2::onStartDownFinished(const knubodlg::StartDownParams &params)
{
    const std::optional<int> docId = _docIdOfFile(params.fileId, params.historyId);
    if (!docId)
        return;
    _closeStage(*docId, LoadingStage::Request, LoadingStage::Download);
    _recordDetail(*docId, "onStartDownFinished");

    LoadingInfoV2 &page = *_page(*docId);
    page.downloadStartTime = params.startTime;
    page.fileCachePath = params.fileCachePath;
    page.downloadSize = params.fileSize;
    page.cloudFileInfo.oldVersionFile = params.oldVersionFile;
    page.cloudFileInfo.fileVersion = params.fileVersion;
    if (page.permission.isEmpty())
        page.permission = params.permission;
    page.bFileNotLand = params.fileNotLand;
    _setLoadingDots(*docId, false);
}

void KZephWindowLoadingWidgetV2::onUpdateProgress(const TaskProgressInfo &progress)
{
    logVersionConflict("value:%1,fileCachePath:%2, errCode=%3, errDescript=%4", progress.value, progress.fileCachePath,
                       progress.errCode, progress.errDescript);
    const std::optional<int> found = _docIdOfFile(progress.fileId, progress.historyId);
    // A record is queued, so one can still arrive after its download was cancelled.
    if (!found || !_page(*found)->pProcessBar || m_cancelledDocs.contains(*found))
        return;
    const int docId = *found;
    LoadingInfoV2 &page = *_page(docId);
    noteProgress(page, progress);
    if (isFailure(progress))
        return _handleProgressError(docId, progress);

    page.bDownloading = true;
    const bool notLand = page.bFileNotLand;
    bool ringShown = false;
    tryShowRingProgress(int(progress.value), docId, &ringShown);
    _setOptionButtonState(docId);
    if (progress.value >= 0)
        return _showDownloadProgress(docId, progress);

    loading::kPageLog.info("download finish:%1", progress.fileCachePath);
    if (!isWhole(page.fileCachePath, page.downloadSize)) {
        loading::kPageLog.warning("download incomplete:%1 of %2 bytes", QFileInfo(page.fileCachePath).size(),
                                  page.downloadSize.value_or(-1));
        _recordDetail(docId, "onUpdateProgressIncomplete");
        _updateErrorState(docId, "downloadIncomplete");
        return _handleDownError(docId, tr("Download Failed"));
    }
    if (notLand) {
        _finishRing(docId);
        _openFileToShareMemory(m_mapInfo.value(docId).fileCachePath, docId);
    } else {
        handleProgressZoreToPercent(docId, false);
    }
}

void KZephWindowLoadingWidgetV2::_handleProgressError(int docId, const TaskProgressInfo &progress)
{
    _recordDetail(docId,
                  formatText("onUpdateProgress_%1_%2_%3", progress.errCode, progress.errDescript, progress.openErrMsg));
    m_loadingReport->setDiagnosticRetryResult(docId, false, progress.fileId);
    m_loadingReport->setDiagnosticEntranceReportPending(true);
    if (progress.errCode == kDownloadNotPermitted)
        onDownloadPermissionDenied(progress.fileId);
    else
        _handleDownError(docId, progress.errDescript, progress.helpInfo, progress.ipcState);
}

void KZephWindowLoadingWidgetV2::_showDownloadProgress(int docId, const TaskProgressInfo &progress)
{
    LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;
    page->bProgressReceived = true;
    page->cloudFileInfo.taskId = progress.taskId;
    const bool entering = QDateTime::currentMSecsSinceEpoch() - page->downloadStartTime < kRingEntryMs;

    KZephRingsProgressBarV2 *ring = _ringOnShow(docId);
    if (!ring)
        return;
    _tryShowFileSizeExceeded(docId, true);
    if (entering) {
        ring->startEnterAnimation(false);
        return;
    }
    ring->setProgressPercent(getProgressPercent(int(progress.value)));
    page->ringValue = ring->getProgress();
    m_cancelButton.setEnabled(true);
    if (progress.speed > 0)
        _showStatus(docId, tr("Loading ") + loading::speedText(progress.speed));
}

void KZephWindowLoadingWidgetV2::onRecordDownloadDetail(const QString &detail)
{
    _recordDetail(m_curDocID, formatText("onRecordDownloadDetail:%1", detail));
}

void KZephWindowLoadingWidgetV2::_finishRing(int docId)
{
    if (KZephRingsProgressBarV2 *ring = _ringOnShow(docId))
        ring->setProgressPercent(getProgressPercent(kDownloadedPercent));
    m_openingDocId = docId;
}

bool KZephWindowLoadingWidgetV2::_ringNeverMoved(const LoadingInfoV2 &page)
{
    return page.pProcessBar && page.pProcessBar->getProgressPercent() < 1;
}

void KZephWindowLoadingWidgetV2::handleProgressZoreToPercent(int docId, bool usePathFromArgs)
{
    const LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;

    const QString path = usePathFromArgs ? page->downloadArgs.value("filePath").toString() : page->fileCachePath;
    if (_ringNeverMoved(*page)) {
        _recordDetail(docId, "onUpdateProgressOnDelayOpen");
    } else if (QFileInfo::exists(path)) {
        logVersionConflict("onDelayOpen");
        _recordDetail(docId, "onUpdateProgressOnDelayOpenRoamingPath");
    } else {
        const QString text = tr("Open failed. The file does not exist");
        logVersionConflict("%1", text);
        _updateErrorState(docId, "fileInfoNotExists");
        _handleDownError(docId, text);
        return;
    }
    _finishRing(docId);
    onDelayOpen(docId);
}

void KZephWindowLoadingWidgetV2::_cancelDownload(int docId)
{
    _recordDetail(docId, "cancelDownload");
    LoadingInfoV2 *page = _page(docId);
    if (!page || !page->bDownloading)
        return;

    if (page->bCloudFile && m_cloudFileDownload) {
        page->bDownloading = false;
        m_cancelledDocs.insert(docId);
        _setLoadingDots(docId, false);
        m_cloudFileDownload->cancelDownload(page->cloudFileInfo);
    } else if (page->netDownloadId > 0) {
        page->bDownloading = false;
        m_cancelledDocs.insert(docId);
        _setLoadingDots(docId, false);
        m_networkManager->cancel(page->netDownloadId);
    }
}

void KZephWindowLoadingWidgetV2::_showCancelled(int docId)
{
    const LoadingInfoV2 *page = _page(docId);
    if (!page || page->bDownloading || !m_cancelledDocs.contains(docId))
        return;
    if (page->pProcessBar)
        page->pProcessBar->stopAllTimers();
    _showStatus(docId, tr("The download was cancelled"));
    _setOptionButtonState(docId);
}

void KZephWindowLoadingWidgetV2::_restartPage(int docId, const QString &status)
{
    LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;
    page->state = PageState::Loading;
    m_cancelledDocs.remove(docId);
    if (std::exchange(page->helpInfo, {}) == knubodlg::downloadhelp::kFileSizeExceeded)
        _tryShowFileSizeExceeded(docId, true); // takes the approval row away
    if (KZephRingsProgressBarV2 *ring = page->pProcessBar) {
        ring->stopAllTimers();
        ring->resetFakeTarget();
        ring->setProgress(0);
    }
    _showProgressArea(docId);
    _showStatus(docId, status);
    _setOptionButtonState(docId);
}

void KZephWindowLoadingWidgetV2::_retryDownload(int docId)
{
    _updateErrorState(docId, {});
    LoadingInfoV2 *page = _page(docId);
    if (!page || !page->pProcessBar || !(page->bCloudFile ? m_cloudFileDownload != nullptr : page->bDownloadFile))
        return;

    page->bDownloading = true;
    const bool cloudFile = page->bCloudFile;
    _restartPage(docId, _loadingStatus(*page));
    if (cloudFile) {
        _setLoadingStage(docId, LoadingStage::Request, "retryDownload");
        _requestCloudFile(docId, true);
    } else {
        downloadFile(docId);
    }
}

void KZephWindowLoadingWidgetV2::_tryShowFileSizeExceeded(int docId, bool show)
{
    if (docId != m_curDocID)
        return;
    const LoadingInfoV2 *page = _page(docId);
    const bool tooLarge =
        loading::isSupportFileNotLand() && page && page->helpInfo == knubodlg::downloadhelp::kFileSizeExceeded;
    m_cancelButton.setVisible(show && !tooLarge);
    if (QWidget *row = tooLarge ? _createApprovalRow() : m_approvalRow)
        row->setVisible(tooLarge);
}
