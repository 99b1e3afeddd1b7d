#include "shell/syncprocesslink.h"

#include "messages/synclink.h"
#include "os/folders.h"
#include "os/localserver.h"
#include "os/process.h"
#include "widgets/logger.h"

#include <QBuffer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>

#include <sys/un.h>

#include <utility>

namespace {

constexpr char kProgram[] = "/tyxcloudsvr";
/// How long the host, at its end or when the user stops the sync process, waits for the process to end by itself. The
/// user is made to wait that long at most: one that is stopped or stuck is killed then, and its running mark stays in
/// the run folder until the next sync process takes it over. Nothing is told, since nothing is lost.
constexpr int kExitWaitMs = 1000;
/// The sync process, and those before it whose sockets wait to be deleted. A stranger goes as soon as it is taken.
constexpr int kMostPeers = 8;
/// Short, since the whole path of a local socket has to fit in its address.
constexpr char kSocketName[] = "/sync";
constexpr qsizetype kLongestSocketPath = sizeof(sockaddr_un::sun_path) - 1;

/// What the host asks of the sync process's allocator. At its start the process parses the whole description, which
/// for a big cloud takes tens of megabytes that it has only just asked for, and answers with a listing of megabytes.
/// The system hands such memory out as it is first touched, and in small pages that costs about as much as the parse:
/// large pages, where the system gives them on request, and large blocks taken from the same heap rather than mapped
/// one by one, leave a quarter of the faults.
constexpr char kAllocatorSettings[] = "GLIBC_TUNABLES";
constexpr char kFewerFaults[] = "glibc.malloc.hugetlb=1:glibc.malloc.mmap_threshold=33554432";

/// The host's environment, with what it asks of the allocator. What the user asks comes last, and wins.
QProcessEnvironment processEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString asked = environment.value(kAllocatorSettings);
    environment.insert(kAllocatorSettings,
                       asked.isEmpty() ? QString(kFewerFaults) : QString("%1:%2").arg(kFewerFaults, asked));
    return environment;
}

/// Where the host listens while the sync process starts.
QString address()
{
    return os::runtimeFolder() + kSocketName;
}

/// Ends the process as it ends by itself, so that it lets go of its running mark and files: one that serves a socket
/// ends once that has closed, after what it was asked before, and one that has not connected yet when it is asked to.
void endProcess(QProcess &process, bool socketClosed)
{
    if (!socketClosed)
        process.terminate();
    if (process.waitForFinished(kExitWaitMs))
        return;
    process.kill();
    process.waitForFinished(kExitWaitMs);
}

QString listenFailureText(const QString &path)
{
    if (QFile::encodeName(path).size() <= kLongestSocketPath)
        return QString("The sync process cannot be started: no socket can listen at %1.").arg(path);
    return QString("The sync process cannot be started: the path %1 is too long for a local socket, which takes %2 "
                   "bytes at most. Choose a data folder with a shorter path.")
        .arg(path, QString::number(kLongestSocketPath));
}

} // namespace

SyncProcessLink::SyncProcessLink(QObject *parent)
    : QObject(parent)
    , m_server(new os::LocalServer(kMostPeers, this))
{
    connect(m_server, &os::LocalServer::newConnection, this, &SyncProcessLink::onConnection);
}

SyncProcessLink::~SyncProcessLink()
{
    if (!m_process)
        return;
    // Let it finish what it was asked last, such as a sign-out, before its QProcess kills it.
    m_process->disconnect(this);
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->flush();
        m_socket->abort();
    }
    if (m_process->state() != QProcess::NotRunning)
        endProcess(*m_process, m_socket != nullptr);
}

void SyncProcessLink::start()
{
    if (m_process)
        return;
    if (!listen()) {
        emit gone();
        return;
    }
    m_process = new QProcess(this);
    m_process->setProcessChannelMode(QProcess::ForwardedChannels);
    m_process->setProcessEnvironment(processEnvironment());
    connect(m_process, &QProcess::stateChanged, this, [this](QProcess::ProcessState state) {
        if (state == QProcess::NotRunning)
            stop();
    });
    // One that cannot even be started, as when no descriptor is left for its pipes, changes no state: it never ran.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            stop();
    });
    m_process->start(os::installFolder() + kProgram, {address()});
}

bool SyncProcessLink::listen()
{
    // Only this user may enter the folder, and one host at a time holds the data folder: a socket at the address is
    // one that a host which was killed left.
    const QString path = address();
    if (m_server->listen(path))
        return true;
    if (!std::exchange(m_listenFailureLogged, true))
        KxLoggerLite::writeError(synclink::kLogModule, listenFailureText(path));
    return false;
}

void SyncProcessLink::stop()
{
    QProcess *process = std::exchange(m_process, nullptr);
    if (!process)
        return;
    m_server->close();
    m_backlog.clear();
    const bool connected = m_socket != nullptr;
    if (m_socket) {
        readFrames();
        m_socket->disconnect(this);
        // The process takes the socket's end for the host's, once it has read what was sent before.
        m_socket->flush();
        m_socket->abort();
        std::exchange(m_socket, nullptr)->deleteLater();
    }
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning)
        endProcess(*process, connected);
    process->deleteLater();
    emit gone();
}

qint64 SyncProcessLink::processId() const
{
    return m_process ? m_process->processId() : 0;
}

bool SyncProcessLink::send(const synclink::Frame &frame)
{
    if (m_socket) {
        synclink::writeFrame(*m_socket, frame);
    } else if (m_process) {
        QBuffer backlog(&m_backlog);
        backlog.open(QIODevice::Append);
        synclink::writeFrame(backlog, frame);
    }
    return isRunning();
}

bool SyncProcessLink::waitForData(QDeadlineTimer deadline)
{
    return m_socket && m_socket->waitForReadyRead(static_cast<int>(deadline.remainingTime()));
}

void SyncProcessLink::onConnection(QLocalSocket *socket)
{
    // Any process of this user may connect to the socket: only the one started here is the sync process. The others
    // go at once, so that a crowd of them holds neither descriptors nor the room of the sync process.
    if (m_socket || !m_process || os::peerProcessId(socket->socketDescriptor()) != m_process->processId()) {
        socket->abort();
        delete socket;
        return;
    }
    accept(socket);
    m_server->close();
}

void SyncProcessLink::accept(QLocalSocket *socket)
{
    m_socket = socket;
    m_socket->setParent(this);
    connect(m_socket, &QLocalSocket::readyRead, this, &SyncProcessLink::readFrames);
    // Queued, because the socket may close in the middle of a read.
    connect(
        m_socket, &QLocalSocket::disconnected, this,
        [this, socket = m_socket] {
            if (socket == m_socket)
                stop();
        },
        Qt::QueuedConnection);
    m_socket->write(std::exchange(m_backlog, {}));
}

void SyncProcessLink::readFrames()
{
    // A receiver may stop the link.
    while (m_socket) {
        const synclink::FrameRead read = synclink::readFrame(*m_socket);
        switch (read.state) {
        case synclink::FrameRead::State::Incomplete:
            return;
        case synclink::FrameRead::State::Refused:
            KxLoggerLite::writeWarning(synclink::kLogModule,
                                       "The sync process sent a frame that is too long or malformed");
            // What it has sent so far goes with the socket, so that stopping reads none of it.
            m_socket->abort();
            stop();
            return;
        case synclink::FrameRead::State::Complete:
            emit frameReceived(read.frame);
            break;
        }
    }
}
