// What passes between the add-in and the web-API kit.

#include "fuzz/thrift.h"
#include "messages/quonapi.h"

void fuzz::run(const QByteArray &input)
{
    using namespace quonapi;
    decodeOneOf<QuonApiResult, DirectJsonResult, others::GetCompanyServiceSpaceArg, others::GetPromoPolicyArg,
                others::GetCompanyPackageUpgradableArg, clouddoc::GetFileInfoV5Arg>(input, messages::Protocol::Compact);
}
