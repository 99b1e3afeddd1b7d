#pragma once

#include <QLocalServer>
#include <QStringList>

class QLocalSocket;

/// Keeps to one host for each data folder: a second one hands its documents to the first.
class SingleInstance : public QObject
{
    Q_OBJECT

public:
    /// True when a host is running and has taken the documents.
    static bool handOver(const QStringList &documents);

    SingleInstance();

signals:
    void documentsReceived(const QStringList &documents);

private:
    /// Reads one hand-over, and drops the connection once it is read, refused or late.
    void receive(QLocalSocket *socket);

    QLocalServer m_server;
};
