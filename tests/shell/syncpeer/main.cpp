// A sync process that connects to the host its argument names, once the file that KNUBO_PEER_AFTER names exists,
// writes the bytes that KNUBO_PEER_SEND holds in hex, and ends when the host closes the socket.

#include <QCoreApplication>
#include <QFile>
#include <QLocalSocket>
#include <QTimer>

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    if (argc != 2)
        return 1;
    const QString after = qEnvironmentVariable("KNUBO_PEER_AFTER");
    QLocalSocket socket;
    QObject::connect(&socket, &QLocalSocket::disconnected, &application, &QCoreApplication::quit);

    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!after.isEmpty() && !QFile::exists(after))
            return;
        poll.stop();
        socket.connectToServer(argv[1]);
        if (!socket.waitForConnected())
            return QCoreApplication::exit(1);
        socket.write(QByteArray::fromHex(qgetenv("KNUBO_PEER_SEND")));
    });
    poll.start(10);
    return application.exec();
}
