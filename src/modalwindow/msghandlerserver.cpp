#include "modalwindow/msghandlerserver.h"

#include "modalwindow/modallog.h"
#include "os/localserver.h"

#include <QDateTime>
#include <QDir>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

namespace {

constexpr char kLastHeard[] = "heartbeat";
constexpr int kHeartBeatCheckMsec = 1000;
constexpr qint64 kSilenceLimitSecs = 5;
constexpr int kNoWait = 0;
/// A dialog has a client or two; a crowd beyond this is turned away.
constexpr int kMostClients = 32;

/// Where a client finds the server by its name, as QLocalSocket looks for a name that is not a path.
QString socketPath(const QString &name)
{
    return QDir::isAbsolutePath(name) ? name : QDir::tempPath() + '/' + name;
}

void stamp(QLocalSocket *socket)
{
    socket->setProperty(kLastHeard, QDateTime::currentSecsSinceEpoch());
}

bool isLost(const QLocalSocket *socket)
{
    return socket->state() == QLocalSocket::UnconnectedState
           || QDateTime::currentSecsSinceEpoch() - socket->property(kLastHeard).toLongLong() >= kSilenceLimitSecs;
}

} // namespace

MsgHandlerServer::MsgHandlerServer(const QString &socketName, int timeoutMsec)
    : m_socketName(socketName)
    , m_timeoutMsec(timeoutMsec)
    , m_heartBeatTimer(new QTimer(this))
    , m_blockerCheckTimer(new QTimer(this))
    , m_firstClientTimer(new QTimer(this))
{
    m_firstClientTimer->setSingleShot(true);
    connect(m_firstClientTimer, &QTimer::timeout, this, &MsgHandlerServer::onCheckFirstClientConnect);
    connect(m_heartBeatTimer, &QTimer::timeout, this, &MsgHandlerServer::onHeartBeatTimeout);
    connect(m_blockerCheckTimer, &QTimer::timeout, this, &MsgHandlerServer::checkModalWidgetExist);
}

MsgHandlerServer::~MsgHandlerServer()
{
    thread()->quit();
}

void MsgHandlerServer::start()
{
    if (m_exiting) // closed before the thread came up
        return;

    m_server = new os::LocalServer(kMostClients, this);
    // Whoever connects can give the dialog's answer, so only this user may.
    connect(m_server, &os::LocalServer::newConnection, this, &MsgHandlerServer::onNewConnection);
    const bool listening = m_server->listen(socketPath(m_socketName));
    if (listening)
        m_firstClientTimer->start(m_timeoutMsec);
    writeModalLog("MsgHandlerServer::start listen %1:%2 timeoutMsec:%3", m_socketName, listening, m_timeoutMsec);
    if (!listening)
        giveUp();
}

void MsgHandlerServer::finish()
{
    if (std::exchange(m_finished, true))
        return;
    writeModalLog("MsgHandlerServer::finish");
    m_heartBeatTimer->stop();
    m_blockerCheckTimer->stop();
    releaseServer();
}

void MsgHandlerServer::onCheckFirstClientConnect()
{
    if (m_exiting)
        return;
    writeModalLog("MsgHandlerServer::onCheckFirstClientConnect firstConnected:%1", m_firstClientConnected);
    if (!m_firstClientConnected)
        giveUp();
}

void MsgHandlerServer::onNewConnection(QLocalSocket *socket)
{
    if (m_exiting || !m_server) {
        socket->deleteLater();
        return;
    }
    acceptClient(socket);
}

void MsgHandlerServer::acceptClient(QLocalSocket *socket)
{
    if (!std::exchange(m_firstClientConnected, true)) {
        m_firstClientTimer->stop();
        m_heartBeatTimer->start(kHeartBeatCheckMsec);
        m_blockerCheckTimer->start(modal::kWindowCheckMsec);
    }
    connect(socket, &QLocalSocket::connected, this, &MsgHandlerServer::onSockectReadyRead);
    connect(socket, &QLocalSocket::readyRead, this, &MsgHandlerServer::onSockectReadyRead);
    stamp(socket);
    m_clients.append(socket);
    emit clientConnected();
}

