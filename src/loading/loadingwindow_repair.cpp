// A sync process that has gone is started again, and the documents that waited for it are opened.

#include "loading/loadingwindow.h"

#include "core/currentuser.h"
#include "core/requests.h"
#include "loading/pagefacts.h"
#include "opening/ringsprogressbar.h"

#include "runtime/zullite.h"
#include "shell/application.h"
#include "shell/cloudsvrproxy.h"

#include <QTimer>

namespace {

constexpr int kRepairPassMs = 1000;
// With a pass each second, a document is given up about five seconds after the first wait began.
constexpr quint64 kMaxRepairPasses = 5;

/// The one that downloads in this edition; null when it is absent.
const KCloudSvrProxy *downloadService()
{
    const KZephApplication *application = KZephApplication::instance();
    if (application && zullite::isSupported(zullite::CollaborationService))
        return application->collaborationChannel();
    return cloudProxy();
}

// A true result also means that cloudProxy() is not null, which startNuboProcess relies on.
bool mayRestartProcess()
{
    return loading::isProcessRepairEnabled() && KNuboDlgHelper::isAccountLoggedIn() && cloudProxy();
}

} // namespace

bool KZephWindowLoadingWidgetV2::_checkNuboRunning()
{
    const KCloudSvrProxy *service = downloadService();
    return service && service->checkNuboRunning();
}

bool KZephWindowLoadingWidgetV2::_isNuboSignedIn()
{
    const KCloudSvrProxy *service = downloadService();
    return service && service->isLoggedIn();
}

// The result says whether there was an answer; only then does connected mean anything. The call
// has to be direct, since connected is a reference to the caller's variable and must be filled
// before this returns.
bool KZephWindowLoadingWidgetV2::checkConnectServerState(bool &connected)
{
    QObject *events = cloudProxy() ? cloudProxy()->nuboEventObject() : nullptr;
    return events
           && QMetaObject::invokeMethod(events, "checkConnectServerState", Qt::DirectConnection,
                                        Q_ARG(bool &, connected));
}

// The connection field is missing when nobody answered, which keeps "unknown" apart from "0".
EventFields KZephWindowLoadingWidgetV2::_syncProcessFields(const QString &runningKey, const QString &connectedKey)
{
    EventFields fields{{runningKey, QString::number(_checkNuboRunning())}};
    if (bool connected = false; checkConnectServerState(connected))
        fields[connectedKey] = QString::number(connected);
    return fields;
}

// Marks the page as repairing before the start is requested. The mark is how _onNuboRepairFinished
// later finds the documents to open again.
void KZephWindowLoadingWidgetV2::startNuboProcess(int docId, bool running, const QString &source)
{
    if (running || !mayRestartProcess())
        return;
    if (LoadingInfoV2 *page = _page(docId))
        page->bNuboRepairing = true;
    _setOptionButtonState(docId);
    cloudProxy()->startNuboProcess({}, false);
    _recordDetail(docId, source + "_startNuboProcess");
}

void KZephWindowLoadingWidgetV2::onNuboConnected()
{
    _recordDetail(m_curDocID, "onNuboConnected");
    // Goes into the entry status event as qint_reconnect_count.
    ++m_nuboReconnectCount;
    _onNuboRepairFinished(false);
}

void KZephWindowLoadingWidgetV2::onNuboDisConnected()
{
    _recordDetail(m_curDocID, "onNuboDisConnected");
    // A process that still runs has nothing to be restarted, so the waiting documents are handled
    // at once.
    if (_checkNuboRunning())
        return _onNuboRepairFinished(false);

    // The downloads went with the process, and no answer would ever say so.
    for (const int docId : m_mapInfo.keys()) {
        // The loop walks a copy of the keys and looks each page up afresh, so a page that went
        // during an earlier turn is skipped.
        LoadingInfoV2 *page = _page(docId);
        if (!page || !page->bCloudFile || !page->bDownloading)
            continue;
        // Set to false too, when no restart is allowed: such a page must not wait for a repair.
        page->bNuboRepairing = mayRestartProcess();
        _failOffline(docId, "nuboDisConnected", _serviceFailureText());
    }
}

