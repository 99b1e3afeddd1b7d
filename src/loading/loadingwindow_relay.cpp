// A document that is open on another device: that device is asked to save, upload or close it, and then it is fetched.

#include "loading/loadingwindow.h"

#include "controls/filelabeldialog.h"
#include "loading/relaynotice.h"
#include "opening/locationselectwidget.h"
#include "opening/ringsprogressbar.h"

#include "runtime/settings.h"
#include "shell/workareamanagerproxy.h"
#include "widgets/litestyle.h"

#include <QTimer>

using namespace loading;

namespace {

constexpr int kShortestWaitMs = 10000;
constexpr int kUploadedPercent = 99;
constexpr double kAccepted = 1;

/// How the document stands on the other device.
enum DocumentStatus { CloudSaved = 1, CloudUnsaved = 2, NewDocument = 4, LocalSaved = 5, LocalUnsaved = 6 };

const QLatin1String kRelayFile("relay_file");
const QLatin1String kCloseFile("close_file");

bool reject(const QString &reason, const std::source_location &where = std::source_location::current())
{
    logKeyValueInfo(reason, functionName(where));
    return false;
}

bool wasDelivered(bool ok, const NuboIpcResult &result, const QString &slot = functionName())
{
    if (!messages::succeeded(ok, result))
        logKeyValueInfo(formatText("bOk:%1 result.state:%2", ok, result.state), slot);
    return messages::succeeded(ok, result);
}

void keepPosition(QVariantMap &relayInfo, const RelayDocStatus &status)
{
    const auto known = [](auto value) { return value == -1 ? 0 : value; };
    relayInfo["currentPageIndex"] = known(status.currentPageIndex);
    relayInfo["endSelectGcp"] = known(status.endGcp);
    relayInfo["row"] = known(status.cellPos.row);
    relayInfo["column"] = known(status.cellPos.column);
}

} // namespace

int KZephWindowLoadingWidgetV2::getRelayLabelTimeout()
{
    static const int timeout = std::max(
        nxl::KPluginsSettings().value("kzephworkarea/relay_label_timeout", kShortestWaitMs).toInt(), kShortestWaitMs);
    return timeout;
}

void KZephWindowLoadingWidgetV2::_startRelayWait(int docId)
{
    KZephWorkAreaManagerProxy::instance()->queryDocumentStatus(_page(docId)->relayInfo, this,
                                                               "onSoftBussQueryDocumentStatus");
    RelayWait &wait = m_relayWaits[docId];
    wait.timedOut = false;
    if (wait.timer)
        return;
    // Its time-out can end the page, and so the wait.
    wait.timer.reset(new QTimer, [](QTimer *timer) {
        timer->stop();
        timer->deleteLater();
    });
    wait.timer->setSingleShot(true);
    wait.timer->callOnTimeout(this, [this, docId] { onLabelRelayTimeout(docId); });
    wait.timer->start(getRelayLabelTimeout());
}

void KZephWindowLoadingWidgetV2::_runRelayTimer(int docId, bool run)
{
    if (const std::shared_ptr<QTimer> timer = m_relayWaits.value(docId).timer)
        run ? timer->start() : timer->stop();
}

std::optional<int> KZephWindowLoadingWidgetV2::_docIdOfRelay(const QString &uuid) const
{
    const auto page = std::ranges::find_if(m_mapInfo, [&uuid](const LoadingInfoV2 &page) {
        return page.relayInfo["uuid"].toString().compare(uuid, Qt::CaseInsensitive) == 0;
    });
    return uuid.isEmpty() || page == m_mapInfo.end() ? std::nullopt : std::optional(page.key());
}

bool KZephWindowLoadingWidgetV2::_isRelaying(int docId) const
{
    const LoadingInfoV2 *page = _page(docId);
    return page && page->state == PageState::WaitingForDevice;
}

