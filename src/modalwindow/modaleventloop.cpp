/*
 * Keeps exec() running until the server's answer arrives in exitLoop or a periodic check finds no
 * server, or one without a client. The caller reads result() and hasTimedOut() once exec() has
 * returned. The server is held weakly, since it deletes itself.
 */
#include "modalwindow/modaleventloop.h"

#include "modalwindow/communicatorserver.h"
#include "modalwindow/modallog.h"

KModalWindowEventLoop::KModalWindowEventLoop(KWindowCommunicatorServer *server, int checkMsec)
    : m_server(server)
{
    if (server) {
        connect(server, &KWindowCommunicatorServer::exitWaitEventLoop, this, &KModalWindowEventLoop::exitLoop);
        connect(this, &KModalWindowEventLoop::eventLoopTimeoutExitServer, server,
                &KWindowCommunicatorServer::onEventLoopTimeoutExitServer);
    }
    connect(&m_checkTimer, &QTimer::timeout, this, &KModalWindowEventLoop::onCheckTimeout);
    m_checkTimer.start(checkMsec);
}

void KModalWindowEventLoop::exitLoop(const QString &result)
{
    m_exited = true;
    m_checkTimer.stop();
    m_result = result;
    // An answer that arrives between the time-out and the delayed exit still counts as an answer.
    m_timedOut = false;
    writeModalLog("KModalWindowEventLoop::exitLoop result:%1", result);
    exit(0);
}

void KModalWindowEventLoop::onCheckTimeout()
{
    if (m_exited)
        return;
    // The timer keeps running once a client has connected, so that a server that disappears later
    // is still noticed.
    if (m_server && m_server->getClientConnected())
        return writeModalLog("KModalWindowEventLoop::onCheckTimeout server connected");

    m_timedOut = true;
    m_checkTimer.stop();
    if (!m_server) {
        writeModalLog("KModalWindowEventLoop::onCheckTimeout server destructed");
        return quit();
    }
    writeModalLog("KModalWindowEventLoop::onCheckTimeout server not connected");
    emit eventLoopTimeoutExitServer();
    writeModalLog("KModalWindowEventLoop::onCheckTimeout server not connected to delayExit");
    // The server has already run its closing slot during the emit above. Leaving one turn later
    // gives what it posted, its deleteLater included, a chance to run inside exec().
    QTimer::singleShot(0, this, &KModalWindowEventLoop::onDelayExit);
}

void KModalWindowEventLoop::onDelayExit()
{
    quit();
}
