// Downloads into the cache: their start, their progress and their end.

#include "syncprocess/cloud/operations.h"
#include "syncprocess/downloadtask.h"
#include "syncprocess/handler.h"

#include <QUuid>

namespace syncprocess {
namespace {

constexpr int kEnded = -1;
/// Above what a download into memory can hold, which bounds it too.
constexpr double kNoLandLimit = 2.0 * (1 << 30);

enum RefusalCode {
    NotSignedIn = 2,
    FileNotFound = 4,
    Unreachable = 6,
    Denied = 8,
    SecretFolderLocked = 9,
    Verifying = 11,
    Forbidden = 12,
    TooLarge = 19
};

struct Start
{
    explicit Start(const QStringList &arguments)
        : fileId(arguments.value(0).section(':', 0, 0))
        , version(arguments.value(3).toLongLong())
        , checkReview(arguments.value(10) == "true")
        , cacheMode(arguments.value(11) == "true")
    {
    }

    QString fileId;
    qint64 version;
    bool checkReview;
    bool cacheMode; ///< The file is handed over in shared memory, so reading it takes no right to download.
};

Values refusal(int code, const QString &stringCode = {}, const QString &description = {}, const QString &helpInfo = {})
{
    return {{"error_code", QString::number(code)},
            {"error_strcode", stringCode},
            {"error_description", description},
            {"error_helpinfo", helpInfo}};
}

/// Empty when the download may start.
Values refusalOf(const Start &start, const std::optional<cloud::File> &file)
{
    const QString userId = service().account().id;
    // Read as empty, a description that does not parse would look like a sign-out.
    if (const cloud::JsonStore &description = service().cloud().description(); !description.isReadable())
        return refusal(NotSignedIn, "descriptionUnreadable", unreadableFileText(description.path()));
    if (userId.isEmpty())
        return refusal(NotSignedIn);
    if (service().cloud().isOffline())
        return refusal(Unreachable);
    if (!file || !QFile::exists(service().cloud().contentPath(*file, start.version)))
        return refusal(FileNotFound, "fileNotExists", "file not found");
    if (cloud::isLocked(service().cloud().group(file->groupId())))
        return refusal(SecretFolderLocked, "secretFolderLocked", Service::tr("The secret folder is locked"));

    const QJsonObject conditions = downloadConditions(*file);
    if (const QJsonValue given = conditions["refusal"]; given.isObject()) {
        return refusal(given["code"].toInt(Unreachable), given["stringCode"].toString(),
                       given["description"].toString(), given["helpInfo"].toString());
    }
    if (const QString review = conditions["review"].toString(); start.checkReview && !review.isEmpty())
        return refusal(review == "verifying" ? Verifying : Forbidden);
    if (!file->allows(userId, "read") || (!start.cacheMode && !file->allows(userId, "download")))
        return refusal(Denied, "permissionDenied");
    const double noLandLimit =
        std::min(conditions["noLandLimit"].toDouble(kNoLandLimit), double(DownloadTask::kMostInMemory));
    if (start.cacheMode && double(file->size()) > noLandLimit)
        return refusal(TooLarge, {}, {}, "noLandState:FileSizeExceeded");
    return {};
}

/// The copy that an earlier download left, which the user may open when this one fails.
QString earlierCopy(const Start &start, const std::optional<cloud::File> &file)
{
    if (!file || start.cacheMode || cloud::isLocked(service().cloud().group(file->groupId())))
        return {};
    const QString path = service().cache().pathFor(*file, start.version);
    return QFile::exists(path) ? path : QString();
}

/// Null for an empty id, which would match any name.
DownloadTask *findTask(const QString &id)
{
    return id.isEmpty() ? nullptr : service().findChild<DownloadTask *>(id, Qt::FindDirectChildrenOnly);
}

void startFileDownTask(const Call &call)
{
    const Start start(call.list());
    const std::optional<cloud::File> file = service().cloud().file(start.fileId);
    const QString earlier = earlierCopy(start, file);
    if (Values refused = refusalOf(start, file); !file || !refused.isEmpty()) {
        refused.insert("oldversionfile", earlier);
        return call.reply(refused);
    }

    const auto landing = start.cacheMode ? DownloadTask::Landing::Memory : DownloadTask::Landing::Cache;
    auto *task = new DownloadTask(*file, start.version, landing, &service());
    task->setObjectName(QUuid::createUuid().toString(QUuid::Id128));
    call.reply({
        {"error_code", "0"},
        {"taskid", task->objectName()},
        {"fileCachePath", task->path()},
        {"oldversionfile", earlier},
        {"permission", file->allows(service().account().id, "update") ? "write" : "read"},
        {"fileNotLand", start.cacheMode ? "true" : "false"},
        {"size", QString::number(task->size())},
        {"filename", file->name()},
        {"mtime", QString::number(file->modifyTime())},
        {"mender", file->modifier()},
    });
}

/// A task is forgotten once its end has been told, but for one that holds what it brought into memory: the host asks
/// for that next, or cancels the task when the document's page has gone meanwhile.
void getAllDowningFileProgress(const Call &call)
{
    Values progress;
    for (const QString &id : call.list()) {
        const DownloadTask *task = findTask(id);
        // An unknown task was started by a sync process that has gone since.
        const DownloadTask::Failure failure =
            task ? task->failure() : DownloadTask::Failure{messages::kStateFailed, "Download Failed", "taskLost"};
        progress[id] = QString::number(task && !task->hasEnded() ? task->percent() : kEnded);
        progress[id + "_error_code"] = QString::number(failure.code);
        progress[id + "_error_description"] = failure.description;
        progress[id + "_cloudfile_openerrmsg"] = failure.message;
        if (!task)
            continue;
        progress[id + "_cachePath"] = task->path();
        progress[id + "_speed"] = QString::number(task->bytesPerSecond());
        if (task->hasEnded() && !task->holdsContent())
            delete task;
    }
    call.reply(progress);
}

void cancelTask(const Call &call)
{
    delete findTask(call.list().value(0));
    call.reply();
}

const Handlers handlers{
    {"startFileDownTask", startFileDownTask, Needs::Nothing},
    {"getAllDowningFileProgress", getAllDowningFileProgress, Needs::Nothing},
    {"cancelTask", cancelTask, Needs::Nothing},
};

} // namespace
} // namespace syncprocess