bool KZephWindowLoadingWidgetV2::onFileLabelMessageNotice(const QString &notice)
{
    logKeyValueInfo(notice);
    RelayNotice outer;
    if (!parseRelayData(outer, parseJsonObject(notice, functionName())))
        return reject("notice read json error");
    const QJsonObject message = parseJsonObject(innerText(outer), functionName());
    RelayCommand command;
    RelayFileInfo file;
    if (!parseRelayCmd(command, message) || !parseRelayFileInfo(file, message["data"].toObject()))
        return reject("notice.data read json error");
    if (m_mapInfo.isEmpty())
        return reject("m_mapInfo.find == constEnd");
    const std::optional<int> docId = _docIdOfRelay(file.uuid);
    if (!docId)
        return reject("noFind uuid");
    if (!_isRelaying(*docId) || m_relayWaits.value(*docId).timedOut)
        return true;

    const QString cmd = command.cmd.toLower();
    const bool isResponse = cmd == "relay_file_respond" || cmd == "close_file_respond";
    if (!isUploadCommand(cmd) && !isResponse && cmd != "push_file_status")
        return true;

    _runRelayTimer(*docId, false);
    bool read = true;
    if (isUploadCommand(cmd))
        read = _takeUploadNotice(*docId, cmd, message, file);
    else if (isResponse)
        read = _takeRelayResponse(*docId, cmd.startsWith(kCloseFile), message);
    else
        softBussRelayDocument(*docId, message);
    return read || reject(formatText("%1:read json error", command.cmd));
}

bool KZephWindowLoadingWidgetV2::_takeUploadNotice(int docId, const QString &cmd, const QJsonObject &message,
                                                   const RelayFileInfo &file)
{
    LoadingInfoV2 &page = *_page(docId);
    if (cmd == "upload_file_begin") {
        page.bUploading = truncated(file.ftype) == OnlyOnOtherDevice;
        if (docId == m_curDocID)
            _showCloudState(docId, false);
    } else if (cmd == "upload_file_update") {
        RelayProgress progress;
        if (!parseRelayProgress(progress, message))
            return false;
        if (!page.pProcessBar)
            return reject("iter->pProcessBar is null");
        const int percent = std::clamp(truncated(progress.progress), 0, kUploadedPercent);
        if (percent > page.pProcessBar->getProgressPercent())
            page.pProcessBar->setProgressPercent(getProgressPercent(percent));
    } else if (cmd == "upload_file_success") {
        const bool wasLocal = page.relayInfo.value("ftype").toInt() == OnlyOnOtherDevice;
        _onLabelFileIdReceived(docId, file.fid);
        _reportRelaySuccess(docId, wasLocal ? "local" : "unsaved");
        startDownloadCloudFile(docId);
    } else if (cmd == "upload_file_fail") {
        RelayError error;
        if (!parseRelayError(error, message["data"].toObject()))
            return _failRelayLater(docId);
        logKeyValueInfo(formatText("%1:error:%2, size:%3, fileType:%4", cmd, error.error,
                                   QString::number(error.fsize, 'g', QLocale::FloatingPointShortest), file.ftype));
        showTransferLimitDialog(docId, error.error, error.file.fname,
                                QString::number(std::trunc(std::max(error.fsize, 0.0)), 'f', 0), truncated(file.ftype));
    }
    return true;
}

bool KZephWindowLoadingWidgetV2::_failRelayLater(int docId)
{
    _runRelayTimer(docId, true);
    return false;
}

bool KZephWindowLoadingWidgetV2::_takeRelayResponse(int docId, bool toClose, const QJsonObject &message)
{
    RelayResult response;
    if (!parseRelayResult(response, message))
        return _failRelayLater(docId);
    const int fileType = truncated(response.file.ftype);
    const bool uploadFollows = !toClose || fileType == OnlyOnOtherDevice;

    if (response.result != kAccepted) {
        if (uploadFollows)
            _reportRelay(docId, RelayOutcome::Refused);
        reportRelayLabelFailed(fileType, toClose ? "close_respond_fail" : "relay_respond_fail");
        showRelayFailedDialog(docId);
    } else if (uploadFollows) {
        _runRelayTimer(docId, true);
    } else {
        _reportRelaySuccess(docId, "saved");
        _page(docId)->state = PageState::Loading;
        downloadCloudFile(docId);
        _refreshPage(docId);
    }
    return true;
}

