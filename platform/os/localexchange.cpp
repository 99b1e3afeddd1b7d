#include "os/localexchange.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace os {
namespace {

/// Read from the socket at a time.
constexpr int kReadBytes = 4096;

bool isInterrupted(ssize_t result)
{
    return result < 0 && errno == EINTR;
}

/// Connects, waiting while the server's queue is full: a blocking connection to a local socket waits for a place.
bool connectTo(Handle peer, const QString &path)
{
    sockaddr_un address = {};
    if (!localSocketAddress(path, address))
        return false;
    int result;
    do
        result = ::connect(peer, reinterpret_cast<const sockaddr *>(&address), sizeof(address));
    while (result != 0 && errno == EINTR);
    return result == 0;
}

bool sendAll(Handle peer, const QByteArray &bytes)
{
    for (qint64 sent = 0; sent < bytes.size();) {
        const ssize_t written = ::send(peer, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (written < 0 && !isInterrupted(written))
            return false;
        sent += qMax<ssize_t>(written, 0);
    }
    return true;
}

} // namespace

bool localSocketAddress(const QString &path, sockaddr_un &address)
{
    const QByteArray name = QFile::encodeName(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || size_t(name.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, name.constData(), name.size());
    return true;
}

bool LocalClient::connect(const QString &path)
{
    m_peer = Descriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0));
    if (m_peer.isValid() && connectTo(m_peer.handle(), path))
        return true;
    m_peer = Descriptor();
    return false;
}

LocalClient::Reach LocalClient::tryConnect(const QString &path)
{
    sockaddr_un address = {};
    m_peer = Descriptor(::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!m_peer.isValid() || !localSocketAddress(path, address)) {
        m_peer = Descriptor();
        return Reach::Nothing;
    }
    // A local socket connects at once or not at all, and says so.
    if (::connect(m_peer.handle(), reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0) {
        ::fcntl(m_peer.handle(), F_SETFL, ::fcntl(m_peer.handle(), F_GETFL) & ~O_NONBLOCK);
        return Reach::Connected;
    }
    const bool full = errno == EAGAIN;
    m_peer = Descriptor();
    return full ? Reach::Full : Reach::Nothing;
}

LocalAnswer LocalClient::exchange(const QByteArray &request, qint64 mostAnswerBytes)
{
    const Descriptor peer = std::move(m_peer);
    if (!peer.isValid() || !sendAll(peer.handle(), request))
        return {LocalAnswer::State::Closed, {}};
    QByteArray answer;
    char buffer[kReadBytes];
    for (;;) {
        const ssize_t read = ::recv(peer.handle(), buffer, sizeof(buffer), 0);
        if (isInterrupted(read))
            continue;
        if (read <= 0)
            return {LocalAnswer::State::Closed, answer};
        const qint64 room = mostAnswerBytes - answer.size();
        answer.append(buffer, int(qMin<qint64>(read, room)));
        if (read > room)
            return {LocalAnswer::State::TooLong, answer};
    }
}

} // namespace os
