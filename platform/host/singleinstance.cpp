#include "host/singleinstance.h"

#include "os/folders.h"

#include <QDataStream>
#include <QLocalSocket>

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
    QDataStream stream(&socket);
    stream << documents;
    return socket.waitForBytesWritten(kTimeoutMs);
}

SingleInstance::SingleInstance()
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        QLocalSocket *socket = m_server.nextPendingConnection();
        connect(socket, &QLocalSocket::disconnected, this, [this, socket] {
            QStringList documents;
            QDataStream stream(socket);
            stream >> documents;
            socket->deleteLater();
            emit documentsReceived(documents);
        });
    });
    QLocalServer::removeServer(address());
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.listen(address());
}