bool KZephWindowLoadingWidgetV2::softBussRelayDocument(int docId, const QJsonObject &message)
{
    RelayCommand command;
    RelayDocStatus document;
    if (!parseRelayCmd(command, message) || !parseRelayDocStatus(document, message["data"].toObject())) {
        logKeyValueInfo("relay document read json error");
        return _failRelayLater(docId);
    }
    if (LoadingInfoV2 *page = _page(docId))
        keepPosition(page->relayInfo, document);

    const auto is = [&document](DocumentStatus status) { return document.status == double(status); };
    if (is(CloudSaved)) {
        logKeyValueInfo("relay status cloud saved");
        _askOtherDevice(docId, kCloseFile, {});
    } else if (is(CloudUnsaved)) {
        logKeyValueInfo("relay status cloud unsaved");
        postGeneralEvent("workspace_ralaydoc_saveremindershow");
        _showSaveReminder(docId);
    } else if (is(NewDocument) || is(LocalSaved)) {
        logKeyValueInfo("relay status new doc or local saved");
        postGeneralEvent("heels_label_uploadremindershow");
        _runUploadReminder(docId, false);
    } else if (is(LocalUnsaved)) {
        logKeyValueInfo("relay status local unsaved");
        postGeneralEvent("heels_label_saveupremindershow");
        _runUploadReminder(docId, true);
    } else {
        _reportRelay(docId, RelayOutcome::Refused);
        logKeyValueInfo(formatText("relay status error %1", document.status));
        reportRelayLabelFailed(truncated(document.file.ftype), "status_unknown");
        showRelayFailedDialog(docId);
    }
    return true;
}

void KZephWindowLoadingWidgetV2::_askOtherDevice(int docId, const QString &cmd, const QJsonObject &extra)
{
    if (!_isRelaying(docId))
        return;
    const char *replySlot = cmd == kRelayFile ? "onSoftBussRelayDocument" : "onSoftBussCloseDocument";
    KZephWorkAreaManagerProxy::instance()->relayDocumentStatus(cmd, _page(docId)->relayInfo, this, replySlot, extra);
    _runRelayTimer(docId, true);
}

QString KZephWindowLoadingWidgetV2::_followReminder(int docId, int button, const QJsonObject &extra)
{
    if (button == KLiteContentDlg::AcceptButton) {
        _askOtherDevice(docId, kRelayFile, extra);
        return "save";
    }
    if (button == KLiteContentDlg::MiddleButton) {
        _askOtherDevice(docId, kCloseFile, extra);
        return "donot_save";
    }
    _reportRelay(docId, RelayOutcome::Cancelled); // while the page is still there
    _closeSubPage(docId);
    return "cancel";
}

void KZephWindowLoadingWidgetV2::_showSaveReminder(int docId)
{
    const QString device = m_mapInfo.value(docId).relayInfo.value("deviceName").toString();
    auto *dialog = new KFileLabelDialog(this, KLiteContentDlg::IconType::Warning);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setCustomFrameSize(KLiteStyle::dpiScaledSize(428, 200));
    dialog->setTitle(tr("Whether to save the document?"));
    dialog->setContent(
        device.isEmpty()
            ? tr("The document has unsaved content on corresponding devices,Do you want to continue loading after "
                 "saving?")
            : tr("The document has unsaved content on devices %1,Do you want to continue loading after saving?")
                  .arg(device));
    dialog->setButtonText(KLiteContentDlg::AcceptButton, tr("save"));
    dialog->setButtonText(KLiteContentDlg::MiddleButton, tr("not save"));
    dialog->setButtonText(KLiteContentDlg::RejectButton, tr("cancel"));
    dialog->setModal(true);
    connect(dialog, &KFileLabelDialog::closeDlg, this,
            [this, docId](int button) { onSaveReminderClosed(docId, button); });
    // Like every question of a relay, beside the ring and the name of the document that it speaks of.
    placeQuestion(dialog);
    dialog->show();
}

void KZephWindowLoadingWidgetV2::onSaveReminderClosed(int docId, int button)
{
    postGeneralEvent("workspace_ralaydoc_savereminderclick", {{"button", _followReminder(docId, button, {})}});
}

