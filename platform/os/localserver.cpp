#include "os/localserver.h"

#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>

#include <cerrno>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace os {
namespace {

constexpr int kQueuedPeers = 64;
/// A crowd that keeps connecting still leaves the event loop its turn.
constexpr int kPeersAtOnce = 32;
/// How soon a server that ran out of descriptors tries again.
constexpr int kRetryMsec = 100;

bool isLackOfResources(int error)
{
    return error == EMFILE || error == ENFILE || error == ENOBUFS || error == ENOMEM;
}

} // namespace

LocalServer::LocalServer(int mostPeers, QObject *parent)
    : QObject(parent)
    , m_mostPeers(mostPeers)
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
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), name.size());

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
        if (isLackOfResources(errno))
            pauseTaking();
        return;
    }
}

void LocalServer::take(Handle peer)
{
    if (m_peers >= m_mostPeers) {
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
    ++m_peers;
    connect(socket, &QObject::destroyed, this, [this] { --m_peers; });
    emit newConnection(socket);
}

void LocalServer::pauseTaking()
{
    // The socket stays readable while peers wait: asking again at once would only spin.
    if (m_notifier)
        m_notifier->setEnabled(false);
    m_retry.start();
}

} // namespace os
