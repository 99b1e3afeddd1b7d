// The status line and the option button: what they show for a page, and what a click does.

#include "loading/loadingwindow.h"

#include "core/currentuser.h"
#include "loading/pagefacts.h"
#include "opening/loadingreport.h"
#include "opening/ringsprogressbar.h"
#include "services/dralvexutil.h"

#include "widgets/drawhelper.h"
#include "widgets/litebutton.h"

#include <QStackedWidget>

using namespace knubodlg::downloaderror;
using loading::OptionRole;

namespace {

constexpr char kErrorText[] = "errorText";
constexpr char kButtonReportVersion[] = "2.1";

QString optionText(OptionRole role)
{
    switch (role) {
    case OptionRole::Cancel:
        return KZephWindowLoadingWidgetV2::tr("Cancel");
    case OptionRole::Repairing:
        return KZephWindowLoadingWidgetV2::tr("Repairing");
    case OptionRole::Confirm:
        return KZephWindowLoadingWidgetV2::tr("ok");
    case OptionRole::Appeal:
        return KZephWindowLoadingWidgetV2::tr("appeal");
    case OptionRole::Retry:
        break;
    }
    return KZephWindowLoadingWidgetV2::tr("Retry");
}

} // namespace

QString KZephWindowLoadingWidgetV2::_serviceFailureText()
{
    return tr("The load of the cloud service module is abnormal. Please try again");
}

QString KZephWindowLoadingWidgetV2::_openKindName() const
{
    return m_openKind == OpenKind::Web ? "webOpen" : "ComponentOpen";
}

void KZephWindowLoadingWidgetV2::_updateErrorUI(int docId, const QString &text, bool isError, bool report,
                                                const QString &ipcError)
{
    const LoadingInfoV2 *page = _page(docId);
    if (!page || docId != m_curDocID)
        return;
    m_diagnosticAllowed = isError && page->errCode == kNetwork;

    QString shown = text;
    if (isError) {
        m_cancelButton.setEnabled(loading::optionRole(*page) != OptionRole::Repairing);
        const bool running = _checkNuboRunning();
        if (loading::isProcessRepairEnabled() && !running && KNuboDlgHelper::isAccountLoggedIn()
            && page->downloadArgs.isEmpty()) {
            shown = _serviceFailureText();
            m_diagnosticAllowed = false;
        }
        if (report)
            _reportErrorShown(docId, shown, ipcError, running);
        startNuboProcess(docId, running, "loadingerrorShow");
        _announceFailureLater(docId);
    }

    m_cloudTextLabel.setText(tr(shown.toUtf8()));
    _setLabelColor(&m_cloudTextLabel, isError ? kErrorText : KDrawHelper::Prop_Text);
    _setLabelColor(&m_cloudFileNameLabel, isError ? KDrawHelper::Prop_Text : kErrorText);
    _setDiagnosticButtonVisible(m_diagnosticAllowed);
    if (KNuboDlgDralvexUtil::isSupportCloudLoadErrPageContentBtn())
        _setOpenOnlineVisible(isError);
}

void KZephWindowLoadingWidgetV2::_announceFailureLater(int docId)
{
    // A silent repair or a restart of the sync process that the error starts is decided within the same turn.
    QMetaObject::invokeMethod(
        this, [this, docId] { _announceFailure(docId); }, Qt::QueuedConnection);
}

void KZephWindowLoadingWidgetV2::_announceFailure(int docId)
{
    // The page has settled once its ring has drawn the end of its error; the ring tells when it has.
    const LoadingInfoV2 *page = _page(docId);
    if (_waitsForUser(docId) && !(page->pProcessBar && page->pProcessBar->isErrorAnimationRunning()))
        emit signalLoadingFailed(docId);
}

bool KZephWindowLoadingWidgetV2::_waitsForUser(int docId) const
{
    const LoadingInfoV2 *page = _page(docId);
    // A silent repair keeps its page downloading until it has ended.
    return page && page->state == PageState::Failed && loading::optionRole(*page) != OptionRole::Repairing
           && !m_repairWaitingDocs.contains(docId);
}

