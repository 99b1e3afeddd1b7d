// The generic requests and results of the sync process. No field of any message is `optional`: peers expect every
// field to be written.

namespace cpp tyx.nubo

struct NuboIpcArg {
  1: required string nameSpace
  2: required string method
  3: required map<string, string> argMap
}

struct NuboIpcResult {
  1: required i32 state
  2: required map<string, string> resultMap
  3: required list<string> resultList
  4: required string resultString
}

/** The arguments of a string-list call. */
struct StringListArg {
  1: required list<string> arguments
}

/** The answer to a string-list call. */
struct KRpcResponse {
  1: required i32 state
  2: map<string, string> resultMap
}
