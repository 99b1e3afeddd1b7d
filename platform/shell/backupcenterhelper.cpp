/*
 * Splits a backup's path into document name, suffix and time with one pattern; the yes-or-no test
 * runs the same decoding and drops the fields.
 */
#include "shell/backupcenterhelper.h"

#include <QFileInfo>
#include <QRegularExpression>

bool KBackupCenterHelper::isBackupFileName(const QString &path)
{
    BKFileInfo_tag info;
    return decodeBackupFileName(path, info);
}

bool KBackupCenterHelper::decodeBackupFileName(const QString &path, BKFileInfo_tag &info)
{
    // Any 14 digits match. A stamp with month 13 therefore still counts as a backup, but its
    // `time` is invalid.
    static const QRegularExpression backupName(R"(([^/]+)\.(\d{14})\.bak$)");
    const QRegularExpressionMatch match = backupName.match(path);
    if (!match.hasMatch())
        return false;
    const QString name = match.captured(1);
    info = {QFileInfo(path).path(), path, name, QFileInfo(name).suffix(),
            QDateTime::fromString(match.captured(2), "yyyyMMddhhmmss")};
    return true;
}