void KZephWindowLoadingWidgetV2::_reportErrorShown(int docId, const QString &shown, const QString &ipcError,
                                                   bool running)
{
    const LoadingInfoV2 &page = *_page(docId);
    const QString code = ipcError.isEmpty() ? page.errCode : ipcError;
    EventFields fields = getLoadingButtonReportParams(docId);
    fields.insert({{"errorcode", running ? code : "cloudServiceModuleIsNotExist"},
                   {"errormsg", running ? page.errDescript : _serviceFailureText()},
                   {"raw_errorcode", page.errCode},
                   {"raw_errormsg", page.errDescript},
                   {"cloud_down_status", shown},
                   {"ipcerror", ipcError},
                   {"version", kButtonReportVersion},
                   {"from", _openKindName()},
                   {"cloudfile_open_errmsg", page.openErrMsg.toLower()},
                   {"recved_connect_ipc", QString::number(m_nuboReconnectCount)}});
    fields.insert(_syncProcessFields("nuborun", "connect_nubo"));
    postGeneralEvent("cloud_clientfunctions_opencloudfile_loadingerror_show", fields);
}

void KZephWindowLoadingWidgetV2::_updateErrorState(int docId, const QString &openErrMsg)
{
    if (LoadingInfoV2 *page = _page(docId))
        page->openErrMsg = openErrMsg;
}

void KZephWindowLoadingWidgetV2::_setOptionButtonState(int docId)
{
    const LoadingInfoV2 *page = _page(docId);
    if (!page || docId != m_curDocID)
        return;
    const OptionRole role = loading::optionRole(*page);
    _setButtonStyle(&m_cancelButton, role == OptionRole::Cancel);
    m_cancelButton.setText(optionText(role));
    if (role == OptionRole::Repairing)
        m_cancelButton.setEnabled(false);
    emit retryStatusChanged(role == OptionRole::Retry);
}

void KZephWindowLoadingWidgetV2::onRetryStatusChanged(bool retry)
{
    if (!KNuboDlgDralvexUtil::isCloudDiagnosticToolEnabled())
        return;
    m_retryActive = retry;
    _setDiagnosticButtonVisible(retry);
}

EventFields KZephWindowLoadingWidgetV2::getLoadingButtonReportParams(int docId) const
{
    const LoadingInfoV2 *page = _page(docId);
    const bool behind = page && docId != m_curDocID;
    EventFields fields{{"lbbutton_docid", QString::number(docId)},
                       {"lbbutton_text", behind ? optionText(loading::optionRole(*page)) : m_cancelButton.text()},
                       {"lbbutton_status_text", _statusOf(docId)},
                       {"lbbutton_web_open", _openKindName()},
                       {"lbbutton_recved_connect_ipc", QString::number(m_nuboReconnectCount)},
                       {"lbbutton_version", kButtonReportVersion}};
    fields.insert(_syncProcessFields("lbbutton_nuborun", "lbbutton_connect_nubo"));
    if (page) {
        fields.insert({{"lbbutton_errorcode", page->errCode},
                       {"lbbutton_errormsg", page->errDescript},
                       {"lbbutton_fileid", page->cloudFileInfo.fileId},
                       {"lbbutton_type", loading::loadingTypeName(*page)},
                       {"lbbutton_stage", loading::stageName(page->loadingStage)},
                       {"lbbutton_stagedetail", page->detailTrail}});
    }
    return fields;
}

QString KZephWindowLoadingWidgetV2::_statusOf(int docId) const
{
    const LoadingInfoV2 *page = _page(docId);
    return page && docId != m_curDocID ? page->errDescript : m_cloudTextLabel.text();
}

