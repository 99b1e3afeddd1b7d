/*
 * Follows a sign-in request with a one-second timer that starts background probes and judges their
 * last answer. A healthy answer ends the watch and hides the tip; after five seconds without one,
 * a diagnosis is started or the tip is asked for, and slower follow-up probes may still withdraw
 * the tip. Around these watches lies a record, opened by the first of them and closed, with one
 * telemetry event, by sign-in, quit or destruction. Probe answers come back through a queued
 * connection, so the state they share with the timer slots needs no lock.
 */
#include "account/loginmonitor.h"

#include "account/loginprobe.h"
#include "config/log.h"
#include "config/telemetry.h"
#include "core/loginmonitorresult.h"
#include "core/probes.h"
#include "core/requests.h"
#include "opening/diagnostictool.h"
#include "services/quonpluginmgr.h"

#include "runtime/settings.h"
#include "runtime/switches.h"
#include "shell/cloudsvrproxy.h"
#include "shell/pluginmanager.h"

#include <QCoreApplication>
#include <QThreadPool>
#include <QWidget>

namespace {

constexpr int kTickMs = 1000;
constexpr int kPatienceMs = 5000;
constexpr int kFollowUpIntervalMs = 5000;
constexpr int kFollowUpLimitMs = 30000;
constexpr int kDefaultProcessAgeSecs = 600;
constexpr int kDiagnosisIntervalSecs = 86400;

constexpr char kLastDiagnosisKey[] = "LastAutoDiagnosisTime";
constexpr char kDiagnosisSource[] = "loginmonitor";

constexpr char kUnknown[] = "unknown";
constexpr char kNormal[] = "normal";
constexpr char kAbnormal[] = "abnormal";

constexpr char kShowTip[] = "show_tip";
constexpr char kDiagnosisFailed[] = "auto_diagnosis_failed";

QDateTime textDate(const nxl::CheckedSettings &settings, const QString &key)
{
    return QDateTime::fromString(settings.value(key).toString(), Qt::TextDate);
}

// While plugins are still loading this is false, and startAutoDiagnosis takes its other route.
bool isDiagnosticPluginReady()
{
    KPluginManager *plugins = KPluginManager::getInstance();
    const KPlugin *plugin = plugins && plugins->isLoadFinished() ? plugins->getPlugin("kdiagnostictools") : nullptr;
    return plugin && plugin->state() == KPlugin::Ready;
}

} // namespace

KZephLoginMonitor::KZephLoginMonitor(QObject *parent)
    : QObject(parent)
    , m_anchor(qobject_cast<QWidget *>(parent))
{
    connect(qApp, &QCoreApplication::aboutToQuit, this, &KZephLoginMonitor::onAppAboutToQuit);
    if (const KZephCloudSvrProxy *proxy = cloudProxy())
        connect(proxy, &KZephCloudSvrProxy::loginStatusChanged, this, &KZephLoginMonitor::onLoginStatusChanged);
    connect(&m_monitorTimer, &QTimer::timeout, this, &KZephLoginMonitor::onMonitorTimer);
    m_monitorTimer.setInterval(kTickMs);
}

KZephLoginMonitor::~KZephLoginMonitor()
{
    // Does nothing if the quit signal has already closed the record.
    closeRecord("quit");
}

void KZephLoginMonitor::startMonitor(const QString &source)
{
    // A request less than five seconds after the last watch began is a quick one: clicks at 0, 2
    // and 7 s count as two ordinary and one quick. The record is tested first because the clock
    // has not been started before the first watch.
    ++(m_recordOpen && m_watchClock.elapsed() < kPatienceMs ? m_quickClickCount : m_clickCount);
    // A running watch keeps its own source and clock; the new request is merely counted.
    if (isWatching())
        return;

    m_source = source;
    // A sign-in through the browser has no window to watch.
    if (!nxl::kcmc::value("LoginViaUrl", "url").isEmpty())
        return;
    if (!m_recordOpen)
        openRecord();
    if (KZephLoginMonitorResult::isWanted())
        KZephLoginMonitorResult::instance()->clear();

    // Without this reset, a healthy answer from an earlier watch would end the new one at its
    // first tick.
    m_lastProbeHealthy = false;
    // Zero means that no process is known yet, which also rules out a diagnosis.
    m_cloudProcessId = 0;
    m_cloudProcessStart = QDateTime::currentDateTime();
    m_monitorTimer.start();
    m_watchClock.start();
}

