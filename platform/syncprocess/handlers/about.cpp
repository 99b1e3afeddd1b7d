// What the sync process says about itself.

#include "syncprocess/handler.h"

namespace syncprocess {
namespace {

constexpr char kVersion[] = "1.0.0";

void getNuboVersion(const Call &call)
{
    call.reply({{"nuboVersion", kVersion}});
}

void getNuboFeatureSupports(const Call &call)
{
    call.replyList(service().cloud().description().value("features").toVariant().toStringList());
}

const Handlers handlers{
    {"getNuboVersion", getNuboVersion, Needs::Nothing},
    {"getNuboFeatureSupports", getNuboFeatureSupports, Needs::SignIn},
};

} // namespace
} // namespace syncprocess
