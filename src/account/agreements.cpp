/*
 * Turns agreement names into kinds, following the edition switches at the moment of each call, and
 * builds the settings path under which a rejection is remembered.
 */
#include "account/agreements.h"

#include "core/currentuser.h"

#include "runtime/switches.h"

QString getPrivacyProtectionName()
{
    const kacctoutsdk::KAccountSdkProxy *sdk = KNuboDlgHelper::accountSdk();
    const bool quaro =
        (sdk && sdk->isEnable("TYXQUAROPrivacyProtectionByAccount")) || nxl::kcmc::support("TYXQUAROPrivacyProtection");
    return quaro ? "tyxquaro_privacy_protection" : "tyx_privacy_protection";
}

ProtocolType protocolTypeNamed(const QString &name)
{
    // Just the name in force now matches: while the plain edition applies,
    // "tyxquaro_privacy_protection" comes out as Other.
    if (name == getPrivacyProtectionName())
        return ProtocolType::PrivacyProtection;
    if (name == (nxl::kcmc::support("TYXQUAROAgreements") ? "tyxquaro_agreements" : "tyx_online_service"))
        return ProtocolType::OnlineService;
    return name == "tyxplus_tyxcloudserve_online_service" ? ProtocolType::PaidPlan : ProtocolType::Other;
}

bool canStopReminding(ProtocolType type)
{
    return type == ProtocolType::OnlineService || type == ProtocolType::PaidPlan;
}

QString rejectRecordGroup(const QString &userId, const QString &name)
{
    return QString("usercenter/%1/protocol/%2").arg(userId, name);
}
