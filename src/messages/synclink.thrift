// What the host and the sync process say to each other on their socket. The add-in never sees these.

namespace cpp synclink

enum FrameKind {
  Request = 1 // callId, name (the method), bodyType, body; as values, where the host's window is now
  Reply = 2 // callId, ok, and either the result as body or a bare state
  SessionChanged = 3 // a Session as body; the first frame of every sync process
  ItemData = 4 // name (the local path), values; no values when the document is forgotten
  BackupStatus = 5 // name (the local path), values
  Notify = 6 // name (the text)
  Broadcast = 7 // name (the text)
  Event = 8 // name, values
}

struct Frame {
  1: required i32 kind // a FrameKind, kept as a number: an enumeration cannot hold every number that may arrive
  2: string callId
  3: string name
  4: string bodyType
  5: binary body
  6: bool ok
  7: i32 state
  8: map<string, string> values
}

/** Who is signed in, and what that account may do. Nobody is while `userId` is empty. */
struct Session {
  1: string userId
  2: string userName
  3: string companyId
  4: string companyName
  5: string appCacheFolder
  6: string userCacheFolder
  7: list<string> localSyncFolders
  8: list<string> driveFolders
  9: string roamingMode
  10: i32 vipType
  11: bool cloudRestricted
  12: bool temporaryLogin
  13: map<string, i64> privileges // in bytes
  14: map<string, i64> superVipPrivileges // in megabytes
}
