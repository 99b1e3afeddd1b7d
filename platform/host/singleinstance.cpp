#include "host/singleinstance.h"

#include "host/handover.h"
#include "os/folders.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

namespace {

/// The second starts that the host reads at once. Each holds a descriptor until it is read, refused or late.
constexpr int kMostPeers = 16;
/// What all hand-overs that are read at once may hold: one of the longest, or many of the usual few lines.
constexpr qint64 kMostHeldBytes = handover::kMostBytes;
/// What a socket reads ahead of the reader.
constexpr qint64 kReadAheadBytes = 64 << 10;
/// How long a start waits before it asks a busy host or a locked data folder again.
constexpr int kRetryMsec = 100;

QString address()
{
    return os::socketPath("host");
}

} // namespace

SingleInstance::SingleInstance()
    : m_server(kMostPeers, os::LocalServer::WhenFull::EvictLongestIdle)
{
}

SingleInstance::~SingleInstance()
{
    // The server deletes the sockets after this, and a socket that closes then says so.
    for (const auto &[socket, arrival] : m_arrivals)
        socket->disconnect(this);
}

SingleInstance::Start SingleInstance::start(const QStringList &documents, bool handOver)
{
    const QDeadlineTimer deadline(kStartMsec);
    for (;;) {
        if (handOver && SingleInstance::handOver(documents, int(deadline.remainingTime())))
            return Start::HandedOver;
        const Start start = becomeHost(handOver);
        // A run that takes no documents has nothing to wait for, and no wait mends a lock that cannot be made.
        if (start != Start::Refused || !handOver || deadline.hasExpired())
            return start;
        // The host may be starting, or busy with a crowd on its socket.
        QThread::msleep(kRetryMsec);
    }
}

bool SingleInstance::handOver(const QStringList &documents, int timeoutMsec)
{
    const QDeadlineTimer deadline(qMax(timeoutMsec, 0));
    const auto left = [&deadline] { return int(deadline.remainingTime()); };
    QLocalSocket socket;
    socket.connectToServer(address());
    if (!socket.waitForConnected(left()))
        return false;
    socket.write(handover::encode(documents));
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(left()))
            return false;
    }
    return socket.waitForReadyRead(left()) && socket.read(1) == QByteArray(1, handover::kTaken);
}

SingleInstance::Start SingleInstance::becomeHost(bool listen)
{
    if (!m_lock.tryLock())
        return m_lock.errorString().isEmpty() ? Start::Refused : Start::Failed;
    if (!listen)
        return Start::Host;
    connect(&m_server, &os::LocalServer::newConnection, this, &SingleInstance::receive);
    connect(&m_server, &os::LocalServer::refused, this, [this] { logFailure("was refused: too many came at once"); });
    connect(&m_server, &os::LocalServer::evicting, this,
            [this](QLocalSocket *socket) { finish(socket, "gave its place to a newcomer"); });
    // The lock says that a socket left there is a dead host's.
    if (!m_server.listen(address()))
        qWarning("knubo-host: cannot take hand-overs of documents at %s", qUtf8Printable(address()));
    return Start::Host;
}

struct SingleInstance::Arrival
{
    handover::Reader reader;
    QTimer *late; ///< a child of the socket
};

void SingleInstance::receive(QLocalSocket *socket)
{
    // Any process of this user may connect: it is given the room and the time of one hand-over, and no more. Once
    // every place is taken, or all the room, a newcomer takes those of a peer that has gone quiet.
    socket->setReadBufferSize(kReadAheadBytes);
    auto *late = new QTimer(socket);
    late->setSingleShot(true);
    m_arrivals.emplace(socket, std::make_unique<Arrival>(Arrival{{}, late}));

    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { take(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
        take(socket);
        finish(socket, "ended before its last document");
    });
    connect(late, &QTimer::timeout, this, [this, socket] { finish(socket, "took too long"); });
    // Counted apart from the socket's other signals, which end with its hand-over.
    connect(socket, &QObject::destroyed, &m_server, [this] { peerGone(); });
    late->start(handover::kMostMsec);
}

void SingleInstance::take(QLocalSocket *socket)
{
    const auto found = m_arrivals.find(socket);
    // A socket whose peer has gone is closed once it holds nothing more to read.
    const QByteArray bytes = found != m_arrivals.end() && socket->isOpen() ? socket->readAll() : QByteArray();
    if (bytes.isEmpty())
        return;
    handover::Reader &reader = found->second->reader;
    // One that is too long for all the room there is, the reader refuses as too long.
    const bool fitsAlone = reader.heldBytes() + bytes.size() <= handover::kMostBytes;
    if (fitsAlone && !makeRoom(socket, bytes.size())) {
        finish(socket, "was refused: the hand-overs at once would hold too much");
        return;
    }
    m_heldBytes -= reader.heldBytes();
    const handover::Reader::State state = reader.add(bytes);
    m_heldBytes += reader.heldBytes();
    switch (state) {
    case handover::Reader::State::Incomplete:
        return;
    case handover::Reader::State::Refused:
        finish(socket, "was refused: it is malformed or too long");
        return;
    case handover::Reader::State::Complete: {
        const QStringList documents = reader.documents();
        socket->write(QByteArray(1, handover::kTaken));
        socket->flush();
        finish(socket, nullptr);
        emit documentsReceived(documents);
        return;
    }
    }
}

bool SingleInstance::makeRoom(const QLocalSocket *socket, qint64 bytes)
{
    const auto fits = [this, bytes] { return m_heldBytes + bytes <= kMostHeldBytes; };
    for (QLocalSocket *peer : m_server.longestIdleFirst()) {
        if (fits())
            break;
        const auto found = m_arrivals.find(peer);
        if (peer != socket && found != m_arrivals.end() && found->second->reader.heldBytes() > 0)
            finish(peer, "gave its room to another");
    }
    return fits();
}

void SingleInstance::finish(QLocalSocket *socket, const char *failure)
{
    const auto found = m_arrivals.find(socket);
    if (found == m_arrivals.end())
        return;
    const std::unique_ptr<Arrival> arrival = std::move(found->second);
    m_arrivals.erase(found);
    if (failure)
        logFailure(failure);
    m_heldBytes -= arrival->reader.heldBytes();
    arrival->late->stop();
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void SingleInstance::logFailure(const char *failure)
{
    if (m_failures++ == 0)
        qWarning("knubo-host: a hand-over of documents %s", failure);
}

void SingleInstance::peerGone()
{
    if (m_server.peers() > 0)
        return;
    if (m_failures > 1)
        qWarning("knubo-host: %d hand-overs of documents failed while many came at once", m_failures);
    m_failures = 0;
}
