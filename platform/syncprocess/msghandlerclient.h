#pragma once

#include "messages/modalprotocol.h"

#include <QLocalSocket>
#include <QTimer>
#include <QtGui/qwindowdefs.h>

#include <optional>

/// The socket side of a dialog that is modal over a window of the host: it connects, keeps up the heartbeat and
/// hands over the answer. It deletes itself when it is done.
class MsgHandlerClient : public QObject
{
    Q_OBJECT

public:
    MsgHandlerClient(const QString &socketName, int timeoutMsec);

    /// Tries to connect until the time-out, since the server may not listen yet.
    void start();
    void send(modal::MsgType type);
    /// Sends the answer, now or as soon as there is a connection, and stops.
    void closeWith(const QString &result);
    /// Ends without a word to the server.
    void stop();

public slots:
    void onWinIdChanged(WId id);

signals:
    void messageRead(const QString &text);
    /// The server was not to be reached, has stopped answering, or sent a line that no server of ours sends.
    void timedOut();
    void windowCheckDue();

private:
    void onConnected();
    void onReadyRead();
    void sendHeartBeat();
    void sendClose(const QString &result);
    void giveUp();
    void write(const QString &text, int waitMsec = 0);

    const QString m_socketName;
    const int m_timeoutMsec;
    int m_attemptsLeft;
    bool m_connected = false;
    bool m_finished = false;
    WId m_windowId = 0;
    qint64 m_heartBeatCounter = 0;
    std::optional<QString> m_pendingResult;
    QTimer m_retryTimer;
    QTimer m_heartBeatTimer;
    QTimer m_replyTimer;
    QTimer m_windowCheckTimer;
    QLocalSocket m_socket;
};
