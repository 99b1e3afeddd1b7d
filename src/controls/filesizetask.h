#pragma once

#include "widgets/asyncscheduler.h"

namespace knubodlg::helper {

/// Measures a file on the host's scheduler, since it may lie on a slow drive.
class KZephFileSizeCalculateTask : public zullite::KAsyncTask
{
    Q_OBJECT

public:
    explicit KZephFileSizeCalculateTask(const QString &filePath);

    void run() override;
    void complete() override;

signals:
    /// The size is -1 when there is no such file.
    void sigCalculateFinished(const QString &filePath, qlonglong fileSize);

private:
    const QString m_filePath;
    qint64 m_fileSize = -1;
};

} // namespace knubodlg::helper
