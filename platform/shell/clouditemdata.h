#pragma once

#include <QDateTime>
#include <QMap>
#include <QString>

/// The keys of a CloudItemData.
namespace itemkey {

inline constexpr char kFileId[] = "fileId";
inline constexpr char kTaskId[] = "taskId";
inline constexpr char kGroupId[] = "groupId";
inline constexpr char kIsRoaming[] = "isRoaming";
inline constexpr char kFileState[] = "fileState";
inline constexpr char kUploadPercent[] = "uploadPercent";
inline constexpr char kUploadCode[] = "uploadCode";
inline constexpr char kDownCode[] = "downCode";
inline constexpr char kErrorCode[] = "errorCode";
inline constexpr char kErrorMessage[] = "errorMessage";
inline constexpr char kGroupCreatorName[] = "groupCreatorName";
inline constexpr char kFilePath[] = "filePath";
inline constexpr char kVirtualPath[] = "virtualPath";
inline constexpr char kFileVersion[] = "fileVersion";
inline constexpr char kFileVersionTime[] = "fileVersionTime";
inline constexpr char kLastModify[] = "lastModify";
inline constexpr char kModifier[] = "modifier";
inline constexpr char kFileSize[] = "fileSize";
inline constexpr char kIsOldVersion[] = "isOldVersion";
inline constexpr char kOldFileVersion[] = "oldFileVersion";
inline constexpr char kNewVersionFileModify[] = "newVersionFileMoidfy";
inline constexpr char kNewVersionFilePath[] = "newVersionFilePath";
inline constexpr char kHistoryId[] = "historyId";
inline constexpr char kIsModify[] = "isModify";
inline constexpr char kOwnerUserId[] = "ownerUserId";
inline constexpr char kOwnerCompanyId[] = "ownerCompanyId";
inline constexpr char kGroupCorpId[] = "groupCorpId";
inline constexpr char kIsSupportKCooperateArea[] = "isSupportKCooperateArea";
inline constexpr char kStateMgrInfo[] = "stateMgrInfo";
// The integers of kStateMgrInfo's object "cloudState".
inline constexpr char kCloudState[] = "cloudState";
inline constexpr char kAssistState[] = "assistState";
inline constexpr char kMajorState[] = "majorState";
inline constexpr char kMinorState[] = "minorState";
inline constexpr char kShareCooperationState[] = "shareCooperationState";
inline constexpr char kIsAutoSaving[] = "isAutoSaving";
inline constexpr char kNoLand[] = "noLand";
inline constexpr char kBackupRecordExist[] = "backupRecordExist";
inline constexpr char kBackupGroupId[] = "backupGroupId";
inline constexpr char kBackupFileId[] = "backupFileId";
inline constexpr char kTargetFilePath[] = "targetFilePath";
/// Whether the file carries the star, "1" or "0", as the host last heard: also in a page's own copy of the record.
inline constexpr char kStarState[] = "starState";

// A backup status has these, and kFileSize.
inline constexpr char kBackupState[] = "backupState";
inline constexpr char kBackupErrorCode[] = "backupErrorCode";
inline constexpr char kBackupErrorMessage[] = "backupErrorMessage";
inline constexpr char kBackupGroupCreatorName[] = "backupGroupCreatorName";
inline constexpr char kBackupCloudTime[] = "backupCloudTime";
/// Present when the status answers a query, and does not report on a backup that the user started.
inline constexpr char kBackupFromQuery[] = "backupFromQuery";

} // namespace itemkey

enum class FileState {
    Idle = 0,
    Uploading = 1,
    Waiting = 2, ///< changed here, and not uploading yet
    Failed = 3,
    VersionConflict = 5, ///< the panes' own state; the sync process never reports it
};

/// Why an upload or a backup failed. Other codes occur, explained by the record's message.
enum class UploadError {
    FileLocked = -6,
    FileUnreadable = -4,
    Cancelled = -2,
    NameCheckFailed = -1,
    None = 0,
    FileNotFound = 4,
    NoRights = 5,
    FileSizeLimit = 19,
    SpaceFull = 32,
    EnterpriseSpaceFull = 36,
};

enum class BackupState { None = 0, Running = 1, Failed = 2, Done = 3, Waiting = 4 };

/// The upload code by which an enterprise service upgrade blocks new cloud versions.
inline constexpr int kUploadCodeServiceUpgrade = 44;

/// The cloud state of one document, or its backup status: texts by key, read here as what they stand for.
/// A missing key reads as empty or 0. The record is empty for a document that the cloud knows nothing of.
class CloudItemData : public QMap<QString, QString>
{
public:
    using QMap::QMap;
    CloudItemData() = default;
    CloudItemData(const QMap<QString, QString> &values)
        : QMap(values)
    {
    }

    qint64 number(const char *key) const { return value(key).toLongLong(); }
    bool flag(const char *key) const { return number(key) == 1; }

    /// Invalid when the record has no such time.
    QDateTime time(const char *key) const
    {
        const qint64 seconds = number(key);
        return seconds == 0 ? QDateTime() : QDateTime::fromSecsSinceEpoch(seconds);
    }

    QString fileId() const { return value(itemkey::kFileId); }
    QString groupId() const { return value(itemkey::kGroupId); }
    QString taskId() const { return value(itemkey::kTaskId); }
    QString filePath() const { return value(itemkey::kFilePath); }
    QString virtualPath() const { return value(itemkey::kVirtualPath); }
    QString historyId() const { return value(itemkey::kHistoryId); }
    QString errorMessage() const { return value(itemkey::kErrorMessage); }
    qint64 fileSize() const { return number(itemkey::kFileSize); }
    int uploadPercent() const { return value(itemkey::kUploadPercent).toInt(); }
    int uploadCode() const { return value(itemkey::kUploadCode).toInt(); }
    bool isRoaming() const { return flag(itemkey::kIsRoaming); }
    bool isOldVersion() const { return flag(itemkey::kIsOldVersion); }

    FileState fileState() const { return FileState(value(itemkey::kFileState).toInt()); }
    UploadError error() const { return UploadError(value(itemkey::kErrorCode).toInt()); }
    BackupState backupState() const { return BackupState(value(itemkey::kBackupState).toInt()); }
    UploadError backupError() const { return UploadError(value(itemkey::kBackupErrorCode).toInt()); }

    bool hasCloudId() const { return fileId().toULongLong() != 0; }
    bool hasHistory() const { return !historyId().isEmpty() && historyId() != "0"; }
    bool isLocalOnly() const { return !hasCloudId() && taskId().isEmpty() && fileState() == FileState::Idle; }
    bool isBlockedByServiceUpgrade() const
    {
        return fileState() == FileState::Failed && uploadCode() == kUploadCodeServiceUpgrade;
    }

    /// Stores a number or one of the enums above.
    template <typename Number>
    void setNumber(const char *key, Number number)
    {
        insert(key, QString::number(static_cast<qint64>(number)));
    }
};
