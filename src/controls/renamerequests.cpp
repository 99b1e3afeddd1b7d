#include "controls/renamerequests.h"

#include "controls/helper.h"

#include <QFileInfo>

namespace knubodlg {

tyx::nubo::RenameArg cloudRenameArg(const QString &fileId, const QString &groupId, const QString &newName, bool roaming)
{
    tyx::nubo::RenameArg arg;
    arg.userId = helper::currentUserId().toStdString();
    arg.groupId = groupId.toStdString();
    arg.newName = newName.toStdString();
    arg.__set_fileId(fileId.toStdString());
    arg.__set_extraParam({{"onlyRenameCloudFile", "1"}, {"bRoamingFile", roaming ? "1" : "0"}});
    return arg;
}

void addRoamingPaths(tyx::nubo::RenameArg &arg, const QString &oldPath, const QString &newPath)
{
    arg.extraParam["roamingOldPath"] = oldPath.toStdString();
    arg.extraParam["roamingNewPath"] = newPath.toStdString();
    arg.extraParam["roamingOldName"] = QFileInfo(oldPath).fileName().toStdString();
}

QString cloudRenameFailure(const RenameResult &result, const QMetaObject &context)
{
    if (!result.message.empty())
        return QString::fromStdString(result.message);
    return context.tr("rename fail", nullptr) + '(' + context.tr("network error", nullptr) + ')';
}

} // namespace knubodlg
