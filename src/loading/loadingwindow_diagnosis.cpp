// The network diagnostic tool: run by the user from an error page, or once and silently after a page's first failure.

#include "loading/loadingwindow.h"

#include "core/addinsettings.h"
#include "core/currentuser.h"
#include "loading/pagefacts.h"
#include "opening/diagnostictool.h"
#include "opening/loadinglog.h"
#include "opening/loadingreport.h"

#include "shell/tyxsubpage.h"

#include <QFileInfo>
#include <QStackedWidget>
#include <QTimer>
#include <QUuid>

using kacctoutsdk::ITaskContext;

namespace {

constexpr int kDefaultRepairTimeoutMs = 60000;

QString newRandomCode()
{
    return QUuid::createUuid().toString(QUuid::Id128).toUpper();
}

/// Where `widget`'s window is now, as the tool reads it: "x,y,width,height". The tool runs in a process of its own and
/// would otherwise open its dialog in the middle of the screen, wherever the window is.
QString windowRectOf(const QWidget *widget)
{
    const QRect frame = widget->window()->frameGeometry();
    return QString("%1,%2,%3,%4")
        .arg(QString::number(frame.x()), QString::number(frame.y()), QString::number(frame.width()),
             QString::number(frame.height()));
}

bool launchTool(const QVariantMap &options)
{
    const bool launched = CloudModuleHlp::launchDiagnosticTool("fileopen_neterror", "1000258",
                                                               KZephWindowLoadingWidgetV2::tr("doc open"), options);
    logCloudModule("run kdiagnostictools");
    return launched;
}

/// `take` answers whether the result was the one it waited for.
bool awaitToolResult(QObject *receiver, const std::function<bool(const QVariantMap &result)> &take)
{
    kacctoutsdk::KAccountSdkProxy *sdk = KNuboDlgHelper::accountSdk();
    if (!sdk)
        return false;
    const auto callback = [guard = QPointer(receiver), take](const std::weak_ptr<ITaskContext> &context) {
        const bool expired = context.expired();
        const std::shared_ptr<ITaskContext> shared = context.lock();
        if (guard && shared)
            return take(shared->result());
        logCloudModule(!guard ? "pThis is null" : expired ? "context.expired" : "sharedContext is null");
        return false;
    };
    return sdk->getAccountService()->notifyRegistry()->registerNotify("notifyDiagnostictoolsResult",
                                                                      "getDiagnostictoolsResult", receiver, callback);
}

EventFields suffixField(const LoadingInfoV2 &page)
{
    const QString name = page.cloudFileInfo.fileName;
    return name.isEmpty() ? EventFields() : EventFields{{"suffix", QFileInfo(name).suffix().toLower()}};
}

EventFields resultFields(const QVariantMap &result)
{
    static constexpr std::pair<const char *, const char *> kKeys[] = {
        {"randomCode", "launch_uid"},
        {"userAccepted", "uac_accepted"},
        {"detectResults", "detect_results"},
        {"repairResults", "repair_results"},
        {"elapsed_time", "elapsed_time"},
        {"skip_uac", "skip_uac"},
        {"error_code", "errorcode"},
        {"error_msg", "error_msg"},
        {"cloud_down_status", "cloud_down_status"},
        {"cloudfile_open_errmsg", "cloudfile_open_errmsg"},
    };
    EventFields fields;
    for (const auto &[resultKey, reportKey] : kKeys) {
        if (const QString value = result[resultKey].toString(); !value.isEmpty())
            fields[reportKey] = value;
    }
    return fields;
}

} // namespace

void KZephWindowLoadingWidgetV2::_setDiagnosticButtonVisible(bool show)
{
    if (!m_offersDiagnosis)
        return;
    show = show && m_diagnosticAllowed && m_retryActive;
    if (QPushButton *button = show ? _diagnosticButton() : m_diagnosticButton)
        button->setVisible(show);
    const LoadingInfoV2 *page = _page(m_curDocID);
    emit sig_diagnosticToolButtonShow(show, page ? page->cloudFileInfo.fileId : QString());
}

