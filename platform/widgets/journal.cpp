#include "widgets/journal.h"

#include "os/folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
constexpr qint64 kMaxFileSize = 8 * 1024 * 1024;
}

Journal::Journal(const QString &fileName)
    : m_path(os::dataFolder() + "/logs/" + fileName)
{
}

void Journal::append(const QByteArray &line)
{
    const QMutexLocker lock(&m_mutex);
    const QFileInfo info(m_path);
    if (!info.exists()) {
        QDir().mkpath(info.path());
    } else if (info.size() > kMaxFileSize) {
        QFile::remove(m_path + ".old");
        QFile::rename(m_path, m_path + ".old");
    }

    // One unbuffered write, so that the lines of two processes never mix.
    QFile file(m_path);
    if (file.open(QIODevice::Append | QIODevice::Unbuffered))
        file.write(line + '\n');
}
