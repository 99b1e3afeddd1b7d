#pragma once

#include <QDateTime>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QVariantMap>

class QWidget;

/// Watches, after the user has asked to sign in, whether the sync process and its login window come up. When they do
/// not, it starts an automatic diagnosis or asks for the failure tip. One telemetry record spans all its watches up to
/// the sign-in.
class KZephLoginMonitor : public QObject
{
    Q_OBJECT

public:
    /// The parent is also the widget for which the tip is asked.
    explicit KZephLoginMonitor(QObject *parent);
    ~KZephLoginMonitor() override;

    /// Counts the request, and starts a watch unless one is running.
    void startMonitor(const QString &source);
    bool isRecordOpen() const { return m_recordOpen; }

signals:
    void sigShowTipWidget(QWidget *anchor);
    void sigHideTipWidget();

private slots:
    void onNuboStatus(bool healthy, qlonglong processId, const QDateTime &created);
    void onMonitorTimer();
    void onCheckTimeout();
    void onLoginStatusChanged();
    void onAppAboutToQuit();

private:
    bool isWatching() const { return m_monitorTimer.isActive(); }
    void decideNormal();
    void decideAbnormal();
    void startProbe();
    void showTip(const char *behaviour);
    void hideTip(const char *behaviour);
    void probeAgainLater();

    bool isAutoDiagnosisDue() const;
    void startAutoDiagnosis();
    static bool launchDiagnosticTools(const QVariantMap &parameters);

    void openRecord();
    void closeRecord(const QString &result);
    QString diagnosisStatus() const;
    QString loginWindowStatus() const;
    void postBehaviour(const QString &type) const;

    QWidget *m_anchor;
    QTimer m_monitorTimer;
    QElapsedTimer m_watchClock;
    QString m_source;

    bool m_probeIdle = true;
    bool m_lastProbeHealthy = false;
    qint64 m_cloudProcessId = 0;
    QDateTime m_cloudProcessStart = QDateTime::currentDateTime();

    bool m_recordOpen = false;
    QDateTime m_bootTime;
    QDateTime m_logonTime;
    QDateTime m_recordStartTime;
    int m_clickCount = 0;
    int m_quickClickCount = 0;
    QString m_status;
    QString m_worstStatus;
};
