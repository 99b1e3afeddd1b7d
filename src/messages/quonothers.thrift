// The company queries of the web-API kit.

include "quonapi.thrift"

namespace cpp quonapi.others

struct GetPromoPolicyArg {
  1: required quonapi.RequestBaseInfo baseInfo
  2: string windowKey
  3: string companyId
  4: string groupId
  5: string debug
  6: string utmSoucre
  7: string utmMedium
  8: string utmContent
  9: string utmCampaign
  10: string utmTerm
  11: string utmBuysource
  12: string channelVersion
  13: map<string, string> extraParam
}

struct GetCompanyServiceSpaceArg {
  1: required quonapi.RequestBaseInfo baseInfo
  2: required list<string> companyIds
  3: map<string, string> extraParam
}

struct GetCompanyPackageUpgradableArg {
  1: required quonapi.RequestBaseInfo baseInfo
  2: required string spkgName
  3: required string privName
  4: map<string, string> extraParam
}
