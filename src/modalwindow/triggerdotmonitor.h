#pragma once

#include "config/telemetry.h"
#include "modalwindow/triggerdots.h"

#include <QObject>
#include <QTimer>

#include <memory>

namespace KIC {
class NotifierManager;
}

/// Follows the trace points of the suite's login for a period, and reports in one event how far the login got.
class KTriggerDotMonitor : public QObject
{
    Q_OBJECT

public:
    KTriggerDotMonitor();
    ~KTriggerDotMonitor() override;

    /// Starts a period. Soon after the last start that counts as a retry within the running one; later it ends it.
    void startMonitor(const QString &source);

private slots:
    void onTimeout();
    void onAppAboutToQuit();
    void onNotifyRegedit();

private:
    bool isRunning() const { return m_periodTimer.isActive(); }
    qint64 elapsedMsec() const;

    void watchRegedit();
    void finishMonitor(const QString &status);
    bool collectTriggerDots(TriggerDotItems &items) const;
    static bool readTriggerDots(QVector<TriggerDotRecord> &records);
    void reportTriggerDots(const QString &status, int retryCount, int monitorTime, const TriggerDotItems &items) const;
    static void postTriggerDotEvent(const EventFields &fields);

    int m_retryCount = 0;
    const int m_supplyTimeMsec;
    qint64 m_startTime = 0;
    QTimer m_periodTimer;
    QString m_source;
    std::unique_ptr<KIC::NotifierManager> m_notifiers;
    TriggerDotItems m_items;
};
