#pragma once

#include <QLocalServer>
#include <QStringList>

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
    QLocalServer m_server;
};
