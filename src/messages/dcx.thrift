// The messages of the collaboration service, in the binary protocol.

namespace cpp dcx

struct DcxIpcArg {
  1: required string method
  2: required list<string> argList
  3: required map<string, string> argMap
}

struct DcxIpcResult {
  1: required i32 state
  2: required map<string, string> resultMap
  3: required list<string> resultList
  4: required string resultString
}

struct ShowWebDialogArg {
  1: required bool needRequestInfo
  2: required string actionType
  3: required string operaInfo
  4: required string requestKey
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
