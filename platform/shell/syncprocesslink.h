#pragma once

#include <QDeadlineTimer>
#include <QObject>

class QLocalSocket;
class QProcess;

namespace os {
class LocalServer;
}

namespace synclink {
class Frame;
}

/// Starts the sync process and holds the socket to it. The host listens in the data folder, where only this user may
/// enter, until the process has connected; any other process that connects is turned away. The process ends when the
/// socket closes, so it cannot outlive the host; the link is lost when a frame is too long or does not decode.
class SyncProcessLink : public QObject
{
    Q_OBJECT

public:
    explicit SyncProcessLink(QObject *parent);
    ~SyncProcessLink() override;

    void start();
    void stop();
    bool isRunning() const { return m_process != nullptr; }
    qint64 processId() const;

    /// Frames sent while the process is still starting wait for it. False when it does not run.
    bool send(const synclink::Frame &frame);

    /// Blocks until more has arrived; false when nothing did in time.
    bool waitForData(QDeadlineTimer deadline);

signals:
    void frameReceived(const synclink::Frame &frame);
    void gone();

private:
    /// Logs the first failure.
    bool listen();
    void onConnection(QLocalSocket *socket);
    void accept(QLocalSocket *socket);
    void readFrames();

    os::LocalServer *m_server;
    QProcess *m_process = nullptr;
    QLocalSocket *m_socket = nullptr;
    QByteArray m_backlog;
    bool m_listenFailureLogged = false;
};