void KZephWindowLoadingWidgetV2::onNotifyNuboProcessRepairStatusChanged(bool status, const QMap<QString, QString> &)
{
    _recordDetail(m_curDocID, "onNotifyNuboProcessRepairStatusChanged");
    _onNuboRepairFinished(status);
}

// Moves the marked pages into m_repairWaitingDocs and opens them if the account is signed in, or
// else begins the timed passes. It does nothing while status is true or the process is not
// running.
void KZephWindowLoadingWidgetV2::_onNuboRepairFinished(bool status)
{
    if (status || !loading::isProcessRepairEnabled() || !_checkNuboRunning())
        return;
    for (auto page = m_mapInfo.begin(); page != m_mapInfo.end(); ++page) {
        // The mark is cleared as it is read, so a second signal does not set a pass count back to
        // 0.
        if (std::exchange(page->bNuboRepairing, false))
            m_repairWaitingDocs[page.key()] = 0;
    }
    if (m_repairWaitingDocs.isEmpty())
        return;
    if (!_isNuboSignedIn())
        return _delayRepairDocs();

    for (const int docId : m_repairWaitingDocs.keys())
        _updateRepairTrigger(docId, RepairTrigger::NuboRepair);
    onRepairDocs("NuboRepairFinished");
}

void KZephWindowLoadingWidgetV2::_delayRepairDocs()
{
    // With this as its context, the timer is dropped if the window is destroyed first.
    QTimer::singleShot(kRepairPassMs, this, [this] {
        for (const int docId : m_repairWaitingDocs.keys())
            _updateRepairTrigger(docId, RepairTrigger::TimerRepair);
        onRepairDocs("QTimer");
    });
}

void KZephWindowLoadingWidgetV2::onRepairDocs(const QString &source)
{
    _recordDetail(m_curDocID, formatText("onRepairDocs_%1", source));
    if (_isNuboSignedIn()) {
        // The list is emptied before the first document is opened, so one that starts to wait
        // during the loop stays for a later round.
        for (const int docId : std::exchange(m_repairWaitingDocs, {}).keys())
            _reopenRepaired(docId);
        return;
    }

    for (const int docId : m_repairWaitingDocs.keys()) {
        // The count goes from 0 to 1 on the first pass. Passes one to four leave the document
        // waiting; the fifth makes it 5 and gives it up.
        if (++m_repairWaitingDocs[docId] < kMaxRepairPasses)
            continue;
        m_repairWaitingDocs.remove(docId);
        _setOptionButtonState(docId);
        if (docId == m_curDocID)
            m_cancelButton.setEnabled(true);
        _announceFailureLater(docId);
    }
    if (!m_repairWaitingDocs.isEmpty())
        _delayRepairDocs();
}

void KZephWindowLoadingWidgetV2::_reopenRepaired(int docId)
{
    if (!_page(docId) || _page(docId)->state == PageState::HandedOver)
        return;
    // A copy, because the calls below can change or remove the page while the branches still need
    // its state as it was at the start.
    const LoadingInfoV2 page = *_page(docId);
    _abandonSilentRepair(docId);
    if (page.pProcessBar)
        page.pProcessBar->resetFakeTarget();

    // The old download is cancelled before a new one begins, so that the two do not run side by
    // side.
    if (page.bDownloading) {
        _cancelDownload(docId);
        _retryDownload(docId);
    } else if (docId == m_curDocID || (page.bCloudFile && page.bNeedRecheckOnlineMode)) {
        _takeOption(docId);
    } else if (page.bCloudFile || page.bProgressReceived) {
        _retryDownload(docId);
    } else {
        _replayErrorRing(page);
    }
}

// repairTrigger holds the latest cause, repairTriggers the whole chain, which the finished event
// sends joined by '|'.
void KZephWindowLoadingWidgetV2::_updateRepairTrigger(int docId, RepairTrigger trigger)
{
    if (LoadingInfoV2 *page = _page(docId)) {
        page->repairTrigger = trigger;
        page->repairTriggers << loading::repairTriggerName(trigger);
    }
}
