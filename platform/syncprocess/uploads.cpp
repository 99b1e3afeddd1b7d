/*
 * Decides which local copies go up and writes the course of each upload into the item data, which
 * the service then publishes. Both ways of starting one meet in startTransfer(), which ties the
 * signals of a Transfer to that data. Transfer::find() is asked before each start, so a path has
 * one upload at a time.
 */
#include "syncprocess/uploads.h"

#include "syncprocess/service.h"
#include "syncprocess/transfer.h"

#include <QFileInfo>
#include <QUuid>

namespace syncprocess {
namespace {

using namespace itemkey;

constexpr char kUpload[] = "upload";

CloudItemData stateOf(FileState fileState, const QString &taskId)
{
    CloudItemData state{{kTaskId, taskId}};
    state.setNumber(kFileState, fileState);
    return state;
}

QString newTaskId()
{
    return QUuid::createUuid().toString(QUuid::Id128);
}

/// `content` stands in for the file at `path` when it has a value.
Transfer *startTransfer(const QString &path, const std::optional<QByteArray> &content)
{
    // The callbacks keep this cache by value: an upload that fails because its account was signed
    // out is still recorded with that account, not with the next one.
    const cloud::LocalCache cache = service().cache();
    const QString taskId = newTaskId();
    // -1 stands for no content in memory, so that an empty document keeps its size of 0. Without
    // content, the size is read from the disk at each report.
    const qint64 size = content ? content->size() : -1;
    const auto show = [cache, path, size](CloudItemData state) {
        state.setNumber(kFileSize, size >= 0 ? size : QFileInfo(path).size());
        cache.setState(path, state);
        service().publish();
    };
    const auto showProgress = [show, taskId](int percent) {
        CloudItemData state = stateOf(FileState::Uploading, taskId);
        state.setNumber(kUploadPercent, percent);
        show(state);
    };

    auto *transfer =
        new Transfer({kUpload, path, cache.copyAt(path).value_or(cloud::LocalCopy()).fileId(), {}, content});
    QObject::connect(transfer, &Transfer::progressed, showProgress);
    QObject::connect(transfer, &Transfer::failed, [show, taskId](const cloud::Refusal &refusal) {
        CloudItemData state = stateOf(FileState::Failed, taskId);
        state.setNumber(kErrorCode, refusal.error);
        state[kErrorMessage] = refusal.message;
        show(state);
    });
    QObject::connect(transfer, &Transfer::stored, [cache, path](const cloud::File &file) {
        // The link comes before the new check, which compares the copy with the version just
        // stored. If linking fails, no further upload is started.
        const bool linked = cache.link(path, file);
        service().publish();
        if (linked) // it may have been saved again meanwhile
            uploadIfChanged(path);
    });
    // Shows the upload at once, since the first step comes only from the event loop.
    showProgress(0);
    return transfer;
}

} // namespace

Transfer *startUpload(const QString &path)
{
    if (Transfer *running = Transfer::find(kUpload, path))
        return running;
    return startTransfer(path, std::nullopt);
}

Transfer *startUploadFromMemory(const QString &path, const QByteArray &content)
{
    // A running upload is not handed back here, as its bytes were fixed when it began and may
    // differ from `content`.
    return Transfer::find(kUpload, path) ? nullptr : startTransfer(path, content);
}

void uploadIfChanged(const QString &path)
{
    const cloud::LocalCache cache = service().cache();
    const std::optional<cloud::LocalCopy> copy = cache.copyAt(path);
    if (!copy || copy->isHistory() || Transfer::find(kUpload, path) || !cache.hasLocalChanges(*copy))
        return;
    const CloudItemData item = cache.itemData(*copy);
    if (item.isBlockedByServiceUpgrade())
        return;
    if (!item.isOldVersion()) {
        startUpload(path);
        return;
    }
    // Behind the cloud, the copy is only marked as waiting, and resumeUploads() then passes it
    // over.
    cache.setState(path, stateOf(FileState::Waiting, newTaskId()));
    service().publish();
}

void resumeUploads()
{
    if (service().account().id.isEmpty())
        return;
    const cloud::LocalCache cache = service().cache();
    for (const cloud::LocalCopy &copy : cache.copies()) {
        // Failed and waiting copies are left alone; interrupted ones had their state reset when
        // the service connected.
        if (cache.itemData(copy).fileState() == FileState::Idle)
            uploadIfChanged(copy.path());
    }
}

} // namespace syncprocess
