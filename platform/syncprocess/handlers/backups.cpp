// Backups: copies of local files in the account's own space, which are renewed only when the user asks.

#include "syncprocess/handlers/backups.h"

#include "messages/nubo.h"
#include "syncprocess/handler.h"
#include "syncprocess/transfer.h"

#include <QFileInfo>
#include <QSysInfo>

namespace syncprocess {
namespace {

using namespace itemkey;

constexpr char kBackup[] = "backup";

/// The id of its backup for each local path.
cloud::JsonStore records()
{
    return cloud::JsonStore(service().cache().folder() + "/backups.json");
}

/// The local paths of the backups that were asked for and have not ended yet, which outlast this process.
cloud::JsonStore underway()
{
    return cloud::JsonStore(service().cache().folder() + "/backupsunderway.json");
}

void setUnderway(const cloud::JsonStore &store, const QString &path, bool isUnderway)
{
    store.edit([&](QJsonObject &paths) {
        if (paths.contains(path) == isUnderway)
            return false;
        if (isUnderway)
            paths.insert(path, true);
        else
            paths.remove(path);
        return true;
    });
}

std::optional<cloud::File> backupOf(const QString &path)
{
    return service().cloud().file(records().read().value(path).toString());
}

CloudItemData statusOf(const QString &path, BackupState state)
{
    const std::optional<cloud::File> backup = backupOf(path);
    CloudItemData status;
    status.setNumber(kBackupState, state);
    status.setNumber(kBackupRecordExist, backup.has_value());
    status.setNumber(kFileSize, QFileInfo(path).size());
    if (backup) {
        status[kBackupFileId] = backup->id;
        status[kBackupGroupId] = backup->groupId();
        status.setNumber(kBackupCloudTime, backup->modifyTime());
    }
    return status;
}

void startBackup(const QString &path)
{
    const QString fileId = backupOf(path).value_or(cloud::File()).id;
    // Kept with the account that asked, which may be signed out before the end.
    const cloud::JsonStore pending = underway();
    setUnderway(pending, path, true);
    const auto *transfer = new Transfer({kBackup, path, fileId, cloud::backupFolder()});
    QObject::connect(transfer, &Transfer::failed, [path, pending](const cloud::Refusal &refusal) {
        setUnderway(pending, path, false);
        CloudItemData status = statusOf(path, BackupState::Failed);
        status.setNumber(kBackupErrorCode, refusal.error);
        status[kBackupErrorMessage] = refusal.message.isEmpty() ? unreachableCloudText() : refusal.message;
        status[kBackupGroupCreatorName] = service().account().name();
        service().sendBackupStatus(path, status);
    });
    QObject::connect(transfer, &Transfer::stored, [path, pending](const cloud::File &file) {
        records().merge({{path, file.id}});
        setUnderway(pending, path, false);
        service().sendBackupStatus(path, statusOf(path, BackupState::Done));
    });
}

void backupLocalFile(const Call &call)
{
    const QString path = call.argument("filePath");
    if (!Transfer::find(kBackup, path))
        startBackup(path);
    service().sendBackupStatus(path, statusOf(path, BackupState::Running));
    call.reply();
}

void getBackupFileStatus(const Call &call)
{
    const QString path = call.argument("filePath");
    const BackupState atRest = backupOf(path) ? BackupState::Done : BackupState::None;
    CloudItemData status = statusOf(path, Transfer::find(kBackup, path) ? BackupState::Waiting : atRest);
    status[kBackupFromQuery] = "1";
    service().sendBackupStatus(path, status);
    call.reply();
}

void moveBackupRecord(const Call &call)
{
    const bool moved = records().edit([&](QJsonObject &byPath) {
        const QJsonValue fileId = byPath.take(call.argument("filePath"));
        byPath.insert(call.argument("newFilePath"), fileId);
        return fileId.isString();
    });
    if (moved)
        call.reply();
}

void getFileStatus2022(const Call &call, const tyx::nubo::GetFileStatusArg2022 &arg)
{
    GetFileStatusResult2022 result;
    for (const tyx::nubo::FileStatusParamItem2022 &item : arg.fileStatusParamItemList) {
        tyx::nubo::FileStatusEntry2022 &entry = result.entries.emplace_back();
        entry.filePath = item.filePath;
        if (const auto backup = backupOf(QString::fromStdString(item.filePath))) {
            entry.backupFileId = backup->id.toStdString();
            entry.backupGroupId = backup->groupId().toStdString();
            entry.backupDeviceId = QSysInfo::machineHostName().toStdString();
        }
    }
    call.reply(result);
}

const Handlers handlers{
    {"backupLocalFile", backupLocalFile, Needs::SignIn},
    {"getBackupFileStatus", getBackupFileStatus, Needs::SignIn},
    {"moveBackupRecord", moveBackupRecord, Needs::SignIn},
    {"getFileStatus2022", getFileStatus2022, Needs::SignIn},
};

} // namespace

void resumeBackups()
{
    if (service().account().id.isEmpty())
        return;
    for (const QString &path : underway().read().keys()) {
        if (Transfer::find(kBackup, path))
            continue;
        startBackup(path);
        service().sendBackupStatus(path, statusOf(path, BackupState::Running));
    }
}

} // namespace syncprocess