void KZephWindowLoadingWidgetV2::onDiagnosticToolClick()
{
    logCloudModule("");
    _registerDiagnosticNotify();
    const QString random = newRandomCode();
    launchTool({{"randomCode", random},
                {"enablePopup", "true"},
                {"popupCheckType", "NetworkEnvironment"},
                {"popupContent", tr("Some network issues have been fixed. Do you want to reopen the document?")},
                {"windowRect", windowRectOf(this)},
                {"windowId", QString::number(window()->winId())}});
    m_loadingReport->setDiagnosticRandomInfo(random, m_curDocID);
}

bool KZephWindowLoadingWidgetV2::_registerDiagnosticNotify()
{
    logCloudModule("");
    _recordDetail(m_curDocID, "onDiagnosticToolClick");
    return awaitToolResult(this, std::bind_front(&KZephWindowLoadingWidgetV2::_takeDiagnosis, this));
}

bool KZephWindowLoadingWidgetV2::_takeDiagnosis(const QVariantMap &result)
{
    _recordDetail(m_curDocID, "onDiagnosticToolClickResult");
    const QString random = result["randomCode"].toString();
    const QString accepted = result["userAccepted"].toString();
    logCloudModule("random:%1, userAccepted:%2", random, accepted);
    if (!m_loadingReport->checkIsRandomExist(random)) {
        logCloudModule("random not match");
        return false;
    }
    if (accepted != "ok")
        return true;

    const int docId = m_loadingReport->getDiagnosticDocId(random);
    if (KZephTyxSubPage *subPage = docId == m_curDocID ? nullptr : findSubPageByDocId(docId))
        subPage->bringToFront({}, true);
    if (docId != m_curDocID) {
        logCloudModule("switch error");
    } else if (_page(docId) && _page(docId)->state == PageState::Failed) { // else the user has tried again meanwhile
        m_loadingReport->setDiagnosticRetryInfo(docId);
        _updateRepairTrigger(docId, RepairTrigger::ManualRepair);
        onOptionButton();
    }
    return true;
}

bool KZephWindowLoadingWidgetV2::_tryAutoSlientRepair(int docId)
{
    LoadingInfoV2 *page = _page(docId);
    if (!page)
        return false;
    if (page->errCode == knubodlg::downloaderror::kSignedOut) {
        logCloudModule("unlogined, not need repair");
        return false;
    }

    int timeoutMs = kDefaultRepairTimeoutMs;
    bool skipUac = true;
    KNuboDlgHelper::getSilentRepairConfig(&page->bAutoSilentRepair, &timeoutMs, &skipUac);
    if (!page->bAutoSilentRepair)
        return false;
    if (page->silentRepairCount != 0) {
        ++page->silentRepairCount;
        return false;
    }
    if (_isSilentlyRepairing()) // the tool is at work for another document
        return false;

    if (!m_autoRepairTimer) {
        m_autoRepairTimer = new QTimer(this);
        m_autoRepairTimer->setSingleShot(true);
        m_autoRepairTimer->setInterval(timeoutMs < 1 ? kDefaultRepairTimeoutMs : timeoutMs);
        connect(m_autoRepairTimer, &QTimer::timeout, this, &KZephWindowLoadingWidgetV2::onAutoSlentRepairTimer);
    }
    _launchSilentRepair(docId, skipUac);
    m_autoRepairTimer->start();
    page->silentRepairCount = 1;
    return true;
}