void KZephWindowLoadingWidgetV2::onOptionButtonClicked()
{
    _recordDetail(m_curDocID, "onOptionButtonClicked");
    if (m_loadingReport && !m_loadingReport->hasLoadingErrorClickReport(false, m_curDocID)) {
        EventFields fields = getLoadingButtonReportParams(m_curDocID);
        fields["action"] = "clicked";
        m_loadingReport->addLoadingErrorClickReport(m_curDocID);
        postGeneralEvent("cloud_clientfunctions_opencloudfile_loadingerror_lbbuttonclicked", fields);
    }
    _updateRepairTrigger(m_curDocID, RepairTrigger::RetryClick);
    onOptionButton();
}

void KZephWindowLoadingWidgetV2::onOptionButton()
{
    _takeOption(m_curDocID);
}

void KZephWindowLoadingWidgetV2::_hideErrorButtons()
{
    m_diagnosticAllowed = false;
    _setDiagnosticButtonVisible(false);
    if (m_openOnlineButton)
        m_openOnlineButton->hide();
}

void KZephWindowLoadingWidgetV2::_takeOption(int docId)
{
    if (docId == m_curDocID)
        _hideErrorButtons();
    if (!_page(docId))
        return;
    const LoadingInfoV2 page = *_page(docId);

    if (page.bUploading) {
        _recordDetail(docId, "onOptionButtonUploading");
        _closeSubPage(docId);
        return;
    }
    if (page.bDownloading) {
        _recordDetail(docId, "onOptionButtonDownloading");
        _cancelDownload(docId);
        _showCancelled(docId);
        return;
    }

    const bool running = _checkNuboRunning();
    startNuboProcess(docId, running, "onOptionButton");
    if (page.bCloudFile && running && _isNuboSignedIn()) {
        _takeCloudOption(docId, page);
    } else if (page.bDownloadFile) {
        _recordDetail(docId, "onOptionButtonDownloadFile");
        _retryDownload(docId);
    } else if (page.bCloudFile && running && loading::mayHaveChanged(page)) {
        // Its reason was the sync process's own, which a repair outside may have ended: it is asked again.
        _recordDetail(docId, "onOptionButtonAskAgain");
        _retryDownload(docId);
        _setOptionButtonState(docId);
    } else {
        _recordDetail(docId, "onOptionButtonElse");
        _replayErrorRing(page);
    }
}

void KZephWindowLoadingWidgetV2::_replayErrorRing(const LoadingInfoV2 &page)
{
    if (page.pProcessBar) {
        page.pProcessBar->setProgress(0);
        page.pProcessBar->startErrorAnimation();
    }
}

void KZephWindowLoadingWidgetV2::_takeCloudOption(int docId, const LoadingInfoV2 &page)
{
    if (page.bNeedRecheckOnlineMode) {
        _restartPage(docId, _loadingStatus(page));
        _page(docId)->state = PageState::Downloading;
        _refreshPage(docId);
        _recordDetail(docId, "onOptionButtonNeedRecheckOnlineModeTag");
        if (!_cooperationStatusOpenCloudFile(docId) && !_recheckCooperativeStatus(docId))
            downloadCloudFile(docId);
    } else if (page.errCode == kLightLinkVerifying) {
        postGeneralEvent("doc_open_examinebtnclick", {{"result", "0"}, {"btn", "confirm"}});
        _closeSubPage(docId);
    } else if (page.errCode == kLightLinkForbid) {
        postGeneralEvent("doc_open_examinebtnclick", {{"result", "1"}, {"btn", "appeal"}});
        openBrowserPage(docId, page.cloudFileInfo.fileId);
    } else {
        _recordDetail(docId, "onOptionButtonLoginCloudFile");
        postGeneralEvent("cloud_clientfunctions_opencloudfile_loadingerror_click", {{"button", "retry"}});
        if (_cooperationStatusOpenCloudFile(docId))
            _restartPage(docId, _loadingStatus(page));
        else
            _retryDownload(docId);
    }
}

