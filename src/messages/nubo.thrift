// The typed requests of the sync process. Misspelt names are part of the protocol.

namespace cpp tyx.nubo

struct GetCloudFileInfoArg {
  1: required string groudId
  2: required string fileId
  3: bool cacheOnly = false
  4: bool subFileInfo = false
  5: map<string, string> extraParam
}

struct RenameArg {
  1: required string userId
  2: required string groupId
  3: required string id
  4: required string newName
  5: required string taskId
  6: string fileId
  7: map<string, string> extraParam
}

struct SetStarItemArg {
  1: required string fileId
  2: required string groupId
  3: required string source
  4: map<string, string> extraParam
}

struct CancelStarItemArg {
  1: required string fileId
  2: required string groupId
  3: required string parentId
  4: map<string, string> extraParam
}

struct CheckCurrentOnSecretFolderArg {
  1: required string groupId
  2: map<string, string> extraParam
}

struct NotifyShowtTransDeatilArg {
  1: required string callFrom
  2: map<string, string> extraParam
}

struct QueryQuickAccessStateArg {
  1: required string userId
  2: map<string, string> extraParam
}

struct EnableQuickAccessArg {
  1: required string userId
  2: map<string, string> extraParam
}

struct GetCloudItemByPathArg {
  1: required string path
  2: map<string, string> extraParam
}

struct ShowSecretFolderUnlockDlgArg {
  1: map<string, string> extraParam
}

struct DownloadFileInfo {
  1: required string fileId
  2: required string historyId
  3: required string downloadPath
  4: bool isDirPath = true
}

struct DownloadCloudFilesExArg {
  1: required list<DownloadFileInfo> fileInfo
  3: map<string, string> extraParam
}

struct ShowFileShareDlgArg {
  1: required string fileId
  2: required string appName
  3: required string filePath
  4: required string fileName
  5: required i64 fileSize
  6: required i64 lastModifyTime
  7: required bool firstShowSetting
  8: required i64 tabId
  9: map<string, string> extraParam
  10: string groupId
}

struct CloudItemsMoveToArg {
  1: required string userId
  2: required string groupId
  3: required list<string> fileIds
  4: map<string, string> extraParam
}

struct GetRecentFilesArg {
  1: required i32 count
  2: required i32 offset
  3: required bool needSync
  4: string callFrom
  5: bool autoOffset = false
  6: bool force = false
  7: map<string, string> extraParam
}

struct FileStatusParamItem2022 {
  1: required string filePath
  2: required bool bUpdateNewversion
  3: required bool bIgnoreDown
  4: required string taskId
  5: required string requestKey
  6: required string requestFrom
  7: map<string, string> extraParam
}

struct GetFileStatusArg2022 {
  1: required string processId
  2: required i32 requestType
  3: required list<FileStatusParamItem2022> fileStatusParamItemList
  4: required string callFrom
  5: map<string, string> extraParam
}

struct SetQuickAccessItemArg {
  1: required string fileId
  2: required string groupId
  3: required string dstLowId
  4: required string dstHighId
  5: required string type
  6: required string url
  7: required string title
  8: string appId
  9: map<string, string> extraParam
}

struct VerifyQuickAccessItemArg {
  1: required string key
  2: required string type
  3: map<string, string> extraParam
}

struct BatchQueryUserDataArg {
  1: required string userId
  2: required list<string> userIds
  3: map<string, string> extraParam
}

struct GetUserThumbnailArgEntry {
  1: required string url
  2: required string userId
  3: i32 size = 0
  4: bool checkCache = false
  5: string savePath = ""
  6: map<string, string> extraParam
}

struct GetUserThumbnailArg {
  1: required string userId
  2: required list<GetUserThumbnailArgEntry> thumbnailItems
  3: map<string, string> extraParam
}

struct UserThumbnailEntry {
  1: required string url
  2: required string userId
  3: required string thumbnailPath
  4: i32 state = 0
  5: map<string, string> extraParam
}

struct SubscribeDocCollaborativeStatusArg {
  1: required string fileId
  2: string docFileId
  3: i32 status = 0
  4: map<string, string> extraParam
}

/** One co-editor of a document. */
struct CollaborativeUserInfo {
  1: required i64 joinTime
  2: required string userId
  3: required string clientType
  4: required string clientVersion
  5: required string clientChannel
  6: required string deviceId
  7: required string accountDeviceId
  8: required string accountDeviceName
  9: list<i32> status
  10: map<string, string> extraParam
}

struct SubscribeDocCollaborativeStatusResult {
  1: required i32 state
  2: required string fileId
  3: list<CollaborativeUserInfo> collaborativeUserInfos
  4: map<string, string> extraParam
}
