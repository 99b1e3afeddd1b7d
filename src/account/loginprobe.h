#pragma once

#include <QDateTime>
#include <QObject>
#include <QRunnable>

/// Carries a probe's answer back to the user-interface thread.
class KRunnableMonitorContact : public QObject
{
    Q_OBJECT

signals:
    void sigNuboStatus(bool healthy, qlonglong processId, const QDateTime &created);
};

/// One look at the sync process and its login window. That can block for seconds, so it runs on a pool thread; it is
/// made on the user-interface thread.
class KRunnableMonitorNuboStatus : public QRunnable
{
public:
    explicit KRunnableMonitorNuboStatus(const QString &source);

    const KRunnableMonitorContact *contact() const { return &m_contact; }
    void run() override;

private:
    bool isHealthy() const;

    KRunnableMonitorContact m_contact;
    const QString m_source;
    const QString m_loginWindowTitle;
    /// Asked beforehand: on the pool thread, nothing could keep the proxy from being deleted in mid-question.
    const bool m_signedIn;
};
