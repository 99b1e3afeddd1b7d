#pragma once

#include "os/localserver.h"
#include "os/namedmutex.h"

#include <QStringList>

#include <memory>
#include <unordered_map>

class QLocalSocket;

/// Keeps to one host for each data folder, since the sync processes of two would write the same stores. The host
/// holds the folder's lock for as long as it runs, and a later start hands its documents to it over a local socket.
/// A host that was killed leaves its lock behind it, so the next start takes the folder over.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Start {
        HandedOver, ///< the running host has taken the documents
        Host,       ///< this process is the data folder's host now
        Refused,    ///< a host holds the data folder and did not take the documents
        Failed,     ///< the system refused the data folder's lock: errorString() says why
    };

    /// How long a start may wait for the host to take its documents, or for the data folder to be free.
    static constexpr int kStartMsec = 5000;

    SingleInstance();
    ~SingleInstance() override;

    /// Hands the documents to the running host when `handOver` is set, and otherwise, or if there is no host, becomes
    /// the host, which takes the documents of later starts only when `handOver` is set. A start that does not hand
    /// over, such as a run that saves a picture, is refused at once beside a host.
    Start start(const QStringList &documents, bool handOver);

    /// The lock file, or its folder, and the system's reason, after a start that failed.
    QString errorString() const { return m_lock.errorString(); }

    /// True once the running host has said that it has taken the documents.
    static bool handOver(const QStringList &documents, int timeoutMsec = kStartMsec);

signals:
    void documentsReceived(const QStringList &documents);

private:
    struct Arrival;

    /// Host or Refused, or Failed when the lock cannot be asked for.
    Start becomeHost(bool listen);
    /// Reads one hand-over, and drops the connection once it is read, refused or late.
    void receive(QLocalSocket *socket);
    /// Reads what has arrived of a hand-over.
    void take(QLocalSocket *socket);
    /// Makes room for `bytes` more of the hand-over at `socket`: peers that have gone quiet give theirs, the one
    /// that has been quiet longest first. False if there is none even then.
    bool makeRoom(const QLocalSocket *socket, qint64 bytes);
    /// Ends a hand-over and drops its connection, logging `failure` unless it is null.
    void finish(QLocalSocket *socket, const char *failure);
    /// Logs the first failure of a crowd of peers at once, and how many failed in all once the crowd is gone.
    void logFailure(const char *failure);
    void peerGone();

    os::NamedMutex m_lock{"host"};
    /// The hand-overs being read, each until it is read, refused or late.
    std::unordered_map<QLocalSocket *, std::unique_ptr<Arrival>> m_arrivals;
    qint64 m_heldBytes = 0; ///< what all hand-overs that are being read hold
    int m_failures = 0;     ///< the failed hand-overs since no peer was connected
    os::LocalServer m_server;
};
