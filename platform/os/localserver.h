#pragma once

#include "os/descriptor.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <vector>

class QLocalSocket;
class QSocketNotifier;

namespace os {

/// A local socket that only this user can reach, and that takes a bounded number of peers at once. A peer over that
/// number is closed at once, or takes the place of a peer that has gone quiet. When the process runs out of
/// descriptors, the peers wait in the socket's queue until there are some again: the server never stops listening,
/// unlike a QLocalServer, which closes and removes its socket on the first peer that it cannot take.
class LocalServer : public QObject
{
    Q_OBJECT

public:
    enum class WhenFull {
        CloseNewcomer, ///< for peers that stay connected, idle or not, for as long as they are served
        /// For peers that come to send something, so that idle ones cannot hold the door shut. A newcomer takes a
        /// peer's place also once the process has fewer than `kSpareDescriptors` left beside the peers, and one
        /// that has sent nothing gives its descriptor to the queue once the process has none left at all.
        EvictLongestIdle,
    };

    /// The descriptors that a server which evicts leaves to the rest of the process while a crowd is on its socket.
    static constexpr int kSpareDescriptors = 8;

    explicit LocalServer(int mostPeers, QObject *parent = nullptr);
    LocalServer(int mostPeers, WhenFull whenFull, QObject *parent = nullptr);
    ~LocalServer() override;

    /// Listens at `path`, in the place of any socket that a process which has ended left there.
    bool listen(const QString &path);
    void close();
    bool isListening() const { return m_listener.isValid(); }

    /// The peers taken and not yet closed, deleted or evicted.
    int peers() const { return int(m_peers.size()); }

    /// The peers in the order in which they give their places: first those that have sent nothing, the first to
    /// come first, then those that have sent something, the one that has been quiet for longest first. One whose
    /// bytes wait to be read counts as heard just now, however long its reader takes to come to them.
    QList<QLocalSocket *> longestIdleFirst() const;

signals:
    /// A peer's socket, a child of the server. It counts as a peer until it is closed, deleted or evicted.
    void newConnection(QLocalSocket *socket);
    /// A peer was closed unread, since `mostPeers` were connected.
    void refused();
    /// With `EvictLongestIdle`, a peer gives its place to a newcomer, or to one that has sent something. It counts no
    /// more as a peer, and is closed once the signal returns, unless its receiver has closed or deleted it already.
    void evicting(QLocalSocket *socket);

private:
    struct Peer
    {
        QLocalSocket *socket;
        quint64 heard; ///< when it connected or last sent something, in the order of `m_events`
        bool hasSent;  ///< anything at all, read or not
    };

    void takePeers();
    void take(Handle peer);
    /// Evicts peers other than `keep` while there are more than `places`, never one that has sent something for a
    /// newcomer that has sent nothing: such a newcomer may take one place more, until it sends.
    void makePlace(int places, bool newcomerHasSent, const QLocalSocket *keep = nullptr);
    /// The peers as longestIdleFirst() orders them.
    std::vector<Peer> giveWayOrder() const;
    void evict(QLocalSocket *socket);
    void heard(const QLocalSocket *socket);
    void forget(const QObject *socket);
    void pauseTaking();

    const int m_mostPeers;
    const WhenFull m_whenFull;
    QString m_path;
    Descriptor m_listener;
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_retry;
    quint64 m_events = 0;      ///< peers that came, and sends heard
    std::vector<Peer> m_peers; ///< in the order in which they came
};

} // namespace os
