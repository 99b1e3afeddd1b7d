// The last step: the request on which the host opens the document, or its cached version.

#include "loading/loadingwindow.h"

#include "core/sacooperation.h"
#include "loading/pagefacts.h"
#include "loading/relaynotice.h"
#include "opening/defaulttipswidget.h"
#include "opening/loadinglog.h"
#include "opening/loadingreport.h"
#include "services/dralvexutil.h"

#include "shell/tyxpage.h"
#include "shell/tyxsubpage.h"
#include "widgets/litebutton.h"

#include <QFile>
#include <QTimer>

using loading::kPageLog;

void KZephWindowLoadingWidgetV2::onDelayOpen(int docId)
{
    logVersionConflict("");
    if (!_page(docId))
        return;
    _closeStage(docId, LoadingStage::Download, LoadingStage::Process);
    _recordDetail(docId, "onDelayOpen");

    const LoadingInfoV2 page = *_page(docId);
    m_loadingReport->setDiagnosticRetryResult(docId, true, page.cloudFileInfo.fileId);
    logVersionConflict("%1", page.cloudFileInfo.fileName);
    if (!_announceEnforcedEdit(page))
        return;
    _tryShowFileSizeExceeded(docId, page.bProgressReceived);

    _handOver(docId, !page.bProgressReceived, [&](bool marked) {
        if (page.bCloudFile) {
            _recordDetail(docId, marked ? "onDelayOpenCloudFile" : "onDelayOpenCloudFile2");
            emit signalDownFinishedV2(loading::openMap(page, docId));
        } else if (page.bDownloadFile) {
            _recordDetail(docId, marked ? "onDelayOpenConfirmDownloadFile" : "onDelayOpenConfirmDownloadFile2");
            confirmOpenDownloadFile(page.downloadArgs["filepath"].toString(), docId);
        }
    });
}

void KZephWindowLoadingWidgetV2::onOpenCloudCacheVersion()
{
    const int docId = m_curDocID;
    if (!_page(docId))
        return;
    const LoadingInfoV2 page = *_page(docId);
    if (page.bDownloading) // a retry is under way, and would open the document a second time
        _cancelDownload(docId);
    if (!_announceEnforcedEdit(page))
        return;

    m_openingDocId = docId;
    _handOver(docId, true, [&](bool marked) {
        _recordDetail(docId, marked ? "onOpenCloudCacheVersion" : "onOpenCloudCacheVersion2");
        emit signalDownFinishedV2(loading::cachedVersionMap(page, docId));
    });
    reportOpenCacheButton("click");
}

bool KZephWindowLoadingWidgetV2::_announceEnforcedEdit(const LoadingInfoV2 &page)
{
    const QPointer alive(this);
    const KZephCloudFileInfo &file = page.cloudFileInfo;
    if (page.bEnforceEdit)
        emit signalEnforceEditFlag(file.fileId, file.fileName, file.historyId);
    return alive;
}

void KZephWindowLoadingWidgetV2::_handOver(int docId, bool hideProgress, const std::function<void(bool marked)> &open)
{
    // A host that opens the document on this thread paints nothing until it is done, so the page changes first.
    if (_isInProcessRendering()) {
        _markHandedOver(docId, hideProgress);
        open(true);
        return;
    }
    const QPointer alive(this);
    open(false);
    if (alive)
        _markHandedOver(docId, hideProgress);
}

void KZephWindowLoadingWidgetV2::_markHandedOver(int docId, bool hideProgress)
{
    LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;
    page->state = PageState::HandedOver;
    page->bDownloading = false;
    if (docId == m_curDocID) // a click would fetch and open the document a second time
        m_cancelButton.setEnabled(false);
    if (hideProgress)
        _hideProgressArea(docId);
    _showStatus(docId, tr("Opening file..."));
}

void KZephWindowLoadingWidgetV2::_setCenterErrorState(int docId, const QString &text, bool isError, bool report,
                                                      const QString &ipcError)
{
    _updateErrorUI(docId, text, isError, report, ipcError);
    _updateOpenCloudCacheState(docId, isError);
}

void KZephWindowLoadingWidgetV2::_showStatus(int docId, const QString &text)
{
    _setCenterErrorState(docId, text, false, false, {});
}

bool KZephWindowLoadingWidgetV2::_isSilentlyRepairing() const
{
    return m_autoRepairTimer && m_autoRepairTimer->isActive();
}

