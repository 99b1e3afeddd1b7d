#pragma once

#include "host/handover.h"
#include "os/localserver.h"
#include "os/namedmutex.h"

#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>
#include <unordered_map>

class QLocalSocket;

/// Keeps to one host for each data folder, since the sync processes of two would write the same stores. The host
/// holds the folder's lock for as long as it runs, and a later start hands its documents to it over a local socket.
/// A host that was killed leaves its lock behind it, so the next start takes the folder over.
///
/// A start decides behind a second lock, the door, which a host also holds from its lock until it listens, and from
/// when it stops listening until it lets go of its lock. So a start that finds the folder held and nothing listening
/// knows that its host takes no documents, and one that is not answered waits for the host's answer or its end.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    enum class Start {
        HandedOver, ///< the running host has taken the documents: answer() says what became of them
        Host,       ///< this process is the data folder's host now
        Refused,    ///< a host holds the data folder and takes no documents, or turned these away again and again
        Failed,     ///< the system refused the data folder's lock: errorString() says why
    };

    /// Tells a second start the fate of its next document, once it is decided: called once for each, in their order.
    /// The start may have gone.
    using Answer = std::function<void(const handover::Told &told)>;

    /// How long a start waits for the running host before it says that it waits. It waits on.
    static constexpr int kNoticeMsec = 1000;
    /// How often in a row a start asks again when the running host closes the connection before it has the
    /// documents, as it does to make room when many come at once, before it gives up and says so.
    static constexpr int kMostDrops = 100;

    SingleInstance();
    ~SingleInstance() override;

    /// Hands the documents to the running host when `handOver` is set, and otherwise, or if there is no host, becomes
    /// the host, which takes the documents of later starts only when `handOver` is set. A start that does not hand
    /// over, such as a run that saves a picture, is refused at once beside a host. A start waits for the running
    /// host for as long as it takes to answer, and calls `waiting` once from a thread of its own, if it is set,
    /// when that has taken `kNoticeMsec`.
    Start start(const QStringList &documents, bool handOver, const std::function<void()> &waiting = {});

    /// After a start that failed, the lock file, or its folder, and the system's reason; after one that was refused,
    /// why the host did not take the documents.
    QString errorString() const { return m_error; }

    /// What the running host told of the documents, after a start that handed them over.
    const handover::Answer &answer() const { return m_answer; }

    /// One hand-over to the running host, as a start makes it, without the locks: what the host told once it had
    /// the documents, or nothing if nothing listens or the host closed before.
    static std::optional<handover::Answer> handOver(const QStringList &documents);

signals:
    /// The documents of a second start, which waits for `answer`.
    void documentsReceived(const QStringList &documents, const SingleInstance::Answer &answer);

private:
    struct Arrival;

    /// Host once it has taken the data folder's lock and listens, if `listen`.
    bool becomeHost(bool listen);
    /// Reads one hand-over, and drops the connection once it is read, refused or late.
    void receive(QLocalSocket *socket);
    /// Reads what has arrived of a hand-over.
    void take(QLocalSocket *socket);
    /// Tells the second start at `socket` that its documents are taken, and hands them on with its answer.
    void deliver(QLocalSocket *socket, QStringList documents);
    /// Gives up the connection of a second start that waits for its answer, and tells it so.
    void drop(QLocalSocket *socket);
    /// Makes room for `bytes` more of the hand-over at `socket`: peers that have gone quiet give theirs, the one
    /// that has been quiet longest first. False if there is none even then.
    bool makeRoom(const QLocalSocket *socket, qint64 bytes);
    /// Ends a hand-over and drops its connection, logging `failure` unless it is null.
    void finish(QLocalSocket *socket, const char *failure);
    /// Logs the first failure of a crowd of peers at once, and how many failed in all once the crowd is gone.
    void logFailure(const char *failure);
    void peerGone();

    os::NamedMutex m_lock{"host"};
    bool m_hosting = false; ///< holds `m_lock`
    QString m_error;
    handover::Answer m_answer{{}, handover::Answer::End::Whole};
    /// The hand-overs being read, each until it is read, refused or late.
    std::unordered_map<QLocalSocket *, std::unique_ptr<Arrival>> m_arrivals;
    /// The second starts whose documents are taken, each until it has its answer or goes.
    QSet<QLocalSocket *> m_answering;
    qint64 m_heldBytes = 0; ///< what all hand-overs that are being read hold
    int m_failures = 0;     ///< the failed hand-overs since no peer was connected
    os::LocalServer m_server;
};

Q_DECLARE_METATYPE(SingleInstance::Answer)
