#pragma once

#include <QFile>
#include <QMutex>
#include <QString>

/// A file of lines in the data folder's logs/, shared by threads and processes. When it grows large it is set aside
/// as "<name>.old" and begun anew.
class Journal
{
public:
    explicit Journal(const QString &fileName);

    void append(const QByteArray &line);

private:
    const QString m_path;
    QMutex m_mutex;
    QFile m_file;
};
