// The document queries of the web-API kit.

include "quonapi.thrift"

namespace cpp quonapi.clouddoc

struct GetFileInfoV5Arg {
  1: required quonapi.RequestBaseInfo baseInfo
  2: string fileId
  3: bool bReview
  4: map<string, string> extraParam
}
