#include "tabpane/filesizecalculatetask.h"

#include "shell/clouditemdata.h"

#include <QFileInfo>

namespace knubodlg {

KZephFileSizeCalculateTask::KZephFileSizeCalculateTask(const QString &path, const QMap<QString, QString> &itemData)
    : m_path(path)
    , m_itemData(itemData)
{
}

void KZephFileSizeCalculateTask::run()
{
    if (const QFileInfo file(m_path); !m_itemData.isEmpty() && file.exists())
        m_itemData.insert(itemkey::kFileSize, QString::number(file.size()));
}

void KZephFileSizeCalculateTask::complete()
{
    emit sigCalculateFinished(m_path, m_itemData);
}

} // namespace knubodlg
