// What a page shows in each of its states, and how it ends.

#include "loading/loadingwindow.h"

#include "core/requests.h"
#include "loading/pagefacts.h"
#include "opening/loadingreport.h"
#include "opening/ringsprogressbar.h"

#include "shell/cloudsvrproxy.h"
#include "widgets/drawhelper.h"

#include <QStackedLayout>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

/// A frame of the ring's closing sequence.
constexpr int kClosedRingFrame = 68;

/// Both pages use the same rings and the same waiting picture, at the top of their centre.
void adoptPicture(QWidget *center, QWidget *picture)
{
    constexpr int kAfterStretch = 1;
    if (center && picture && picture->parentWidget() != center)
        static_cast<QVBoxLayout *>(center->layout())->insertWidget(kAfterStretch, picture, 0, Qt::AlignCenter);
}

QString shownPath(const LoadingInfoV2 &page)
{
    return page.filePath.isEmpty() ? page.fileName : page.filePath;
}

} // namespace

void KZephWindowLoadingWidgetV2::onSwitchLoadingPage(int docId, bool bShowCloud, bool bNewCreate)
{
    switchLoadingPage(docId, bShowCloud, bNewCreate);
}

void KZephWindowLoadingWidgetV2::switchLoadingPage(int docId, bool bShowCloud, bool bNewCreate)
{
    m_curDocID = docId;
    const LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;

    m_isCloudShown = loading::isFetched(*page);
    if (m_isCloudShown)
        _showCloudPage(docId, bShowCloud);
    else
        _showLocalPage(docId, bNewCreate);
    _enterClientCoopIfDecided(docId);
}

void KZephWindowLoadingWidgetV2::_refreshPage(int docId)
{
    if (docId == m_curDocID)
        switchLoadingPage(docId, false, false);
    else
        _enterClientCoopIfDecided(docId);
}

void KZephWindowLoadingWidgetV2::_showLocalPage(int docId, bool bNewCreate)
{
    _initLocalUI();
    _setOpenCloudCacheVisible(false);
    adoptPicture(m_localCenterWidget, &m_localAnimLabel);
    if (_isRingStyle())
        adoptPicture(m_localCenterWidget, m_progressStack);

    KZephRingsProgressBarV2 *ring = _ringOnShow(docId);
    if (!ring || !_isRingStyle()) {
        _showWaitingPictures(true, false);
    } else if (!showWaitingAnimation(docId)) {
        _showWaitingPictures(false, false);
        _showRing(ring);
    }

    const LoadingInfoV2 &page = *_page(docId);
    m_bNewCreate = bNewCreate;
    setLocalFileInfo(shownPath(page), page.bNewCreate);
    if (!page.loadingText.isEmpty())
        m_localTextLabel.setText(page.loadingText);
    m_stackedLayout->setCurrentWidget(m_localCenterWidget);
    if (ring && _isInProcessRendering())
        repaint();
}

void KZephWindowLoadingWidgetV2::_showCloudPage(int docId, bool report)
{
    adoptPicture(m_cloudCenterWidget, m_progressStack);
    _showProgressArea(docId);
    setCloudFileName(shownPath(*_page(docId)));
    _setOptionButtonState(docId);

    if (const LoadingInfoV2 *page = _page(docId); page && page->bInCooperation) {
        const QString fileId = page->cloudFileInfo.fileId;
        if (KZephCloudSvrProxy *proxy = cloudProxy(); proxy && !fileId.isEmpty())
            proxy->showDocCooperationStatus(this, fileId, docId);
        return;
    }

    _showCloudState(docId, report);
    _setLabelColor(m_loadingDotsLabel, KDrawHelper::Prop_Text);
    if (const LoadingInfoV2 *page = _page(docId))
        _setLoadingDots(docId, page->bCloudLoadingAnimation);
    m_stackedLayout->setCurrentWidget(m_cloudCenterWidget);
}

QString KZephWindowLoadingWidgetV2::_loadingStatus(const LoadingInfoV2 &page)
{
    if (page.bAutoSilentRepair && page.silentRepairCount == 1)
        return tr("repair finished, try reopen file");
    return page.bClientCoop ? tr("Enter Cooperation") : tr("Loading");
}