// The last answer is looked at before the time, so a healthy one that arrives just before the
// limit still wins. Ticks at about 1, 2, 3 and 4 s probe; the first one at 5 s or later gives up.
void KZephLoginMonitor::onMonitorTimer()
{
    if (m_lastProbeHealthy)
        decideNormal();
    else if (m_watchClock.elapsed() < kPatienceMs)
        startProbe();
    else
        decideAbnormal();
}

void KZephLoginMonitor::decideNormal()
{
    m_monitorTimer.stop();
    m_status = kNormal;
    // An earlier abnormal watch in the same record must stay visible as the worst status, so only
    // "unknown" is replaced.
    if (m_worstStatus == kUnknown)
        m_worstStatus = kNormal;
    hideTip("hide_tip");
}

void KZephLoginMonitor::decideAbnormal()
{
    m_monitorTimer.stop();
    m_status = m_worstStatus = kAbnormal;
    if (isAutoDiagnosisDue())
        startAutoDiagnosis();
    else
        showTip(kShowTip);
}

void KZephLoginMonitor::showTip(const char *behaviour)
{
    postBehaviour(behaviour);
    probeAgainLater();
    emit sigShowTipWidget(m_anchor);
}

void KZephLoginMonitor::hideTip(const char *behaviour)
{
    postBehaviour(behaviour);
    emit sigHideTipWidget();
}

void KZephLoginMonitor::probeAgainLater()
{
    // A probe can block for seconds, so its answer is read one interval later, in onCheckTimeout.
    startProbe();
    QTimer::singleShot(kFollowUpIntervalMs, this, &KZephLoginMonitor::onCheckTimeout);
}

// The clock still runs from the start of the watch. After giving up at 5 s, checks follow at about
// 10, 15, 20, 25 and 30 s; the last starts no further probe, and the tip stays. A new watch ends
// this chain, as its own timer takes over.
void KZephLoginMonitor::onCheckTimeout()
{
    if (isWatching())
        return;
    if (m_lastProbeHealthy)
        hideTip("hide_tip_after_monitor");
    else if (m_watchClock.elapsed() < kFollowUpLimitMs)
        probeAgainLater();
}

void KZephLoginMonitor::startProbe()
{
    // At most one probe is under way: the flag falls here and rises again in onNuboStatus, so
    // ticks during a slow probe pass without effect.
    if (!std::exchange(m_probeIdle, false))
        return;
    auto *probe = new KRunnableMonitorNuboStatus(m_source);
    // Connect before the start: the pool may run and delete the probe at once, and a lost answer
    // would leave the idle flag down for good. The queued call carries copies of its arguments, so
    // it outlives the probe.
    connect(probe->contact(), &KRunnableMonitorContact::sigNuboStatus, this, &KZephLoginMonitor::onNuboStatus,
            Qt::QueuedConnection);
    QThreadPool::globalInstance()->start(probe);
}

void KZephLoginMonitor::onNuboStatus(bool healthy, qlonglong processId, const QDateTime &created)
{
    m_lastProbeHealthy = healthy;
    m_cloudProcessId = processId;
    m_cloudProcessStart = created;
    m_probeIdle = true;
}

bool KZephLoginMonitor::isAutoDiagnosisDue() const
{
    const nxl::KCommonSettings settings;
    const QDateTime now = QDateTime::currentDateTime();
    const QDateTime last = textDate(settings, kLastDiagnosisKey);
    // With the default limit, a process that is 700 s old qualifies and one of 300 s does not. No
    // readable date of a last diagnosis counts as never diagnosed.
    return settings.value("EnableAutoDiagnosis", true).toBool() && m_cloudProcessId != 0
           && m_cloudProcessStart.secsTo(now)
                  >= settings.value("DiagnosisProcessExistTime", kDefaultProcessAgeSecs).toLongLong()
           && (!last.isValid() || last.secsTo(now) >= kDiagnosisIntervalSecs);
}

void KZephLoginMonitor::startAutoDiagnosis()
{
    const bool started = isDiagnosticPluginReady()
                             ? launchDiagnosticTools({{"source", kDiagnosisSource}})
                             : KQuonPluginMgr::instance()->startDetect(kDiagnosisSource, {"/disallowUAC"});
    if (!started)
        return showTip(kDiagnosisFailed);
    // Stored only after a successful start, so a failed one does not use up the day's single
    // diagnosis.
    nxl::KCommonSettings().setValue(kLastDiagnosisKey, QDateTime::currentDateTime().toString(Qt::TextDate));
    hideTip("auto_diagnosis");
}

