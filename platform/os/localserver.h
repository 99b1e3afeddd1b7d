#pragma once

#include "os/descriptor.h"

#include <QObject>
#include <QString>
#include <QTimer>

class QLocalSocket;
class QSocketNotifier;

namespace os {

/// A local socket that only this user can reach, and that takes a bounded number of peers at once. A peer over that
/// number is closed at once. When the process runs out of descriptors, the peers wait in the socket's queue until
/// there are some again: the server never stops listening, unlike a QLocalServer, which closes and removes its socket
/// on the first peer that it cannot take.
class LocalServer : public QObject
{
    Q_OBJECT

public:
    explicit LocalServer(int mostPeers, QObject *parent = nullptr);
    ~LocalServer() override;

    /// Listens at `path`, in the place of any socket that a process which has ended left there.
    bool listen(const QString &path);
    void close();
    bool isListening() const { return m_listener.isValid(); }

    /// The peers taken and not yet deleted.
    int peers() const { return m_peers; }

signals:
    /// A peer's socket, a child of the server. It counts as a peer until it is deleted.
    void newConnection(QLocalSocket *socket);
    /// A peer was closed unread, since `mostPeers` were connected.
    void refused();

private:
    void takePeers();
    void take(Handle peer);
    void pauseTaking();

    const int m_mostPeers;
    QString m_path;
    Descriptor m_listener;
    QSocketNotifier *m_notifier = nullptr;
    QTimer m_retry;
    int m_peers = 0;
};

} // namespace os