void KZephWindowLoadingWidgetV2::_updateOpenCloudCacheState(int docId, bool isError)
{
    const LoadingInfoV2 *page = _page(docId);
    if (!page || docId != m_curDocID)
        return;
    const bool cloudIsOutOfReach = (isError && page->errCode == knubodlg::downloaderror::kNetwork)
                                   || page->errCode == knubodlg::downloaderror::kAccountUpgrading;
    const bool repairing = _isSilentlyRepairing() && m_silentRepairDocId == docId;
    _setOpenCloudCacheVisible(cloudIsOutOfReach && QFile::exists(page->cloudFileInfo.localCachePath) && !repairing);
}

void KZephWindowLoadingWidgetV2::_setOpenCloudCacheVisible(bool visible)
{
    // A button that was never made is hidden.
    if (KLiteButton *button = visible ? _openCloudCacheButton() : m_openCloudCacheButton;
        button && button->isHidden() == visible) {
        logCloudModule("open cloud cache button visible change, visible:%1 , isSlientRepairing:%2", visible,
                       _isSilentlyRepairing());
        if (visible)
            reportOpenCacheButton("show");
        button->setVisible(visible);
    }
    if (visible && m_tipsStack) {
        m_tipsDefaultWidget->hide();
        m_tipsPluginWidget->hide();
    }
}

void KZephWindowLoadingWidgetV2::reportOpenCacheButton(const QString &action)
{
    EventFields fields{{"action", action}, {"version", "1.0"}};
    if (SACooperation::isCurrentUserLogin())
        fields["identity"] = SACooperation::isCurrentUserCompany() ? "company" : "person";
    postGeneralEvent("doc_open_localcachebutton", fields);
}

void KZephWindowLoadingWidgetV2::_callGoToDocumentPage(int docId, const LoadingInfoV2 &record)
{
    const QString function = functionName();
    if (!_hostPage() || _hostPage()->containedWindow() == 0)
        return kPageLog.info("%1 page is nullptr", function);
    KZephTyxSubPage *subPage = _subPage(docId);
    if (!subPage || subPage->getID() == 0)
        return kPageLog.info("%1 tyxSubPage is nullptr", function);

    const QVariantMap &relay = record.relayInfo;
    const QString source = relay["source"].toString();
    if (!relay["uuid"].toString().isEmpty() || source.compare("workarea_open", Qt::CaseInsensitive) == 0)
        postGeneralEvent("heels_label_opensuccess", {{"type", relay["ftype"].toString()}, {"source", source}});

    if (!relay.contains("currentPageIndex") && !relay.contains("endSelectGcp"))
        return;
    KNuboDlgDralvexUtil *switches = KNuboDlgDralvexUtil::instance();
    if (!switches || !switches->isDocumentPagePosRelayEnabled())
        return;

    StringMap position;
    for (const char *key : {"currentPageIndex", "endSelectGcp", "row", "column"})
        position[key] = relay[key].toString();
    kPageLog.info("%1 m_curDocID: %2, currentPageIndex: %3, endEditGcp: %4", function, docId,
                  position["currentPageIndex"], position["endSelectGcp"]);
    if (position.values().count("-1") == position.size())
        return kPageLog.info("%1 invalidValue", function);

    kPageLog.info("%1 currentPageIndex: %2, endSelectGcp: %3, row: %4, column: %5, filePath: %6", function,
                  position["currentPageIndex"], position["endSelectGcp"], position["row"], position["column"],
                  subPage->getDocPath());
    position["windowId"] = QString::number(subPage->getID());
    subPage->docMethodCall("gotoDocumentPagePos", position, true);
}

void KZephWindowLoadingWidgetV2::_onLabelFileIdReceived(int docId, const QString &fileId)
{
    LoadingInfoV2 *page = _page(docId);
    if (!page || page->relayInfo.value("ftype").toInt() != loading::OnlyOnOtherDevice)
        return;
    page->relayInfo["fileid"] = fileId;
    page->relayInfo["ftype"] = int(loading::InCloud);
    page->cloudFileInfo.fileId = fileId;

    if (KZephTyxSubPage *subPage = findSubPageByDocId(docId)) {
        StringMap cloud = subPage->getClouldFileInfo();
        cloud["fileId"] = fileId;
        cloud["ftype"] = QString::number(loading::InCloud);
        subPage->setCloudFileInfo(cloud);
    }
}
