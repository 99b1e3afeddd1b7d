// What the account has agreed to: the user agreements, and the roaming of its documents.

#include "shell/userinfo.h"
#include "syncprocess/handler.h"
#include "widgets/jsonhelper.h"

namespace syncprocess {
namespace {

constexpr char kAccepted[] = "acceptedAgreements";

bool updateAccount(const QJsonObject &patch)
{
    return service().cloud().description().merge({{"accounts", QJsonObject{{service().account().id, patch}}}});
}

void getNeedShowUpdateProtocolInfo(const Call &call)
{
    const QJsonValue accepted = service().account()[kAccepted];
    const QJsonObject agreements = service().cloud().description().value("agreements").toObject();
    Values pending;
    for (const QString &name : agreements.keys()) {
        QJsonObject record = agreements[name].toObject();
        record.insert("name", name);
        if (!accepted[record.value("id").toVariant().toString()].toBool())
            pending.insert(name, JsonHelper::convertQJsonToString(record));
    }
    call.reply(pending);
}

void agreementProtocol(const Call &call)
{
    const QString id = call.argument("id");
    if (!id.isEmpty() && updateAccount({{kAccepted, QJsonObject{{id, true}}}}))
        call.reply();
}

void changeRoamingMode(const Call &call)
{
    const QString mode = call.list().value(0);
    if ((mode != kRoamingModeAuto && mode != kRoamingModeManual) || !updateAccount({{"roamingMode", mode}}))
        return call.fail();
    call.reply();
    service().broadcast("roamingSyncStatusChange", mode == kRoamingModeAuto ? "true" : "false");
}

const Handlers handlers{
    {"getNeedShowUpdateProtocolInfo", getNeedShowUpdateProtocolInfo},
    {"agreementProtocol", agreementProtocol},
    {"changeRoamingMode", changeRoamingMode},
};

} // namespace
} // namespace syncprocess
