#include "syncprocess/msghandlerclient.h"

#include "widgets/logger.h"

namespace {

/// A try to connect, and the pause before the next, while the host's server may not listen yet. The tries end with
/// the time-out that the dialog was given: it then stays on the screen, held over no window of the host.
constexpr int kAttemptMsec = 500;
constexpr int kHeartBeatPauseMsec = 1000;
/// A host whose server does not answer a heartbeat within this is taken for gone, as the protocol has it: the dialog
/// stays with the person, no longer held over the host's window, and nothing is told.
constexpr int kReplyMsec = 3000;

bool isWorthRetrying(QLocalSocket::LocalSocketError error)
{
    return error != QLocalSocket::PeerClosedError && error != QLocalSocket::SocketTimeoutError;
}

} // namespace

MsgHandlerClient::MsgHandlerClient(const QString &socketName, int timeoutMsec)
    : m_socketName(socketName)
    , m_timeoutMsec(timeoutMsec)
    , m_attemptsLeft(timeoutMsec / kAttemptMsec + 1)
{
    m_retryTimer.setSingleShot(true);
    m_heartBeatTimer.setSingleShot(true);
    connect(&m_retryTimer, &QTimer::timeout, this, &MsgHandlerClient::start);
    connect(&m_heartBeatTimer, &QTimer::timeout, this, &MsgHandlerClient::sendHeartBeat);
    connect(&m_replyTimer, &QTimer::timeout, this, &MsgHandlerClient::giveUp);
    connect(&m_windowCheckTimer, &QTimer::timeout, this, &MsgHandlerClient::windowCheckDue);
    connect(&m_socket, &QLocalSocket::readyRead, this, &MsgHandlerClient::onReadyRead);
}

void MsgHandlerClient::start()
{
    --m_attemptsLeft;
    m_socket.connectToServer(m_socketName, QIODevice::ReadWrite);
    if (m_socket.waitForConnected(kAttemptMsec))
        return onConnected();

    const QLocalSocket::LocalSocketError error = m_socket.error();
    KxLoggerLite::writeInfo(modal::kLogModule, QStringLiteral("MsgHandlerClient::start error:%1").arg(error));
    if (m_attemptsLeft > 0 && isWorthRetrying(error))
        m_retryTimer.start(kAttemptMsec);
    else
        giveUp();
}

void MsgHandlerClient::send(modal::MsgType type)
{
    write(modal::getMsgStrFromMap(modal::makeMsg(type, m_windowId)));
}

void MsgHandlerClient::closeWith(const QString &result)
{
    if (m_connected)
        sendClose(result);
    else
        m_pendingResult = result;
}

void MsgHandlerClient::stop()
{
    if (std::exchange(m_finished, true))
        return;
    for (QTimer *timer : {&m_retryTimer, &m_heartBeatTimer, &m_replyTimer, &m_windowCheckTimer})
        timer->stop();
    m_socket.disconnectFromServer();
    // So that the close report reaches the server; a host that does not read it holds this process no longer.
    if (m_socket.state() != QLocalSocket::UnconnectedState)
        m_socket.waitForDisconnected(m_timeoutMsec);
    deleteLater();
}

void MsgHandlerClient::onWinIdChanged(WId id)
{
    m_windowId = id;
}

void MsgHandlerClient::onConnected()
{
    m_connected = true;
    if (m_pendingResult)
        return sendClose(*m_pendingResult);

    modal::MsgMap announcement = modal::makeMsg(modal::CONN_INIT, m_windowId);
    announcement.insert(modal::kWid, modal::windowIdText(m_windowId)); // even 0
    write(modal::getMsgStrFromMap(announcement));
    sendHeartBeat();
    m_windowCheckTimer.start(modal::kWindowCheckMsec);
}

void MsgHandlerClient::onReadyRead()
{
    if (m_finished)
        return;
    const modal::LinesRead read = modal::readLines(m_socket);
    if (read.state == modal::LinesRead::State::Refused) {
        KxLoggerLite::writeInfo(modal::kLogModule, "MsgHandlerClient hangs up on a server whose line is too long");
        return giveUp();
    }
    for (const QString &text : read.texts) {
        if (m_finished)
            return;
        if (modal::isHeartBeat(text)) {
            m_replyTimer.stop();
            m_heartBeatTimer.start(kHeartBeatPauseMsec);
        } else {
            emit messageRead(text);
        }
    }
}

void MsgHandlerClient::sendHeartBeat()
{
    m_replyTimer.start(kReplyMsec);
    write(modal::heartBeatText(m_heartBeatCounter++));
}

void MsgHandlerClient::sendClose(const QString &result)
{
    modal::MsgMap report = modal::makeMsg(modal::WIN_CLOSED, m_windowId);
    report.insert(modal::kResult, result); // even an empty one
    write(modal::getMsgStrFromMap(report), modal::kCloseWriteMsec);
    stop();
}

void MsgHandlerClient::giveUp()
{
    emit timedOut();
    stop();
}

void MsgHandlerClient::write(const QString &text, int waitMsec)
{
    if (!m_finished)
        modal::writeLine(m_socket, text, waitMsec);
}
