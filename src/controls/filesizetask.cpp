/*
 * Measures the file in run() and emits the stored size in complete(), which therefore has to come
 * second.
 */
#include "controls/filesizetask.h"

#include <QFileInfo>

namespace knubodlg::helper {

KZephFileSizeCalculateTask::KZephFileSizeCalculateTask(const QString &filePath)
    : m_filePath(filePath)
{
}

void KZephFileSizeCalculateTask::run()
{
    if (const QFileInfo file(m_filePath); file.exists())
        m_fileSize = file.size();
}

void KZephFileSizeCalculateTask::complete()
{
    emit sigCalculateFinished(m_filePath, m_fileSize);
}

} // namespace knubodlg::helper
