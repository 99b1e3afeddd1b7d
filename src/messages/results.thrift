// What the sync process answers to the typed requests. Each starts with its state, 0 for success.

include "nubo.thrift"

namespace cpp tyx.nubo

struct CloudFileRecord {
  1: string fileId
  2: string groupId
  3: string name
  4: string path // where the cloud shows the item, with backslashes
  5: string idPath // the ids of the folders along that path
  6: string id // the id under which the start page lists the item
  7: string localPath
  8: i64 modifyTime // seconds since the epoch
}

struct GetCloudFileInfoResult {
  1: required i32 state
  2: CloudFileRecord fileInfo
}

struct RenameResult {
  1: required i32 state
  2: string fileName
  3: string fileId
  4: string message
}

struct SetStarItemResult {
  1: required i32 state
  2: map<string, string> resultMap
}

struct CancelStarItemResult {
  1: required i32 state
}

struct CheckCurrentOnSecretFolderResult {
  1: required i32 state
  2: bool onSecretFolder
}

struct CloudItemsMoveToResult {
  1: required i32 state
}

struct RoamingFileRecord {
  1: string appName
  2: string fileId
  3: string path
}

struct GetRecentFilesResult {
  1: required i32 state
  2: list<RoamingFileRecord> files
  3: string message
  4: bool outdated
}

/** A file has a backup record when all three backup values are set. */
struct FileStatusEntry2022 {
  1: string filePath
  2: string backupFileId
  3: string backupGroupId
  4: string backupDeviceId
}

struct GetFileStatusResult2022 {
  1: required i32 state
  2: list<FileStatusEntry2022> entries
}

/** With `fromCache`, `enabled` holds even though the query failed. */
struct QueryQuickAccessStateResult {
  1: required i32 state
  2: bool enabled
  3: bool fromCache
}

struct EnableQuickAccessResult {
  1: required i32 state
}

struct QuickAccessItem {
  1: string fileId
  2: string groupId
  3: string name
  4: string type
  5: string url
  6: map<string, string> extraParam
}

struct SetQuickAccessItemResult {
  1: required i32 state
  2: QuickAccessItem item
  3: string message
}

struct VerifyQuickAccessItemResult {
  1: required i32 state
  2: bool verified
  3: string message
}

struct UserDataRecord {
  1: string userId
  2: string name
  3: string avatarUrl
}

struct BatchQueryUserDataResult {
  1: required i32 state
  2: list<UserDataRecord> users
}

struct GetUserThumbnailResult {
  1: required i32 state
  2: list<nubo.UserThumbnailEntry> entries
}
