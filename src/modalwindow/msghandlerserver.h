#pragma once

#include "messages/modalprotocol.h"

#include <QObject>
#include <QPointer>
#include <QVector>
#include <QtGui/qwindowdefs.h>

class QLocalSocket;
class QTimer;

namespace os {
class LocalServer;
}

/// The socket side of a modal server. It lives on a message thread, so that heartbeats are answered however busy
/// the user interface is. When it is done it deletes itself and ends that thread.
class MsgHandlerServer : public QObject
{
    Q_OBJECT

public:
    MsgHandlerServer(const QString &socketName, int timeoutMsec);
    ~MsgHandlerServer() override;

signals:
    void messageReadSig(const QString &text);
    /// Listening failed, nobody connected in time, or all clients have fallen silent.
    void timeoutNeedExitServer();
    void checkModalWidgetExist();
    void clientConnected();

public slots:
    void start();
    void finish();
    void onCheckFirstClientConnect();
    void onNewConnection(QLocalSocket *socket);
    void onSockectReadyRead();
    void onHeartBeatTimeout();
    void sendHeartBeatMsg(qlonglong descriptor, const QString &text);
    void onMsgThreadNeedAutoExit();
    void onNotifyClientToCloseAndExitMsgThread();
    void onSendMsgMap(const QMap<QString, QString> &message);
    void onServerWIdChange(WId id);

private:
    void acceptClient(QLocalSocket *socket);
    void notifyClientToCloseAndExitMsgThread();
    void sendToAllClients(const QString &text, int waitMsec);
    void socketWrite(QLocalSocket *socket, const QString &text, int waitMsec);
    void releaseServer();
    void giveUp();
    void exitThread();

    const QString m_socketName;
    const int m_timeoutMsec;
    bool m_exiting = false;
    bool m_finished = false;
    bool m_firstClientConnected = false;
    QPointer<os::LocalServer> m_server;
    QVector<QPointer<QLocalSocket>> m_clients;
    QTimer *m_heartBeatTimer;
    QTimer *m_blockerCheckTimer;
    WId m_blockerId = 0;
    QTimer *m_firstClientTimer;
};
