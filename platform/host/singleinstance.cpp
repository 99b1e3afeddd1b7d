#include "host/singleinstance.h"

#include "host/handover.h"
#include "os/folders.h"

#include <QLocalSocket>
#include <QTimer>

#include <memory>

namespace {

constexpr int kTimeoutMs = 2000;

QString address()
{
    return os::socketPath("host");
}

} // namespace

bool SingleInstance::handOver(const QStringList &documents)
{
    QLocalSocket socket;
    socket.connectToServer(address());
    if (!socket.waitForConnected(kTimeoutMs))
        return false;
    socket.write(handover::encode(documents));
    return socket.waitForBytesWritten(kTimeoutMs);
}

SingleInstance::SingleInstance()
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server.nextPendingConnection())
            receive(socket);
    });
    QLocalServer::removeServer(address());
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(address());
}

void SingleInstance::receive(QLocalSocket *socket)
{
    // Any process of this user may connect: it is given the room and the time of one hand-over, and no more.
    socket->setReadBufferSize(handover::kMostBytes);
    auto *late = new QTimer(socket);
    late->setSingleShot(true);
    const auto reader = std::make_shared<handover::Reader>();
    const auto finish = [socket, late](const char *failure) {
        if (failure)
            qWarning("knubo-host: a hand-over of documents %s", failure);
        late->stop();
        socket->disconnect();
        socket->abort();
        socket->deleteLater();
    };

    const auto take = [this, socket, reader, finish] {
        switch (reader->add(socket->readAll())) {
        case handover::Reader::State::Incomplete:
            return;
        case handover::Reader::State::Refused:
            finish("was refused: it is malformed or too long");
            return;
        case handover::Reader::State::Complete: {
            const QStringList documents = reader->documents();
            finish(nullptr);
            emit documentsReceived(documents);
            return;
        }
        }
    };

    connect(socket, &QLocalSocket::readyRead, this, take);
    connect(socket, &QLocalSocket::disconnected, this, [take, reader, finish] {
        take();
        if (reader->state() == handover::Reader::State::Incomplete)
            finish("ended before its last document");
    });
    connect(late, &QTimer::timeout, this, [finish] { finish("took too long"); });
    late->start(handover::kMostMsec);
}
