// What all calls of the web-API kit share, in the compact protocol.

namespace cpp quonapi

struct RequestBaseInfo {
  1: required string requestKey
  2: required string bizSource
  3: required i32 timeout = 15000
  4: bool canRetry = false
  5: map<string, string> extraParam
}

/** The outcome of one call; `resultData` holds an encoded DirectJsonResult. */
struct QuonApiResult {
  1: required i32 resultState
  2: i32 kNetworkError
  3: i32 qNetworkError
  4: i32 httpStatusCode
  5: string result
  6: string message
  7: string resultData
  8: map<string, string> headerMap
  9: i64 replyTimestamp
  10: i64 duration
  11: string host
  12: string api
  13: string userId
}

struct DirectJsonResult {
  1: string jsonValue
  2: map<string, string> extraParam
}