void MsgHandlerServer::onSockectReadyRead()
{
    auto *socket = qobject_cast<QLocalSocket *>(sender());
    if (m_exiting || !socket)
        return;

    const qlonglong descriptor = socket->socketDescriptor();
    const modal::LinesRead read = modal::readLines(*socket);
    if (read.state == modal::LinesRead::State::Refused) {
        writeModalLog("MsgHandlerServer drops a client whose line is too long");
        socket->abort();
        socket->deleteLater();
        return;
    }
    for (const QString &text : read.texts) {
        stamp(socket);
        if (modal::isHeartBeat(text))
            QMetaObject::invokeMethod(
                this, [=, this] { sendHeartBeatMsg(descriptor, text); }, Qt::QueuedConnection);
        else
            emit messageReadSig(text);
    }
}

void MsgHandlerServer::onHeartBeatTimeout()
{
    if (m_exiting)
        return;
    for (QPointer<QLocalSocket> &socket : m_clients) {
        if (socket && isLost(socket)) {
            socket->abort();
            socket->deleteLater();
            socket.clear();
        }
    }
    m_clients.removeAll(nullptr);
    if (m_clients.isEmpty()) {
        writeModalLog("Server:heartBeatTimeout");
        giveUp();
    }
}

void MsgHandlerServer::sendHeartBeatMsg(qlonglong descriptor, const QString &text)
{
    if (m_exiting || text.isEmpty())
        return;
    for (QLocalSocket *socket : qAsConst(m_clients)) {
        if (socket && socket->socketDescriptor() == descriptor)
            socketWrite(socket, modal::heartBeatText(qint64(modal::heartBeatCounter(text)) + 1), kNoWait);
    }
}

void MsgHandlerServer::onMsgThreadNeedAutoExit()
{
    if (std::exchange(m_exiting, true))
        return;
    writeModalLog("MsgHandlerServer::onMsgThreadNeedAutoExit");
    exitThread();
}

void MsgHandlerServer::onNotifyClientToCloseAndExitMsgThread()
{
    if (std::exchange(m_exiting, true))
        return;
    writeModalLog("MsgHandlerServer::onNotifyClientToCloseAndExitMsgThread");
    notifyClientToCloseAndExitMsgThread();
    exitThread();
}

void MsgHandlerServer::onSendMsgMap(const QMap<QString, QString> &message)
{
    if (!m_exiting)
        sendToAllClients(modal::getMsgStrFromMap(message), kNoWait);
}

void MsgHandlerServer::onServerWIdChange(WId id)
{
    m_blockerId = id;
}

void MsgHandlerServer::notifyClientToCloseAndExitMsgThread()
{
    sendToAllClients(modal::getMsgStrFromMap(modal::makeMsg(modal::WIN_CLOSED, m_blockerId)), modal::kCloseWriteMsec);
}

void MsgHandlerServer::sendToAllClients(const QString &text, int waitMsec)
{
    for (QLocalSocket *socket : qAsConst(m_clients))
        socketWrite(socket, text, waitMsec);
}

void MsgHandlerServer::socketWrite(QLocalSocket *socket, const QString &text, int waitMsec)
{
    if (socket && !m_finished)
        modal::writeLine(*socket, text, waitMsec);
}

void MsgHandlerServer::releaseServer()
{
    if (!m_server)
        return;
    m_server->close();
    for (QLocalSocket *socket : std::exchange(m_clients, {})) {
        if (socket) {
            socket->disconnectFromServer();
            socket->deleteLater();
        }
    }
    m_server->deleteLater();
}

void MsgHandlerServer::giveUp()
{
    m_exiting = true;
    emit timeoutNeedExitServer();
    exitThread();
}

void MsgHandlerServer::exitThread()
{
    finish();
    deleteLater();
}
