#pragma once

#include "syncprocess/cloud/folder.h"

namespace cloud {

/// The parts of a file's details that are sent only when asked for.
struct DetailParts
{
    bool group = false;
    bool link = false;
};

/// A file as the web service describes it to `userId`: "fileinfo" and "user_acl", and "groupinfo" and "linkinfo".
///
/// A file has a link when its attribute "collaboration" is set ("open" or "close"); "linkId" names that link.
/// "rights" can take "read", "download" and "update" away from all but the owner.
QJsonObject fileDetails(const Folder &folder, const File &file, const QString &userId, DetailParts parts);

} // namespace cloud