void KZephWindowLoadingWidgetV2::_showCloudState(int docId, bool report)
{
    if (!_page(docId))
        return;
    const LoadingInfoV2 page = *_page(docId);
    const QPointer ring(page.pProcessBar);

    switch (page.state) {
    case PageState::Loading:
    case PageState::Downloading:
        _tryShowFileSizeExceeded(docId, page.bCloudLoadingAnimation || page.bProgressReceived);
        _showStatus(docId, _loadingStatus(page));
        if (ring && page.state == PageState::Downloading && !_isRingStyle())
            ring->setProgress(page.ringValue);
        showWaitingAnimation(docId);
        if (_isSilentlyRepairing() && m_silentRepairDocId == docId)
            _showSilentRepair(docId);
        _showCancelled(docId);
        break;
    case PageState::HandedOver:
        _showStatus(docId, tr("Opening file..."));
        _hideProgressArea(docId);
        showWaitingAnimation(docId);
        _tryShowFileSizeExceeded(docId, false); // the buttons are still those of the page that was on show before
        break;
    case PageState::Failed:
        if (page.openErrMsg.isEmpty())
            _updateErrorState(docId, "centerWidgetNullptr");
        _tryShowFileSizeExceeded(docId, true);
        _setCenterErrorState(docId, page.errDescript, true, report, {});
        if (ring)
            ring->startErrorAnimation();
        break;
    case PageState::WaitingForDevice:
        _tryShowFileSizeExceeded(docId, true);
        m_cancelButton.setEnabled(page.bUploading);
        _showStatus(docId, page.bUploading ? tr("file is upload...") : tr("geting file status..."));
        break;
    }
}

void KZephWindowLoadingWidgetV2::_enterClientCoopIfDecided(int docId)
{
    LoadingInfoV2 *page = _page(docId);
    if (!page || !page->bClientCoop || page->bCoopChecking || page->bInCooperation || page->state != PageState::Loading)
        return;

    page->state = PageState::Downloading;
    if (page->pProcessBar && page->pProcessBar->getProgressPercent() <= 0)
        page->pProcessBar->startEnterAnimation(true);
    const LoadingInfoV2 entering = *page;
    emit signalOpenDocInCooperation(docId, entering.clientCoopInfo, entering.clientCoopFlag, entering.bEnforceEdit);
}

void KZephWindowLoadingWidgetV2::onUpdateLoadingProcess(int docId)
{
    KZephRingsProgressBarV2 *ring = _ringOnShow(docId);
    if (ring && ring->getProgressPercent() < 100)
        ring->setProgress(kClosedRingFrame);
}

void KZephWindowLoadingWidgetV2::onStopLoading(int docId)
{
    stopLoading(docId);
}

void KZephWindowLoadingWidgetV2::stopLoading(int docId)
{
    if (!_page(docId))
        return;
    const LoadingInfoV2 page = *_page(docId);
    if (page.state == PageState::HandedOver || (page.state == PageState::Downloading && page.bClientCoop))
        _callGoToDocumentPage(docId, page);

    const bool success = _reportOutcome(docId);
    if (loading::isFetched(page))
        _reportFinished(docId, success);
    _recordDetail(docId, formatText("stopLoading_%1", success));

    _cancelDownload(docId);
    _setLoadingDots(docId, false);
    if (docId == m_curDocID) {
        onStopLoadingTips();
        _showWaitingPictures(false, false);
    }
    _reportClickOutcome(docId, success);
    _forgetPage(docId);
}

void KZephWindowLoadingWidgetV2::_forgetPage(int docId)
{
    if (KZephRingsProgressBarV2 *ring = m_mapInfo.take(docId).pProcessBar) {
        m_progressStack->removeWidget(ring);
        ring->deleteLater();
    }
    m_loadingReport->removeDiagnosticRandom(docId);
    m_loadingReport->removeDiagnosticRetryInfo(docId);
    _abandonSilentRepair(docId);
    m_cancelledDocs.remove(docId);
    m_reportData.remove(docId);
    m_relayWaits.remove(docId);
    m_repairWaitingDocs.remove(docId);
    for (const QString &requestId : m_requestIds.keys(docId))
        m_requestIds.remove(requestId);
}