bool KZephLoginMonitor::launchDiagnosticTools(const QVariantMap &parameters)
{
    constexpr LogModule kLog{"launchDiagnosticTools"};
    const auto text = [&parameters](const char *key) { return parameters.value(key).toString(); };
    if (text("source").isEmpty()) {
        kLog.info("param empty");
        return false;
    }
    const QString libraryPath = CloudModuleHlp::diagnosticLibraryPath();
    if (libraryPath.isEmpty()) {
        kLog.info("dll not exist");
        return false;
    }

    QStringList options;
    // The product is passed on only when both its id and its name are known; the two options after
    // it are sent even with empty values.
    if (!text("feedbackProductId").isEmpty() && !text("feedbackProductName").isEmpty())
        options << CloudModuleHlp::feedbackOption(text("feedbackProductId"), text("feedbackProductName"));
    options << QString("/toFeedback=%1").arg(text("toFeedback"))
            << QString("/windowStaysOnTop=%1").arg(text("windowStaysOnTop"));
    return CloudModuleHlp::runDiagnosticLibrary(libraryPath, text("source"), options);
}

void KZephLoginMonitor::onLoginStatusChanged()
{
    // The signal also comes for changes other than a sign-in, and those must not close the record.
    if (!cloudProxy() || !cloudProxy()->isLoggedIn())
        return;
    closeRecord("loginsuccess");
    // After a successful sign-in, the next failure may be diagnosed without waiting out the day.
    nxl::KCommonSettings().remove(kLastDiagnosisKey);
}

void KZephLoginMonitor::onAppAboutToQuit()
{
    closeRecord("quit");
}

void KZephLoginMonitor::openRecord()
{
    m_recordOpen = true;
    m_status = m_worstStatus = kUnknown;
    KNuboDlgHelper::getUserLogonTime(&m_logonTime);
    // If the system times cannot be read, the record still needs a start, since later durations
    // and comparisons are measured from it.
    if (!KNuboDlgHelper::getSystemTimeOfDay(&m_bootTime, &m_recordStartTime))
        m_recordStartTime = QDateTime::currentDateTime();
}

void KZephLoginMonitor::closeRecord(const QString &result)
{
    // Lowering the flag first makes a second call harmless, as when the quit is followed by the
    // destructor.
    if (!std::exchange(m_recordOpen, false))
        return;
    postGeneralEvent("login_nubo_monitorv2",
                     {
                         {"result", result},
                         {"nubownd_status", m_status},
                         {"nubownd_status_most", m_worstStatus},
                         {"nubownd_status_regedit", loginWindowStatus()},
                         {"diagnosis_status", diagnosisStatus()},
                         {"quickclick_count", QString::number(m_quickClickCount)},
                         {"click_count", QString::number(m_clickCount)},
                         {"monitor_elapse", QString::number(m_recordStartTime.secsTo(QDateTime::currentDateTimeUtc()))},
                         {"logon_elapse", QString::number(m_logonTime.secsTo(m_recordStartTime))},
                         {"boot_elapse", QString::number(m_bootTime.secsTo(m_recordStartTime))},
                     });
    m_clickCount = m_quickClickCount = 0;
}

QString KZephLoginMonitor::diagnosisStatus() const
{
    // Only an update later than the record's start belongs to this sign-in; an older one is left
    // from before.
    if (textDate(nxl::KPluginsSettings(), "kquon/update_time") > m_recordStartTime)
        return "diagnosisfinish";
    return KNuboDlgHelper::isQuonDetectRunning() ? "diagnosising" : kUnknown;
}

QString KZephLoginMonitor::loginWindowStatus() const
{
    const nxl::KPluginsSettings settings;
    const bool isRecent = textDate(settings, "kquon/monitor/nubownd_lastupdate") > m_recordStartTime;
    return isRecent ? settings.value("kquon/monitor/nubownd_status").toString() : kUnknown;
}

void KZephLoginMonitor::postBehaviour(const QString &type) const
{
    EventFields fields{{"type", type}, {"source", m_source}};
    if (KZephLoginMonitorResult::isWanted() && (type == kShowTip || type == kDiagnosisFailed))
        fields.insert("details", KZephLoginMonitorResult::instance()->text());
    postGeneralEvent("login_nubo_monitorbehavior", fields);
}
