#include "modalwindow/triggerdotmonitor.h"

#include "modalwindow/notifier.h"
#include "modalwindow/notifiermanager.h"
#include "runtime/settings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QUuid>

namespace {

constexpr char kTraceGroup[] = "perfinfoc";
constexpr char kTraceKeyPath[] = R"(HKEY_CURRENT_USER\Software\Zentrova\tyxcloud\perfinfoc)";

bool isReportEnabled()
{
    static const bool enabled = nxl::KCommonSettings().value("EnableReportTriggerDot", true).toBool();
    return enabled;
}

int supplyTimeMsec()
{
    static const int msec = nxl::KCommonSettings().value("ReportTriggerDotSupplyTime", 5000).toInt();
    return msec;
}

int periodMsec()
{
    static const int msec = nxl::KCommonSettings().value("ReportTriggerDotTimeout", 300000).toInt();
    return msec;
}

} // namespace

KTriggerDotMonitor::KTriggerDotMonitor()
    : m_supplyTimeMsec(supplyTimeMsec())
{
    m_periodTimer.setInterval(periodMsec());
    connect(&m_periodTimer, &QTimer::timeout, this, &KTriggerDotMonitor::onTimeout);
    if (const auto *application = QCoreApplication::instance())
        connect(application, &QCoreApplication::aboutToQuit, this, &KTriggerDotMonitor::onAppAboutToQuit);
}

KTriggerDotMonitor::~KTriggerDotMonitor()
{
    onAppAboutToQuit();
}

void KTriggerDotMonitor::startMonitor(const QString &source)
{
    if (!isReportEnabled())
        return;

    if (isRunning() && elapsedMsec() < m_supplyTimeMsec) {
        ++m_retryCount;
    } else {
        if (isRunning())
            finishMonitor("retry");
        m_source = source;
    }
    m_startTime = QDateTime::currentMSecsSinceEpoch();
    m_periodTimer.start();
    watchRegedit();
}

void KTriggerDotMonitor::onTimeout()
{
    finishMonitor("timeout");
}

void KTriggerDotMonitor::onAppAboutToQuit()
{
    if (isRunning())
        finishMonitor("quit");
}

void KTriggerDotMonitor::onNotifyRegedit()
{
    TriggerDotItems fresh;
    if (!isRunning() || !collectTriggerDots(fresh) || !isInLoginOrder(fresh))
        return;

    // A point passed anew means that another login has begun.
    if (!contradicts(fresh, m_items))
        m_items += fresh.mid(m_items.size());
    else if (elapsedMsec() > m_supplyTimeMsec)
        finishMonitor("notifyRegedit");
}

qint64 KTriggerDotMonitor::elapsedMsec() const
{
    return QDateTime::currentMSecsSinceEpoch() - m_startTime;
}

void KTriggerDotMonitor::watchRegedit()
{
    if (!m_notifiers)
        m_notifiers = std::make_unique<KIC::NotifierManager>();

    // It runs on another thread, but never after `m_notifiers` has gone, so this object is still there.
    const auto onChange = [this] {
        QMetaObject::invokeMethod(this, "onNotifyRegedit", Qt::QueuedConnection);
        return true;
    };
    const QString subKey = QString(kTraceKeyPath).section('\\', 1);
    auto notifier = std::make_shared<KIC::BroadcastNotifier>(subKey, onChange);
    if (notifier->isValid())
        m_notifiers->add(std::move(notifier));
}

void KTriggerDotMonitor::finishMonitor(const QString &status)
{
    if (m_items.isEmpty())
        collectTriggerDots(m_items);
    reportTriggerDots(status, m_retryCount, int(elapsedMsec()), m_items);

    m_periodTimer.stop();
    m_items.clear();
    m_retryCount = 0;
    m_notifiers.reset();
}

bool KTriggerDotMonitor::collectTriggerDots(TriggerDotItems &items) const
{
    QVector<TriggerDotRecord> records;
    if (!readTriggerDots(records))
        return false;
    items = itemsOfPeriod(records, m_startTime);
    return true;
}

bool KTriggerDotMonitor::readTriggerDots(QVector<TriggerDotRecord> &records)
{
    nxl::KTYXCloudSettings settings;
    settings.beginGroup(kTraceGroup);
    if (settings.status() != QSettings::NoError)
        return false;
    for (const QString &key : settings.childKeys())
        records.append({key, settings.value(key).toULongLong(), triggerDotKeys().indexOf(key)});
    return true;
}

void KTriggerDotMonitor::reportTriggerDots(const QString &status, int retryCount, int monitorTime,
                                           const TriggerDotItems &items) const
{
    const QStringList lines = reportLines(items);
    postTriggerDotEvent({
        {"source", m_source.isEmpty() ? "knubodlg" : m_source},
        {"status", status},
        {"retrycount", QString::number(retryCount)},
        {"monitortime", QString::number(monitorTime)},
        {"td_uid", QUuid::createUuid().toString()},
        {"td_version", "2"},
        {"td_firstkey", lines.value(0)},
        {"td_lastkey", lines.value(lines.size() - 1)},
        {"td_detail", lines.join(',')},
        {"td_count", QString::number(lines.size())},
    });
}

void KTriggerDotMonitor::postTriggerDotEvent(const EventFields &fields)
{
    postGeneralEvent("login_nubo_triggerdotinfo", fields);
}
