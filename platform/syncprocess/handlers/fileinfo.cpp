// What files there are, and where they lie.

#include "syncprocess/handlers/fileinfo.h"

#include "messages/nubo.h"
#include "syncprocess/cloud/operations.h"
#include "syncprocess/handler.h"
#include "widgets/jsonhelper.h"

#include <QFile>
#include <QJsonDocument>

namespace syncprocess {
namespace {

/// Empty when the file has not been fetched.
QString cachedPath(const cloud::LocalCache &cache, const cloud::File &file)
{
    const QString path = cache.pathFor(file);
    return QFile::exists(path) ? path : QString();
}

QString summary(const cloud::LocalCache &cache, const cloud::File &file)
{
    return JsonHelper::convertQJsonToString({
        {"fileId", file.id},
        {"groupId", file.groupId()},
        {"name", file.name()},
        {"path", service().cloud().displayPath(file)},
        {"size", file.size()},
        {"version", file.version()},
        {"starred", file["starred"].toBool()},
        {"modifyTime", file.modifyTime()},
        {"localPath", cachedPath(cache, file)},
        {"relay", file["relay"].toObject()},
    });
}

void getCloudFileInfo(const Call &call, const tyx::nubo::GetCloudFileInfoArg &arg)
{
    const cloud::Folder &cloud = service().cloud();
    if (cloud.isOffline() && !arg.cacheOnly)
        return call.fail(kStateOffline);
    // This device's backup folder is described as a file in it would be.
    const cloud::File inBackups{{{}, {{"groupId", service().account().groupId()}, {"folder", cloud::backupFolder()}}}};
    const bool wantsDevice = messages::valueOf(arg.extraParam, "type") == "device";
    const auto file = wantsDevice ? inBackups : cloud.file(QString::fromStdString(arg.fileId));
    if (!file)
        return call.fail(kStateFileNotFound);

    GetCloudFileInfoResult result;
    tyx::nubo::CloudFileRecord &record = result.fileInfo;
    record.fileId = record.id = arg.fileId;
    record.groupId = file->groupId().toStdString();
    record.name = file->name().toStdString();
    record.path = cloud.displayFolder(*file).toStdString();
    record.idPath = cloud.idPath(*file).toStdString();
    if (!wantsDevice)
        record.localPath = cachedPath(service().cache(), *file).toStdString();
    record.modifyTime = file->modifyTime();
    call.reply(result);
}

void getFileInfo(const Call &call)
{
    const QString fileId = JsonHelper::convertStringToQJson(call.list().value(0)).value("fileId").toString();
    if (const auto file = service().cloud().file(fileId))
        call.reply({{"result", summary(service().cache(), *file)}});
    else
        call.fail(kStateFileNotFound);
}

QStringList listedFiles()
{
    // Each summary looks the file's group up in the description.
    const cloud::JsonStore::Snapshot snapshot;
    const cloud::LocalCache cache = service().cache();
    const cloud::Account account = service().account();
    QStringList summaries;
    for (const cloud::File &file : service().cloud().files()) {
        if (cloud::isVisibleTo(service().cloud(), file, account))
            summaries.append(summary(cache, file));
    }
    return summaries;
}

void listCloudFiles(const Call &call)
{
    call.replyList(listedFiles());
}

/// Fetches a file in one step, for a host that shows no loading window.
void fetchCloudFile(const Call &call)
{
    const auto file = service().cloud().file(call.argument("fileId"));
    if (!file)
        return call.fail(kStateFileNotFound);
    if (const QString path = service().cache().fetch(*file, call.argument("version").toLongLong()); !path.isEmpty())
        call.reply({{"filePath", path}});
}

const Handlers handlers{
    {"getCloudFileInfo", getCloudFileInfo, Needs::SignIn},
    {"getFileInfo", getFileInfo},
    {"listCloudFiles", listCloudFiles, Needs::SignIn},
    {"fetchCloudFile", fetchCloudFile},
};

} // namespace

QStringList homeView()
{
    const cloud::JsonStore::Snapshot snapshot;
    const cloud::Folder &cloud = service().cloud();
    if (!cloud.description().isReadable())
        return {"unreadable"};
    const QString userId = service().account().id;
    QStringList view{userId};
    for (const char *method : {"listCloudFiles", "listQuickAccessFiles"})
        view << QString::number(cloud.described("failures", method, {}).toInt());
    if (userId.isEmpty())
        return view;
    const QJsonObject pinned = cloud.description().value("quickAccess/" + userId).toObject();
    return view << QJsonDocument(pinned).toJson(QJsonDocument::Compact) << listedFiles();
}

} // namespace syncprocess
