#pragma once

#include <QEventLoop>
#include <QPointer>
#include <QTimer>

class KWindowCommunicatorServer;

/// Waits in `exec()` for the answer of a server in waiting mode.
class KModalWindowEventLoop : public QEventLoop
{
    Q_OBJECT

public:
    /// Checks every `checkMsec` that the server still exists and has a client.
    KModalWindowEventLoop(KWindowCommunicatorServer *server, int checkMsec);

    QString result() const { return m_result; }
    bool hasTimedOut() const { return m_timedOut; }

signals:
    void eventLoopTimeoutExitServer();

public slots:
    void exitLoop(const QString &result);
    void onCheckTimeout();
    void onDelayExit();

private:
    QPointer<KWindowCommunicatorServer> m_server;
    QString m_result;
    bool m_exited = false;
    bool m_timedOut = false;
    QTimer m_checkTimer;
};
