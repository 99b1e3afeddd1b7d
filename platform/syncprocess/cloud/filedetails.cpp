#include "syncprocess/cloud/filedetails.h"

namespace cloud {

QJsonObject fileDetails(const Folder &folder, const File &file, const QString &userId, DetailParts parts)
{
    QJsonObject rights;
    for (const char *right : {"read", "download", "update"})
        rights.insert(right, file.allows(userId, right) ? 1 : 0);

    const QJsonObject info{
        {"fileid", file.id},    {"groupid", file.groupId()},      {"parentid", folder.idPath(file).section('\\', -1)},
        {"fname", file.name()}, {"link_id", file.text("linkId")},
    };

    QJsonObject details{{"result", "ok"}, {"fileinfo", info}, {"user_acl", rights}};
    if (parts.group)
        details["groupinfo"] = QJsonObject{{"groupid", file.groupId()}, {"type", folder.group(file.groupId()).type()}};
    if (const QString collaboration = file.text("collaboration"); parts.link && !collaboration.isEmpty())
        details["linkinfo"] = QJsonObject{{"collaboration_switch", collaboration}};
    return details;
}

} // namespace cloud
