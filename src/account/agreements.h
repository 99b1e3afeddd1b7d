#pragma once

#include <QString>

/// The kinds of user agreement, in the order in which they are shown.
enum class ProtocolType { PrivacyProtection = 0, OnlineService = 1, PaidPlan = 2, Other = 3 };

/// The privacy agreement's name, which depends on the edition and the account.
QString getPrivacyProtectionName();
ProtocolType protocolTypeNamed(const QString &name);

/// Whether an agreement of this kind may be dismissed for good when it comes up again.
bool canStopReminding(ProtocolType type);

/// The group of the cloud settings that remembers how the user rejected an agreement, and its keys.
QString rejectRecordGroup(const QString &userId, const QString &name);

namespace rejectkey {
inline constexpr char kLastTime[] = "notAgreementProtocolLastTime";
inline constexpr char kIds[] = "rejectedIDs";
inline constexpr char kFirstShow[] = "firstShow";
} // namespace rejectkey
