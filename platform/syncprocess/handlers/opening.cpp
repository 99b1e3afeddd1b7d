// What is asked before a file is opened: the user's rights, and the files on this device that stand for it.

#include "syncprocess/handler.h"

#include <QDir>

#include <algorithm>

namespace syncprocess {
namespace {

QStringList accountFolders(const char *attribute)
{
    return service().account()[attribute].toVariant().toStringList();
}

bool liesIn(const QString &path, const QStringList &folders)
{
    return std::ranges::any_of(folders,
                               [&](const QString &folder) { return path.startsWith(QDir::cleanPath(folder) + '/'); });
}

QString relationOf(const cloud::LocalCopy &copy)
{
    if (liesIn(copy.path(), {service().cache().folder()}))
        return "cache";
    if (liesIn(copy.path(), accountFolders("localSyncFolders")))
        return "sync";
    return liesIn(copy.path(), accountFolders("driveFolders")) ? "cloud" : "roaming";
}

std::optional<cloud::File> fileAt(const QString &path)
{
    const cloud::Folder &cloud = service().cloud();
    if (const auto copy = service().cache().copyAt(path))
        return cloud.file(copy->fileId());
    for (const QString &drive : accountFolders("driveFolders")) {
        const QString displayPath = QDir(drive).relativeFilePath(path).replace('/', '\\');
        for (const cloud::File &file : cloud.files()) {
            if (cloud.displayPath(file) == displayPath)
                return file;
        }
    }
    return std::nullopt;
}

void getFileInfoByFilePath(const Call &call)
{
    if (const auto file = fileAt(call.list().value(0)))
        call.reply({{"fileid", file->id}, {"groupId", file->groupId()}, {"filename", file->name()}});
    else
        call.fail(kStateFileNotFound);
}

void getFileHandlePermission(const Call &call)
{
    const auto file = service().cloud().file(call.argument("fileId"));
    if (!file)
        return call.fail(kStateFileNotFound);

    const QString userId = service().account().id;
    Values rights{{"fileId", file->id}, {"userId", userId}};
    for (const char *right :
         {"read", "newEmpty", "upload", "update", "rename", "move", "copy", "share", "download", "history", "secret"})
        rights.insert(right, file->allows(userId, right) ? "1" : "0");
    call.reply(rights);
}

/// Where a file goes when the user names no place.
void getFileCacheMetaDataInfo(const Call &call)
{
    call.reply({{"groupId", service().account().groupId()}});
}

/// A copy of the user's own comes before the one in the cache, which counts only while it is the newest version.
void getRelateLocalPath(const Call &call)
{
    const auto file = service().cloud().file(call.argument("fileId"));
    if (!file)
        return call.fail(kStateFileNotFound);

    const cloud::LocalCache cache = service().cache();
    Values answer{{"fileId", file->id},
                  {"groupId", file->groupId()},
                  {"cloudPath", service().cloud().displayPath(*file)},
                  {"cachePath", cache.pathFor(*file)}};
    for (const cloud::LocalCopy &copy : cache.copies()) {
        if (copy.fileId() != file->id || copy.isHistory() || !QFile::exists(copy.path()))
            continue;
        const QString relation = relationOf(copy);
        const bool isNewest = copy.version() == file->version();
        if (relation == "cache" && (!isNewest || answer.contains("fileType")))
            continue;
        answer["localPath"] = copy.path();
        answer["fileType"] = relation;
        answer["bDirectOpen"] = isNewest ? "true" : "false";
        // A roaming file was made on this device.
        answer["createdTime"] = relation == "roaming" ? "1" : "0";
    }
    call.reply(answer);
}

/// The files stay; they only cease to stand for the cloud file.
void delRoamingfile(const Call &call)
{
    const cloud::LocalCache cache = service().cache();
    for (const cloud::LocalCopy &copy : cache.copies()) {
        if (copy.fileId() == call.list().value(0) && relationOf(copy) == "roaming" && !cache.forget(copy.path()))
            return call.fail();
    }
    call.reply();
}

const Handlers handlers{
    {"getFileInfoByFilePath", getFileInfoByFilePath, Needs::SignIn},
    {"getFileHandlePermission", getFileHandlePermission},
    {"getFileCacheMetaDataInfo", getFileCacheMetaDataInfo, Needs::SignIn},
    {"getRelateLocalPath", getRelateLocalPath, Needs::SignIn},
    {"delRoamingfile", delRoamingfile, Needs::SignIn},
};

} // namespace
} // namespace syncprocess
