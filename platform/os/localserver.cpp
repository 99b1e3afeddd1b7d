#include "os/localserver.h"

#include "os/localexchange.h"

#include <QFile>
#include <QLocalSocket>
#include <QPointer>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <dirent.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace os {
namespace {

constexpr int kQueuedPeers = 64;
/// A crowd that keeps connecting still leaves the event loop its turn.
constexpr int kPeersAtOnce = 32;
/// How soon a server that ran out of descriptors tries again. The system tells of no descriptor that the process gives
/// back, so this is a poll; a peer waiting in the queue meanwhile is only delayed.
constexpr int kRetryMsec = 100;

bool isLackOfResources(int error)
{
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

/// Bytes that have come from the peer and wait in the system's buffer.
bool hasWaitingBytes(Handle peer)
{
    int waiting = 0;
    return ::ioctl(peer, FIONREAD, &waiting) == 0 && waiting > 0;
}

/// Bytes that have come from the peer and are not yet read, in the socket's buffer or still in the system's.
bool hasUnreadBytes(const QLocalSocket &socket)
{
    return socket.bytesAvailable() > 0 || hasWaitingBytes(Handle(socket.socketDescriptor()));
}

/// The descriptors that the process has open, or -1 when it cannot tell, as when it has none left to look.
int openDescriptors()
{
    DIR *folder = ::opendir("/proc/self/fd");
    if (!folder)
        return -1;
    int open = -1; // the folder's own
    while (const dirent *entry = ::readdir(folder)) {
        if (entry->d_name[0] != '.')
            ++open;
    }
    ::closedir(folder);
    return open;
}

/// True when the process has fewer than `LocalServer::kSpareDescriptors` descriptors left beside `peer`. The system
/// gives the lowest free descriptor, so every one below `peer` is taken, and at most those above it are free.
bool isShortOfDescriptors(Handle peer)
{
    rlimit limit = {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return false;
    const rlim_t wanted = LocalServer::kSpareDescriptors;
    if (rlim_t(peer) + 1 + wanted > limit.rlim_cur)
        return true;
    const int open = openDescriptors();
    return open < 0 || rlim_t(open) + wanted > limit.rlim_cur;
}

} // namespace

LocalServer::LocalServer(int mostPeers, QObject *parent)
    : LocalServer(mostPeers, WhenFull::CloseNewcomer, parent)
{
}

LocalServer::LocalServer(int mostPeers, WhenFull whenFull, QObject *parent)
    : QObject(parent)
    , m_mostPeers(mostPeers)
    , m_whenFull(whenFull)
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMsec);
    connect(&m_retry, &QTimer::timeout, this, [this] {
        if (m_notifier)
            m_notifier->setEnabled(true);
        takePeers();
    });
}

LocalServer::~LocalServer()
{
    close();
}