void KZephWindowLoadingWidgetV2::onLoginStatusChanged()
{
    _recordDetail(m_curDocID, "onLoginStatusChanged");
    if (!_isNuboSignedIn())
        return _onSignedOut();
    if (!loading::isProcessRepairEnabled())
        return;

    const LoadingInfoV2 *page = _page(m_curDocID);
    if (page && page->bCloudFile && page->state == PageState::Failed && !m_repairWaitingDocs.contains(m_curDocID))
        _showStatus(m_curDocID, page->errDescript);
    onRepairDocs("UserLogin");
}

void KZephWindowLoadingWidgetV2::_onSignedOut()
{
    _onNuboRepairFinished(false);
    if (!m_cloudFileDownload)
        return;
    for (const int docId : m_mapInfo.keys()) {
        const LoadingInfoV2 *page = _page(docId);
        if (page && loading::isFetched(*page) && page->state != PageState::HandedOver)
            _failOffline(docId, "logout", tr("The account is offline. Please login again"));
    }
}

void KZephWindowLoadingWidgetV2::_failOffline(int docId, const QString &openErrMsg, const QString &text)
{
    _cancelDownload(docId); // first: a failed page no longer counts as downloading
    _abandonSilentRepair(docId);
    LoadingInfoV2 &page = *_page(docId);
    page.errCode = kSignedOut;
    // Whatever the page waited for is over: its button is "Retry" now, and no notice stays in front of it.
    const bool mayShowNotice = page.bCoopChecking || page.bInCooperation;
    page.bUploading = page.bCoopChecking = page.bInCooperation = page.bClientCoop = false;
    if (mayShowNotice)
        _refreshPage(docId);
    _updateErrorState(docId, openErrMsg);
    _handleDownError(docId, text);
}

void KZephWindowLoadingWidgetV2::onMemberInfoChanged()
{
    kacctoutsdk::KAccountSdkProxy *sdk = KNuboDlgHelper::accountSdk();
    if (sdk && !m_upgradeConfirmId.isEmpty())
        sdk->confirmUpdateVipSuccess(std::exchange(m_upgradeConfirmId, {}));
}

void KZephWindowLoadingWidgetV2::onUpdateLoadingStyle(int style)
{
    _updateLoadingStyle(LoadingStyle(style));
}

void KZephWindowLoadingWidgetV2::_updateLoadingStyle(LoadingStyle style)
{
    if (!m_secondUi || std::exchange(m_loadingStyle, style) == style)
        return;

    if (style == LoadingStyle::Loading) {
        m_styleStack->setCurrentWidget(&m_cloudAnimLabel);
        m_styleRing->stopAllTimers();
    } else {
        m_styleStack->setCurrentWidget(m_styleRing);
        m_styleRing->setProgress(loading::kFullRingFrame);
        m_styleRing->startErrorAnimation();
    }
    if (style == LoadingStyle::NetworkError && m_viewLocalButton)
        m_viewLocalButton->show();

    const QMap<LoadingStyle, QString> texts{
        {LoadingStyle::Loading, tr("loading")},
        {LoadingStyle::ComponentFailure, tr("dll loading is abnormal, it is recommended to reinstall tyx")},
        {LoadingStyle::NetworkError, tr("network error")},
        {LoadingStyle::PageError, tr("page error")}};
    if (texts.contains(style)) {
        m_styleTextLabel->setText(texts[style]);
        _updateOptionButton(style == LoadingStyle::Loading ? OptionState::Cancel : OptionState::Retry);
    }
}

void KZephWindowLoadingWidgetV2::onOptionChanged()
{
    if (m_optionState == OptionState::Cancel) {
        _updateOptionButton(OptionState::Retry);
        emit signalCancelLoading();
    } else if (m_optionState == OptionState::Retry) {
        // Before the signal: the owner may answer it at once, with the next failure or by deleting the window.
        _updateOptionButton(OptionState::Cancel);
        _updateLoadingStyle(LoadingStyle::Loading);
        emit signalRetryLoading();
    }
}
