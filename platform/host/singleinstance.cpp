#include "host/singleinstance.h"

#include "os/folders.h"
#include "os/localexchange.h"

#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

/// The second starts that the host reads at once. Each holds a descriptor until it is read, refused or late.
constexpr int kMostPeers = 16;
/// What all hand-overs that are read at once may hold: one of the longest, or many of the usual few lines.
constexpr qint64 kMostHeldBytes = handover::kMostBytes;
/// What a socket reads ahead of the reader.
constexpr qint64 kReadAheadBytes = 64 << 10;

QString address()
{
    return os::socketPath("host");
}

/// The lock behind which a start decides whether it hands over or hosts, and a host listens or stops listening.
QString door()
{
    return QStringLiteral("host door");
}

/// Calls `notice` once, from a thread of its own, unless it is destroyed within `SingleInstance::kNoticeMsec`.
class WaitNotice
{
public:
    explicit WaitNotice(const std::function<void()> &notice)
    {
        if (!notice)
            return;
        m_thread = std::thread([this, notice] {
            std::unique_lock<std::mutex> lock(m_mutex);
            const auto moment = std::chrono::milliseconds(SingleInstance::kNoticeMsec);
            if (!m_ended.wait_for(lock, moment, [this] { return m_done; }))
                notice();
        });
    }

    ~WaitNotice()
    {
        if (!m_thread.joinable())
            return;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_thread;
};

/// What the host told once it had the documents, or nothing if it closed before that.
std::optional<handover::Answer> exchange(os::LocalClient &client, const QStringList &documents)
{
    const os::LocalAnswer answer =
        client.exchange(handover::encode(documents), handover::mostAnswerBytes(documents.size()));
    std::optional<handover::Answer> told = handover::decodeAnswer(answer.bytes, documents.size());
    // An answer that goes on is not believed, but for its first byte.
    if (told && answer.state == os::LocalAnswer::State::TooLong)
        told = handover::Answer{{}, handover::Answer::End::Garbled};
    return told;
}

} // namespace

SingleInstance::SingleInstance()
    : m_server(kMostPeers, os::LocalServer::WhenFull::EvictLongestIdle)
{
    qRegisterMetaType<SingleInstance::Answer>("SingleInstance::Answer");
}

SingleInstance::~SingleInstance()
{
    // The server deletes the sockets after this, and a socket that closes then says so.
    for (const auto &[socket, arrival] : m_arrivals)
        socket->disconnect(this);
    for (QLocalSocket *socket : std::as_const(m_answering))
        socket->disconnect(this);
    if (!m_hosting)
        return;
    // A start that finds the data folder held finds the host as it was: listening, or not at all.
    os::NamedMutex closing(door());
    closing.lock();
    m_server.close();
    m_lock.unlock();
}

SingleInstance::Start SingleInstance::start(const QStringList &documents, bool handOver,
                                            const std::function<void()> &waiting)
{
    const WaitNotice notice(handOver ? waiting : std::function<void()>());
    for (int drops = 0; drops < kMostDrops; ++drops) {
        os::NamedMutex deciding(door());
        if (!deciding.lock()) {
            // The folder's own lock names the reason as the user knows it, where the folder refuses both.
            const bool folderLocks = m_lock.tryLock();
            m_error = folderLocks || m_lock.errorString().isEmpty() ? deciding.errorString() : m_lock.errorString();
            m_lock.unlock();
            return Start::Failed;
        }
        if (becomeHost(handOver))
            return Start::Host;
        if (!m_lock.errorString().isEmpty()) {
            m_error = m_lock.errorString();
            return Start::Failed;
        }
        if (!handOver)
            return Start::Refused;
        // The host listens if it ever will: it takes documents, or none.
        os::LocalClient client;
        const os::LocalClient::Reach reach = client.tryConnect(address());
        if (reach == os::LocalClient::Reach::Nothing && !os::NamedMutex::exists("host"))
            continue; // it has been killed meanwhile
        if (reach == os::LocalClient::Reach::Nothing) {
            m_error = QString("it takes no documents: nothing listens at %1").arg(address());
            return Start::Refused;
        }
        // A host that stops listening takes the door first: the start waits for a place in its queue without it.
        deciding.unlock();
        if (reach == os::LocalClient::Reach::Full && !client.connect(address()))
            continue;
        if (const auto answer = exchange(client, documents)) {
            m_answer = *answer;
            return Start::HandedOver;
        }
        // The host has gone, or made room for others: ask again.
    }
    m_error = QString("it closed the connection %1 times before it had them").arg(kMostDrops);
    return Start::Refused;
}

