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
    // The file stays open between lines. When the one under the name is another, because somebody removed it or
    // another process set it aside, it is opened anew.
    const bool elsewhere = !m_file.isOpen() || !info.exists() || info.size() != m_file.size();
    if (!info.exists()) {
        QDir().mkpath(info.path());
    } else if (info.size() > kMaxFileSize) {
        m_file.close();
        QFile::remove(m_path + ".old");
        QFile::rename(m_path, m_path + ".old");
    }
    if (elsewhere || !m_file.isOpen()) {
        m_file.close();
        m_file.setFileName(m_path);
        // Appending, unbuffered: each line is one write, so that the lines of two processes never mix.
        if (!m_file.open(QIODevice::Append | QIODevice::Unbuffered))
            return;
    }
    m_file.write(line + '\n');
}
