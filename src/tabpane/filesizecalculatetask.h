#pragma once

#include "widgets/asyncscheduler.h"

#include <QMap>

namespace knubodlg {

/// Puts the size of a file into a copy of its item data, on the host's scheduler.
class KZephFileSizeCalculateTask : public zullite::KAsyncTask
{
    Q_OBJECT

public:
    KZephFileSizeCalculateTask(const QString &path, const QMap<QString, QString> &itemData);

    void run() override;
    void complete() override;

signals:
    /// The item data is unchanged when there is no such file.
    void sigCalculateFinished(const QString &path, const QMap<QString, QString> &itemData);

private:
    const QString m_path;
    QMap<QString, QString> m_itemData;
};

} // namespace knubodlg
