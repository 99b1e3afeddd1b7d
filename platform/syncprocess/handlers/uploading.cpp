// What sets an upload going, and the records of local copies that are being renamed.

#include "runtime/zullite.h"
#include "syncprocess/handler.h"
#include "syncprocess/transfer.h"
#include "syncprocess/uploads.h"

#include <QFile>

namespace syncprocess {
namespace {

/// The paths to which copies are being renamed. A file that turns up at one of them is not a new file.
cloud::JsonStore whiteList()
{
    return cloud::JsonStore(service().cache().folder() + "/whitelist.json");
}

/// Answers when the upload has ended: with the file, or with the error's code as the state.
void uploadAndAnswer(const Call &call, const QString &path)
{
    const Transfer *transfer = startUpload(path);
    QObject::connect(transfer, &Transfer::failed, [call](const cloud::Refusal &refusal) {
        call.fail(refusal.error == UploadError::None ? messages::kStateFailed : int(refusal.error));
    });
    QObject::connect(transfer, &Transfer::stored, [call](const cloud::File &file) {
        if (call.argument("star") == "1")
            service().cloud().updateFile(file.id, {{"starred", true}});
        call.reply({{"fileId", file.id}, {"groupId", file.groupId()}, {"fileName", file.name()}});
    });
}

bool mayBeUploaded(const cloud::LocalCopy &copy)
{
    return !copy.isHistory() && !service().cache().itemData(copy).isBlockedByServiceUpgrade();
}

void uploadFile(const Call &call)
{
    const QString path = call.argument("filePath");
    if (!QFile::exists(path))
        return call.fail(kStateFileNotFound);
    if (const auto copy = service().cache().copyAt(path); !copy || mayBeUploaded(*copy))
        uploadAndAnswer(call, path);
}

void fileSaved(const Call &call)
{
    const QString path = call.argument("filePath");
    if (service().cache().copyAt(path))
        uploadIfChanged(path);
    else if (zullite::checkIsSyncFolderFile(path) && !whiteList().read().contains(path))
        startUpload(path);
    call.reply();
}

void retryUploadTask(const Call &call)
{
    const cloud::LocalCache cache = service().cache();
    const QString taskId = call.argument("taskId");
    if (taskId.isEmpty() || call.argument("userId") != service().account().id)
        return call.fail();
    for (const cloud::LocalCopy &copy : cache.copies()) {
        if (cache.itemData(copy).taskId() == taskId && mayBeUploaded(copy)) {
            startUpload(copy.path());
            return call.reply();
        }
    }
    call.fail(kStateFileNotFound);
}

void uploadWhiteListOperation(const Call &call)
{
    const QString path = call.argument("path");
    if (call.argument("operation") == "addWhiteList" && !path.isEmpty()
        && whiteList().merge({{path, call.argument("type")}}))
        call.reply();
}

void updateCacheAfterRename(const Call &call)
{
    const cloud::LocalCache cache = service().cache();
    const QString oldPath = call.argument("filePath");
    const QString newPath = call.argument("newFilePath");
    if (!QFile::exists(newPath))
        return call.fail(kStateFileNotFound);
    if (cache.copyAt(oldPath) && !cache.relink(oldPath, newPath))
        return call.fail();
    whiteList().merge({{newPath, QJsonValue::Null}});
    uploadIfChanged(newPath);
    call.reply();
}

const Handlers handlers{
    {"uploadFile", uploadFile, Needs::SignIn},
    {"fileSaved", fileSaved, Needs::SignIn},
    {"retryUploadTask", retryUploadTask, Needs::SignIn},
    {"uploadWhiteListOperation", uploadWhiteListOperation, Needs::SignIn},
    {"updateCacheAfterRename", updateCacheAfterRename, Needs::SignIn},
};

} // namespace
} // namespace syncprocess
