// What the sync process is asked around a download, and the one place where every failure is decided.

#include "loading/loadingwindow.h"

#include "config/funcswitch.h"
#include "core/addin.h"
#include "core/currentuser.h"
#include "core/requests.h"
#include "loading/pagefacts.h"
#include "opening/cloudfiledownload.h"
#include "opening/ringsprogressbar.h"

using loading::kPageLog;

namespace {

/// The highest risk level at which a file's creator may still open it.
constexpr int kLowRiskLevel = 1;

/// Logs why not. The audit's two lines end in a blank.
bool canAsk(const QString &value, const char *name, const char *ending = "")
{
    if (!cloudProxy())
        kPageLog.info("zephApp is null%1", ending);
    else if (value.isEmpty())
        kPageLog.info("%1 is emtpy%2", name, ending);
    return cloudProxy() && !value.isEmpty();
}

/// Logs a failure.
bool answered(const char *slot, bool ok, const NuboIpcResult &result)
{
    if (reply::succeeded(ok, result))
        return true;
    kPageLog.info("%1 failed, bOk:%2, result.state:%3", slot, ok ? "true" : "false", result.state);
    return false;
}

/// Empty when the check failed.
QJsonObject editPolicy(bool ok, const NuboIpcResult &result)
{
    if (!answered("onGetFileLocalEditCheck", ok, result))
        return {};
    const QString response = reply::text(result, "response");
    if (response.isEmpty())
        kPageLog.info("onGetFileLocalEditCheck failed, response is emtpy ");
    else
        kPageLog.info("onGetFileLocalEditCheck response is :%1", response);
    return reply::json(result, "response");
}

bool mayAskForCreator(const LoadingInfoV2 &page)
{
    const IAddIn *addIn = IAddIn::instance();
    return loading::isHeldForReview(page) && page.bCheckReview && funcSwitchOnce("enableCreatorOpenLowRiskFileV2", true)
           && addIn && addIn->isFeatureSupported("hux_get_file_creator");
}

} // namespace

void KZephWindowLoadingWidgetV2::_keepRequestId(const char *sender, const QString &requestId, int docId)
{
    // An answer to a request from before a cancel must not be taken for this one's.
    for (const QString &earlier : m_requestIds.keys(docId))
        m_requestIds.remove(earlier);
    if (requestId.isEmpty())
        kPageLog.info("%1 requestId is emtpy", sender);
    else
        m_requestIds.insert(requestId, docId);
}

int KZephWindowLoadingWidgetV2::_removeRequestId(const QString &requestId)
{
    return m_requestIds.take(requestId);
}

void KZephWindowLoadingWidgetV2::_checkFileLocalEdit(int docId, const QString &fileId)
{
    if (!canAsk(fileId, "fileId"))
        return;
    const QString id = request::call("getFileLocalEditCheck", {{"fileId", fileId}}, this, "onGetFileLocalEditCheck");
    _keepRequestId("_checkFileLocalEdit", id, docId);
    _recordDetail(docId, formatText("checkFileLocalEdit, fileId=%1, requestId=%2", fileId, id));
}

void KZephWindowLoadingWidgetV2::onGetFileLocalEditCheck(bool ok, const QString &requestId, const NuboIpcResult &result)
{
    const int docId = _removeRequestId(requestId);
    LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;
    if (!page->bDownloading) {
        kPageLog.info("onGetFileLocalEditCheck download is cancelled");
        _recordDetail(docId, "onGetFileLocalEditCheckCancelDownload");
        return;
    }
    _recordDetail(docId,
                  formatText("onGetFileLocalEditCheck, bOk=%1, requestId=%2, result=%3", ok, requestId, result.state));

    const QJsonObject policy = editPolicy(ok, result);
    const bool cacheMode =
        policy["allow"].toBool() && policy["mode"].toString().compare("cache", Qt::CaseInsensitive) == 0;
    if (cacheMode)
        page->bAllowPrint = policy["print"].toBool();
    _recordDetail(docId, "roamingStartDownload");
    m_cloudFileDownload->startDownload(page->cloudFileInfo, page->bRetryDownload, page->bCheckReview, cacheMode);
}

void KZephWindowLoadingWidgetV2::_openFileToShareMemory(const QString &filePath, int docId)
{
    if (!canAsk(filePath, "filePath"))
        return _failCheck(docId, "openFileToShareMemory");
    _recordDetail(docId, "openFileToShareMemory");
    _keepRequestId("_openFileToShareMemory",
                   request::call("openFileToShareMemory", {{"filePath", filePath}}, this, "onOpenFileToShareMemory"),
                   docId);
}

void KZephWindowLoadingWidgetV2::onOpenFileToShareMemory(bool ok, const QString &requestId, const NuboIpcResult &result)
{
    const int docId = _removeRequestId(requestId);
    LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;
    if (!page->bDownloading)
        return kPageLog.info("onOpenFileToShareMemory download is cancelled");
    _recordDetail(docId, "onOpenFileToShareMemory");

    if (answered("onOpenFileToShareMemory", ok, result)) {
        page->shmId = reply::text(result, "shmId");
        if (!page->shmId.isEmpty())
            return onDelayOpen(docId);
        kPageLog.info("onOpenFileToShareMemory failed, shmId is emtpy ");
    }
    _failCheck(docId, "openFileToShareMemory");
}