bool LocalServer::listen(const QString &path)
{
    close();
    sockaddr_un address = {};
    if (!localSocketAddress(path, address))
        return false;
    const QByteArray name = QFile::encodeName(path);

    Descriptor listener(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!listener.isValid())
        return false;
    ::unlink(name.constData());
    // Nobody can connect before listen(), so the socket is this user's alone from its first peer on.
    if (::bind(listener.handle(), reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0)
        return false;
    if (::chmod(name.constData(), S_IRUSR | S_IWUSR) != 0 || ::listen(listener.handle(), kQueuedPeers) != 0) {
        ::unlink(name.constData());
        return false;
    }
    m_path = path;
    m_listener = std::move(listener);
    m_notifier = new QSocketNotifier(m_listener.handle(), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &LocalServer::takePeers);
    return true;
}

void LocalServer::close()
{
    if (!m_listener.isValid())
        return;
    m_retry.stop();
    delete std::exchange(m_notifier, nullptr);
    m_listener = Descriptor();
    ::unlink(QFile::encodeName(std::exchange(m_path, {})).constData());
}

void LocalServer::takePeers()
{
    for (int taken = 0; taken < kPeersAtOnce && m_listener.isValid(); ++taken) {
        const Handle peer = ::accept4(m_listener.handle(), nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (peer >= 0) {
            take(peer);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO)
            continue;
        if (!isLackOfResources(errno))
            return;
        // A peer that has sent nothing gives its descriptor to the one at the head of the queue, which may have sent
        // its all. Those that have sent something keep theirs for a newcomer that may have sent nothing.
        const std::vector<Peer> order = m_whenFull == WhenFull::EvictLongestIdle ? giveWayOrder() : std::vector<Peer>();
        if (order.empty() || order.front().hasSent) {
            pauseTaking();
            return;
        }
        evict(order.front().socket);
    }
}

void LocalServer::take(Handle peer)
{
    const bool hasSent = hasWaitingBytes(peer);
    if (m_whenFull == WhenFull::EvictLongestIdle) {
        // A newcomer beside too few descriptors takes the place of another, so that their number stays.
        makePlace(isShortOfDescriptors(peer) ? peers() - 1 : m_mostPeers - 1, hasSent);
    } else if (peers() >= m_mostPeers) {
        ::close(peer);
        emit refused();
        return;
    }
    auto *socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(peer)) {
        ::close(peer);
        delete socket;
        return;
    }
    m_peers.push_back({socket, ++m_events, hasSent});
    connect(socket, &QObject::destroyed, this, &LocalServer::forget);
    // One that its receiver has closed holds no descriptor, and has no place to give.
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { forget(socket); });
    // Before the receiver's own connection, so that what a peer sends counts before it is read.
    if (m_whenFull == WhenFull::EvictLongestIdle)
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { heard(socket); });
    emit newConnection(socket);
}

void LocalServer::makePlace(int places, bool newcomerHasSent, const QLocalSocket *keep)
{
    while (peers() > qMax(places, 0)) {
        const std::vector<Peer> order = giveWayOrder();
        const auto first =
            std::find_if(order.begin(), order.end(), [keep](const Peer &peer) { return peer.socket != keep; });
        if (first == order.end() || (first->hasSent && !newcomerHasSent))
            return;
        evict(first->socket);
    }
}

std::vector<LocalServer::Peer> LocalServer::giveWayOrder() const
{
    std::vector<Peer> peers = m_peers;
    for (Peer &peer : peers) {
        if (hasUnreadBytes(*peer.socket))
            peer = {peer.socket, m_events + 1, true};
    }
    std::stable_sort(peers.begin(), peers.end(), [](const Peer &one, const Peer &other) {
        return std::pair(one.hasSent, one.heard) < std::pair(other.hasSent, other.heard);
    });
    return peers;
}

QList<QLocalSocket *> LocalServer::longestIdleFirst() const
{
    QList<QLocalSocket *> sockets;
    for (const Peer &peer : giveWayOrder())
        sockets << peer.socket;
    return sockets;
}

void LocalServer::evict(QLocalSocket *socket)
{
    const QPointer<QLocalSocket> evicted = socket;
    forget(socket);
    emit evicting(socket);
    if (evicted)
        evicted->abort();
}

void LocalServer::heard(const QLocalSocket *socket)
{
    const auto peer =
        std::find_if(m_peers.begin(), m_peers.end(), [socket](const Peer &one) { return one.socket == socket; });
    if (peer == m_peers.end())
        return;
    *peer = {peer->socket, ++m_events, true};
    // A newcomer that had sent nothing, kept beside peers that all had, gives one of them its place now.
    makePlace(m_mostPeers, true, socket);
}

void LocalServer::forget(const QObject *socket)
{
    // Only its address is compared: a socket that is being destroyed is no longer a QLocalSocket.
    std::erase_if(m_peers, [socket](const Peer &peer) { return static_cast<const QObject *>(peer.socket) == socket; });
}

void LocalServer::pauseTaking()
{
    // The socket stays readable while peers wait: asking again at once would only spin.
    if (m_notifier)
        m_notifier->setEnabled(false);
    m_retry.start();
}

} // namespace os
