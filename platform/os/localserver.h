#pragma once

#include "os/descriptor.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <vector>

class QLocalSocket;
class QSocketNotifier;

namespace os {

/// A local socket that only this user can reach, and that takes a bounded number of peers at once. A peer over that
/// number is closed at once, or takes the place of the peer that has been idle longest. When the process runs out of
/// descriptors, the peers wait in the socket's queue until there are some again: the server never stops listening,
/// unlike a QLocalServer, which closes and removes its socket on the first peer that it cannot take.
class LocalServer : public QObject
{
    Q_OBJECT

public:
    enum class WhenFull {
        CloseNewcomer,    ///< for peers that stay connected, idle or not, for as long as they are served
        EvictLongestIdle, ///< for peers that come to send something, so that idle ones cannot hold the door shut
    };

    explicit LocalServer(int mostPeers, QObject *parent = nullptr);
    LocalServer(int mostPeers, WhenFull whenFull, QObject *parent = nullptr);
    ~LocalServer() override;

    /// Listens at `path`, in the place of any socket that a process which has ended left there.
    bool listen(const QString &path);
    void close();
    bool isListening() const { return m_listener.isValid(); }

    /// The peers taken and not yet deleted or evicted.
    int peers() const { return int(m_peers.size()); }

    /// The peers, the one that has sent nothing for longest first. One whose bytes wait to be read counts as heard
    /// just now, however long its reader takes to come to them.
    QList<QLocalSocket *> longestIdleFirst() const;

signals:
    /// A peer's socket, a child of the server. It counts as a peer until it is deleted or evicted.
    void newConnection(QLocalSocket *socket);
    /// A peer was closed unread, since `mostPeers` were connected.
    void refused();
    /// With `EvictLongestIdle`, a peer gives its place to a newcomer. It counts no more as a peer, and is closed
    /// once the signal returns, unless its receiver has closed or deleted it already.
    void evicting(QLocalSocket *socket);

private:
    struct Peer
    {
        QLocalSocket *socket;
        qint64 heardMsec; ///< when it connected or last sent something, on `m_clock`
    };

    void takePeers();
    void take(Handle peer);
    bool evictLongestIdle();
    void heard(const QLocalSocket *socket);
    void forget(const QObject *socket);
    void pauseTaking();

    const int m_mostPeers;
    const WhenFull m_whenFull;
    QString m_path;
    Descriptor m_listener;
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_retry;
    QElapsedTimer m_clock;
    std::vector<Peer> m_peers; ///< in the order in which they came
};

} // namespace os
