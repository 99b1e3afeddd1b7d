#pragma once

#include "os/descriptor.h"

#include <QByteArray>
#include <QString>

struct sockaddr_un;

namespace os {

/// Fills `address` with that of the local socket at `path`. False for a path that no such address holds.
bool localSocketAddress(const QString &path, sockaddr_un &address);

/// What a local server answered.
struct LocalAnswer
{
    enum class State {
        Closed,  ///< the server closed the connection; `bytes` holds what it sent before that, perhaps nothing
        TooLong, ///< the server sent more than it may: `bytes` holds as much as it may send
    };
    State state;
    QByteArray bytes;
};

/// One request to a local server, whose calls wait for the server for as long as it takes: the system ends each wait
/// once the server takes the connection, reads the request, answers or goes. So a server whose queue is full, that
/// is stopped or busy, or that takes its time to do what it was asked, is waited for, and one that ends is not.
class LocalClient
{
public:
    /// Connects to the server at `path`, waiting while its queue is full. False if nothing listens there.
    bool connect(const QString &path);

    enum class Reach {
        Connected, ///< as connect() does
        Full,      ///< the server listens, and its queue is full: connect() waits for a place
        Nothing,   ///< nothing listens there
    };
    /// Connects to the server at `path` unless that has to wait.
    Reach tryConnect(const QString &path);

    /// Sends `request` whole and reads the answer until the server closes its end. `mostAnswerBytes` bounds what
    /// is read of a server that is not what it seems. A server that closes before it has read the request whole
    /// has answered nothing.
    LocalAnswer exchange(const QByteArray &request, qint64 mostAnswerBytes);

private:
    Descriptor m_peer;
};

} // namespace os
