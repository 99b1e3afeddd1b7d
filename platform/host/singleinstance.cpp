#include "host/singleinstance.h"

#include "host/handover.h"
#include "os/folders.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <memory>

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
    : m_server(kMostPeers)
{
}

SingleInstance::Start SingleInstance::start(const QStringList &documents, bool handOver)
{
    const QDeadlineTimer deadline(kStartMsec);
    for (;;) {
        if (handOver && SingleInstance::handOver(documents, int(deadline.remainingTime())))
            return Start::HandedOver;
        if (becomeHost(handOver))
            return Start::Host;
        // A run that takes no documents has nothing to wait for.
        if (!handOver || deadline.hasExpired())
            return Start::Refused;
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

bool SingleInstance::becomeHost(bool listen)
{
    if (!m_lock.tryLock())
        return false;
    if (!listen)
        return true;
    connect(&m_server, &os::LocalServer::newConnection, this, &SingleInstance::receive);
    connect(&m_server, &os::LocalServer::refused, this, [this] { logFailure("was refused: too many came at once"); });
    // The lock says that a socket left there is a dead host's.
    if (!m_server.listen(address()))
        qWarning("knubo-host: cannot take hand-overs of documents at %s", qUtf8Printable(address()));
    return true;
}

void SingleInstance::receive(QLocalSocket *socket)
{
    // Any process of this user may connect: it is given the room and the time of one hand-over, and no more.
    socket->setReadBufferSize(kReadAheadBytes);
    auto *late = new QTimer(socket);
    late->setSingleShot(true);
    struct Arrival
    {
        handover::Reader reader;
        bool finished = false;
    };
    const auto arrival = std::make_shared<Arrival>();
    const auto finish = [this, socket, late, arrival](const char *failure) {
        if (std::exchange(arrival->finished, true))
            return;
        if (failure)
            logFailure(failure);
        m_heldBytes -= arrival->reader.heldBytes();
        arrival->reader = handover::Reader();
        late->stop();
        socket->disconnect(this);
        socket->abort();
        socket->deleteLater();
    };

    const auto take = [this, socket, arrival, finish] {
        handover::Reader &reader = arrival->reader;
        // A socket whose peer has gone is closed once it holds nothing more to read.
        const QByteArray bytes = socket->isOpen() ? socket->readAll() : QByteArray();
        if (arrival->finished || bytes.isEmpty())
            return;
        if (m_heldBytes + bytes.size() > kMostHeldBytes) {
            finish("was refused: the hand-overs at once would hold too much");
            return;
        }
        m_heldBytes -= reader.heldBytes();
        const handover::Reader::State state = reader.add(bytes);
        m_heldBytes += reader.heldBytes();
        switch (state) {
        case handover::Reader::State::Incomplete:
            return;
        case handover::Reader::State::Refused:
            finish("was refused: it is malformed or too long");
            return;
        case handover::Reader::State::Complete: {
            const QStringList documents = reader.documents();
            socket->write(QByteArray(1, handover::kTaken));
            socket->flush();
            finish(nullptr);
            emit documentsReceived(documents);
            return;
        }
        }
    };

    connect(socket, &QLocalSocket::readyRead, this, take);
    connect(socket, &QLocalSocket::disconnected, this, [take, finish] {
        take();
        finish("ended before its last document");
    });
    connect(late, &QTimer::timeout, this, [finish] { finish("took too long"); });
    // Counted apart from the socket's other signals, which end with its hand-over.
    connect(socket, &QObject::destroyed, &m_server, [this] { peerGone(); });
    late->start(handover::kMostMsec);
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
