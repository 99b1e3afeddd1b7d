#pragma once

#include <QDateTime>
#include <QString>

/// The suite's backups of documents. A backup is named after its document and its time:
/// "Plan.docx.20260131174500.bak". These functions look at the name only, so any thread may call them.
namespace KBackupCenterHelper {

/// What a backup's name tells.
struct BKFileInfo_tag
{
    QString folder;
    QString fullName;     ///< the backup's own path
    QString documentName; ///< the file that was backed up, such as "Plan.docx"
    QString suffix;       ///< of that file
    QDateTime time;
};

bool isBackupFileName(const QString &path);
/// False, with `info` untouched, when `path` is not that of a backup.
bool decodeBackupFileName(const QString &path, BKFileInfo_tag &info);

} // namespace KBackupCenterHelper
