// What sets an upload going, and the records of local copies that are being renamed.

#include "os/filemapping.h"
#include "runtime/zullite.h"
#include "syncprocess/handler.h"
#include "syncprocess/transfer.h"
#include "syncprocess/uploads.h"

#include <QFile>

#include <limits>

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

/// The `size` bytes that the host put into shared memory under that name. An empty document needs no block.
std::optional<QByteArray> readBlock(const QString &name, const QString &size)
{
    bool isNumber = false;
    const qint64 length = size.toLongLong(&isNumber);
    if (!isNumber || length < 0 || length > std::numeric_limits<int>::max())
        return std::nullopt;
    if (length == 0)
        return QByteArray();
    const auto mapping = os::FileMapping::open(name, os::Access::ReadOnly);
    const auto view = mapping ? mapping->map(os::Access::ReadOnly, 0, length) : nullptr;
    return view ? std::optional(QByteArray(view->data(), int(length))) : std::nullopt;
}

/// A refusal as the host reads it: its code as the state, and its words.
void refuse(const Call &call, const cloud::Refusal &refusal)
{
    NuboIpcResult result;
    result.state = refusal.error == UploadError::None ? messages::kStateFailed : int(refusal.error);
    result.resultMap = messages::toStdMap({{"errorMessage", refusal.message}});
    call.reply(result);
}

/// A document that may not land on this device is saved from the host's memory, and answered once the cloud has it.
void uploadFromShareMemory(const Call &call)
{
    const QString path = call.argument("filePath");
    const std::optional<cloud::LocalCopy> copy = service().cache().copyAt(path);
    const std::optional<cloud::File> file = service().cloud().file(copy ? copy->fileId() : QString());
    if (!file || !file->staysInCache(service().account().id))
        return call.fail(kStateFileNotFound);
    const std::optional<QByteArray> content = readBlock(call.argument("shmId"), call.argument("size"));
    if (!content)
        return refuse(call, {UploadError::FileUnreadable, QObject::tr("The document could not be handed over.")});
    const Transfer *transfer = startUploadFromMemory(path, *content);
    if (!transfer)
        return refuse(call, {UploadError::None, QObject::tr("An earlier save of the document is still on its way.")});
    QObject::connect(transfer, &Transfer::failed, [call](const cloud::Refusal &refusal) { refuse(call, refusal); });
    QObject::connect(transfer, &Transfer::stored, [call](const cloud::File &stored) {
        call.reply({{"fileId", stored.id}, {"fileVersion", QString::number(stored.version())}});
    });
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
    {"uploadFromShareMemory", uploadFromShareMemory, Needs::SignIn},
    {"retryUploadTask", retryUploadTask, Needs::SignIn},
    {"uploadWhiteListOperation", uploadWhiteListOperation, Needs::SignIn},
    {"updateCacheAfterRename", updateCacheAfterRename, Needs::SignIn},
};

} // namespace
} // namespace syncprocess