void KZephWindowLoadingWidgetV2::_launchSilentRepair(int docId, bool skipUac)
{
    const LoadingInfoV2 &page = *_page(docId);
    const QString skip = skipUac ? "true" : "false";
    m_silentRepairPending = newRandomCode();
    _registerAutoSlientRepairDiagnosticNotify({{"skip_uac", skip},
                                               {"error_code", page.errCode},
                                               {"error_msg", page.errDescript},
                                               {"cloud_down_status", _statusOf(docId)},
                                               {"cloudfile_open_errmsg", page.openErrMsg.toLower()}});
    const bool launched = launchTool(
        {{"randomCode", m_silentRepairPending}, {"silentStart", "true"}, {"autoRepair", "true"}, {"skipUac", skip}});

    EventFields fields{{"launch_uid", m_silentRepairPending},
                       {"cloud_down_status", _statusOf(docId)},
                       {"cloudfile_open_errmsg", page.openErrMsg.toLower()}};
    fields.insert(suffixField(page));
    fields.insert(_syncProcessFields("nubo_run", "nubo_connect"));
    m_loadingReport->setAutoSientRepairLaunchReport(launched, page.cloudFileInfo.fileId, page.errCode, page.errDescript,
                                                    fields);
}

bool KZephWindowLoadingWidgetV2::_registerAutoSlientRepairDiagnosticNotify(const QVariantMap &extra)
{
    logCloudModule("");
    QElapsedTimer clock;
    clock.start();
    return awaitToolResult(this, [this, clock, extra, random = m_silentRepairPending](QVariantMap result) {
        if (result["randomCode"] != random) // of another run of the tool
            return false;
        logCloudModule("auto slient repair result");
        if (m_silentRepairPending != random) {
            logCloudModule("task id empty");
            return true;
        }
        result.insert(extra);
        result["elapsed_time"] = clock.elapsed() / 1000;
        _autoSlientRepairFinished("DiagnostictoolsResult", result);
        return true;
    });
}

void KZephWindowLoadingWidgetV2::_showSilentRepair(int docId)
{
    if (docId != m_curDocID)
        return;
    m_cloudTextLabel.setText(tr("open file failed, try auto repair, waiting"));
    if (_ringOnShow(docId)) {
        m_progressStack->addWidget(&m_localAnimLabel);
        m_progressStack->setCurrentWidget(&m_localAnimLabel);
        m_progressStack->show();
        _showWaitingPictures(true, false);
    }
    m_cancelButton.hide();
    if (m_approvalRow)
        m_approvalRow->hide();
    _hideErrorButtons();
}

void KZephWindowLoadingWidgetV2::onAutoSlentRepairTimer()
{
    logCloudModule("auto slient repair time out");
    _autoSlientRepairFinished("timeout", {});
}

void KZephWindowLoadingWidgetV2::_abandonSilentRepair(int docId)
{
    if (!m_autoRepairTimer || m_silentRepairDocId != docId)
        return;
    m_autoRepairTimer->stop();
    m_silentRepairDocId = 0;
    m_silentRepairPending.clear();

    if (KZephRingsProgressBarV2 *ring = _ringOnShow(docId)) {
        m_progressStack->removeWidget(&m_localAnimLabel);
        _showWaitingPictures(false, false);
        _showRing(ring);
        _tryShowFileSizeExceeded(docId, true);
    }
}

void KZephWindowLoadingWidgetV2::_autoSlientRepairFinished(const QString &source, const QVariantMap &result)
{
    logCloudModule("source:%1", source);
    const int docId = m_silentRepairDocId;
    _abandonSilentRepair(docId);
    LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;

    EventFields fields{{"source", source}, {"fileid", page->cloudFileInfo.fileId}};
    fields.insert(suffixField(*page));
    fields.insert(resultFields(result));
    fields.insert(_syncProcessFields("nubo_run", "nubo_connect"));
    m_loadingReport->setAutoSlientRepairReporting(true, fields);
    if (page->bDownloading || page->state != PageState::Downloading) // it has gone on by another road
        return;

    // Whatever the tool found, the open is tried again. Where that cannot start, the failure comes back on show.
    page->state = PageState::Failed;
    _updateRepairTrigger(docId, RepairTrigger::SlientRepair);
    if (!page->bCloudFile || !loading::isHeldForReview(*page))
        _takeOption(docId);
    if (_page(docId) && _page(docId)->state == PageState::Failed)
        _refreshPage(docId);
}