void KZephWindowLoadingWidgetV2::_runUploadReminder(int docId, bool unsaved)
{
    const QPointer dialog(new KLiteContentDlg(this, KLiteContentDlg::IconType::None));
    dialog->setAdaptiveContentHeight(false);
    dialog->setCustomFrameSize(KLiteStyle::dpiScaledSize(428, 246));
    dialog->setTitle(tr("document is not synced"));
    dialog->setContent(
        unsaved ? tr("document can be accessed across devices after the corresponding device is uploaded.\r\n"
                     "Do you want to save and upload?")
                : tr("document can be accessed across devices after the corresponding device is uploaded.\r\n"
                     "Do you want to upload?"));
    dialog->setButtonText(KLiteContentDlg::AcceptButton, unsaved ? tr("save") : tr("ok"));
    dialog->setButtonText(KLiteContentDlg::MiddleButton, unsaved ? tr("not save") : QString());
    dialog->setButtonText(KLiteContentDlg::RejectButton, tr("cancel"));
    for (const auto button :
         {KLiteContentDlg::AcceptButton, KLiteContentDlg::MiddleButton, KLiteContentDlg::RejectButton})
        dialog->setButtonEnable(button, false); // until the location is known
    auto *location = new KLocationSelectWidget(dialog, unsaved ? relaystatus::kLocalUnsaved : relaystatus::kLocalSaved);
    dialog->setCustomContentWidget(location);
    dialog->setCustomContentMargins(KLiteStyle::dpiScaledMargins(0, 0, 0, 16));
    placeQuestion(dialog);

    dialog->exec();
    if (!dialog)
        return;
    const QJsonObject extra{{"groupId", location->getTargetGroupId()},
                            {"parentId", location->getTargetParentId()},
                            {"fileName", m_mapInfo.value(docId).relayInfo.value("fileName").toString()}};
    const int button = dialog->gainDoneBtnType();
    delete dialog;

    const QString choice = _followReminder(docId, button, extra);
    if (unsaved)
        postGeneralEvent("heels_label_saveupreminderclick", {{"button", choice}});
    else
        postGeneralEvent("heels_label_uploadreminderclick", {{"button", choice == "save" ? "yes" : choice}});
}

bool KZephWindowLoadingWidgetV2::onSoftBussQueryDocumentStatus(bool ok, const QString &, const NuboIpcResult &result)
{
    return wasDelivered(ok, result);
}

bool KZephWindowLoadingWidgetV2::onSoftBussRelayDocument(bool ok, const QString &, const NuboIpcResult &result)
{
    if (!wasDelivered(ok, result))
        return false;
    logKeyValueInfo("succeeded");
    return true;
}

bool KZephWindowLoadingWidgetV2::onSoftBussCloseDocument(bool ok, const QString &, const NuboIpcResult &result)
{
    if (!wasDelivered(ok, result))
        return false;
    logKeyValueInfo("succeeded");
    return true;
}

void KZephWindowLoadingWidgetV2::onLabelRelayTimeout(int docId)
{
    if (!_isRelaying(docId))
        return;
    const int fileType = _page(docId)->relayInfo.value("ftype").toInt();
    reportRelayLabelFailed(fileType, "timeout");
    logKeyValueInfo(formatText("timeout fileType: %1", fileType));
    _reportRelay(docId, RelayOutcome::TimedOut);
    m_relayWaits[docId].timedOut = true;
    showRelayFailedDialog(docId);
    postGeneralEvent("heels_label_ralaytimeout", {{"time", QString::number(getRelayLabelTimeout())}});
}

void KZephWindowLoadingWidgetV2::_reportRelaySuccess(int docId, const QString &documentState)
{
    _reportRelay(docId, RelayOutcome::Downloading);
    postGeneralEvent("heels_label_ralaysuccess", {{"heelsversion", "2"}, {"docstate", documentState}});
}

void KZephWindowLoadingWidgetV2::_reportRelay(int docId, RelayOutcome outcome)
{
    const LoadingInfoV2 *page = _page(docId);
    if (!page || page->relayInfo["relayBrand"].toString() != "honor_relay")
        return;
    const bool failed = outcome != RelayOutcome::Downloading;
    postGeneralEvent("manurelay_singledocs", {{"source", "1"},
                                              {"brand", "1"},
                                              {"type", "0"},
                                              {"state", failed ? "4" : "2"},
                                              {"reason", failed ? QString::number(int(outcome)) : QString()}});
}
