#include "shell/backupcenterhelper.h"

#include <QRegularExpression>

bool KBackupCenterHelper::isBackupFileName(const QString &path)
{
    static const QRegularExpression backupName(R"(([^/]+)\.(\d{14})\.bak$)");
    return backupName.match(path).hasMatch();
}