void KZephWindowLoadingWidgetV2::_failCheck(int docId, const QString &openErrMsg)
{
    const LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;
    _updateErrorState(docId, openErrMsg);
    _handleDownError(docId, page->errDescript.isEmpty() ? tr("Download Failed") : QString(page->errDescript));
}

void KZephWindowLoadingWidgetV2::_handleDownError(int docId, const QString &descript, const QString &stateInfo,
                                                  const QString &ipcErrorRet)
{
    LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;
    _recordDetail(docId, formatText("_handleDownError,descipt=%1, stateInfo=%2, ipcErrorRet=%3", descript, stateInfo,
                                    ipcErrorRet));

    const QString fileId = page->cloudFileInfo.fileId;
    if (mayAskForCreator(*page)) {
        page->bCheckReview = false;
        postGeneralEvent("doc_open_audit", {{"pageview", "audit_show"}});
        getCloudFileCreator(docId, fileId);
        _recordDetail(docId, "docOpenAudit");
        return;
    }

    const bool heldForReview = loading::isHeldForReview(*page);
    _recordStageCost(docId);
    _reportFileLoading(docId, false, page->errCode);
    _reportOpenExamine(docId, page->errCode);
    _showFailure(docId, descript, ipcErrorRet);
    if (heldForReview && funcSwitchOnce("enableAutoOpenAppealPage", true))
        openBrowserPage(docId, fileId);
}

void KZephWindowLoadingWidgetV2::_showFailure(int docId, const QString &descript, const QString &ipcErrorRet)
{
    LoadingInfoV2 &page = *_page(docId);
    page.bDownloading = false;
    page.state = PageState::Failed;
    _setLoadingDots(docId, false);
    _tryShowFileSizeExceeded(docId, true);
    _setOptionButtonState(docId);
    if (docId == m_curDocID)
        _updateErrorUI(docId, descript, true, true, ipcErrorRet);
    else
        startNuboProcess(docId, _checkNuboRunning(), "loadingerrorShow");
    page.errDescript = descript;

    if (_tryAutoSlientRepair(docId)) {
        m_silentRepairDocId = docId;
        page.state = PageState::Downloading;
        _showSilentRepair(docId);
    } else if (KZephRingsProgressBarV2 *ring = _ringOnShow(docId)) {
        _showWaitingPictures(false, false);
        _showRing(ring);
        ring->startErrorAnimation();
    }
    _updateOpenCloudCacheState(docId, true);
}

void KZephWindowLoadingWidgetV2::_reportOpenExamine(int, const QString &errCode)
{
    if (errCode == knubodlg::downloaderror::kLightLinkVerifying)
        postGeneralEvent("doc_open_examine", {{"result", "0"}});
    else if (errCode == knubodlg::downloaderror::kLightLinkForbid)
        postGeneralEvent("doc_open_examine", {{"result", "1"}});
}

void KZephWindowLoadingWidgetV2::getCloudFileCreator(int docId, const QString &fileId)
{
    if (!canAsk(fileId, "fileId", " "))
        return;
    _keepRequestId("getCloudFileCreator",
                   request::call("getCloudFileCreator", {{"fileId", fileId}}, this, "onCheckCloudFileIsCreatorOpen"),
                   docId);
}

void KZephWindowLoadingWidgetV2::onCheckCloudFileIsCreatorOpen(bool ok, const QString &requestId,
                                                               const NuboIpcResult &result)
{
    const int docId = _removeRequestId(requestId);
    const LoadingInfoV2 *page = _page(docId);
    if (!page || !page->bDownloading)
        return;
    _recordDetail(docId, "onCheckCloudFileIsCreatorOpen");

    const QString creator = reply::text(result, "id");
    if (answered("onCheckCloudFileIsCreatorOpen", ok, result) && !creator.isEmpty()
        && creator == KNuboDlgHelper::getNuboUserInfo().userId) {
        checkCloudFileIsLowRisk(docId, page->cloudFileInfo.fileId);
    } else {
        _failCheck(docId, "checkLowRiskFileCreator");
    }
}

void KZephWindowLoadingWidgetV2::checkCloudFileIsLowRisk(int docId, const QString &fileId)
{
    _recordDetail(docId, "checkCloudFileIsLowRisk");
    if (!canAsk(fileId, "fileId", " "))
        return;
    _keepRequestId(
        "checkCloudFileIsLowRisk",
        request::call("getCloudFileHUxenAppealStatus", {{"fileId", fileId}}, this, "onCheckCloudFileIsLowRisk"), docId);
}

void KZephWindowLoadingWidgetV2::onCheckCloudFileIsLowRisk(bool ok, const QString &requestId,
                                                           const NuboIpcResult &result)
{
    const int docId = _removeRequestId(requestId);
    const LoadingInfoV2 *page = _page(docId);
    if (!page || !page->bDownloading)
        return;
    _recordDetail(docId, "onCheckCloudFileIsLowRisk");

    if (!answered("onCheckCloudFileIsLowRisk", ok, result) || !reply::has(result, "level")
        || reply::text(result, "level").toInt() > kLowRiskLevel) {
        return _failCheck(docId, "checkFileLowRisk");
    }
    postGeneralEvent("doc_open_audit", {{"pageview", "audit_low_open"}});
    if (_isSupportNoLand(docId))
        _checkFileLocalEdit(docId, page->cloudFileInfo.fileId);
    else
        m_cloudFileDownload->startDownload(page->cloudFileInfo, page->bRetryDownload, false, false);
}