std::optional<handover::Answer> SingleInstance::handOver(const QStringList &documents)
{
    os::LocalClient client;
    if (!client.connect(address()))
        return std::nullopt;
    return exchange(client, documents);
}

bool SingleInstance::becomeHost(bool listen)
{
    if (!m_lock.tryLock())
        return false;
    m_hosting = true;
    if (!listen)
        return true;
    connect(&m_server, &os::LocalServer::newConnection, this, &SingleInstance::receive);
    connect(&m_server, &os::LocalServer::refused, this, [this] { logFailure("was refused: too many came at once"); });
    connect(&m_server, &os::LocalServer::evicting, this, [this](QLocalSocket *socket) {
        // One whose documents are taken is told that it goes without the rest of its answer.
        drop(socket);
        finish(socket, "gave its place to a newcomer");
    });
    // The lock says that a socket left there is a dead host's.
    if (!m_server.listen(address()))
        qWarning("knubo-host: cannot take hand-overs of documents at %s", qUtf8Printable(address()));
    return true;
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
    connect(late, &QTimer::timeout, this, [this, socket] {
        // A host that was stopped reads what came meanwhile before it looks at the clock.
        take(socket);
        finish(socket, "took too long");
    });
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
    case handover::Reader::State::Complete:
        deliver(socket, reader.documents());
        return;
    }
}

void SingleInstance::deliver(QLocalSocket *socket, QStringList documents)
{
    // A copy: the reader that holds them goes with the arrival.
    const auto found = m_arrivals.find(socket);
    m_heldBytes -= found->second->reader.heldBytes();
    QTimer *late = found->second->late;
    m_arrivals.erase(found);
    socket->disconnect(this);
    late->disconnect(this);
    socket->write(QByteArray(1, handover::kTaken));
    socket->flush();
    // From now on the start waits for the answer, however long the documents take. It is not read any more.
    late->stop();
    m_answering.insert(socket);
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
        if (m_answering.remove(socket))
            socket->deleteLater();
    });
    const QPointer<QLocalSocket> answering = socket;
    const QPointer<SingleInstance> self = this;
    const auto close = [self, answering, late] {
        self->m_answering.remove(answering);
        answering->disconnect(self);
        // An answer that a peer does not read is given up as late as a hand-over.
        QObject::connect(late, &QTimer::timeout, answering, &QLocalSocket::abort);
        QObject::connect(answering, &QLocalSocket::disconnected, answering, &QObject::deleteLater);
        late->start(handover::kMostMsec);
        answering->disconnectFromServer();
    };
    if (documents.isEmpty())
        close();
    const auto untold = std::make_shared<qsizetype>(documents.size());
    const auto told = [self, answering, untold, close](const handover::Told &fate) {
        if (!self || !answering || !self->m_answering.contains(answering) || *untold == 0)
            return;
        answering->write(handover::encodeTold(fate));
        answering->flush(); // so that the start knows it even if this host then ends
        if (--*untold == 0)
            close();
    };
    emit documentsReceived(documents, told);
}

void SingleInstance::drop(QLocalSocket *socket)
{
    if (!m_answering.remove(socket))
        return;
    socket->write(QByteArray(1, handover::kDropped));
    socket->flush();
    socket->deleteLater();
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
