#pragma once

#include "shell/accountsdk.h"
#include "shell/userinfo.h"

#include <QVariant>

// Who the user is, and what the account may do.
namespace KNuboDlgHelper {

/// The host's account SDK; null when there is none.
kacctoutsdk::KAccountSdkProxy *accountSdk();
/// The SDK's current account, signed in or not; null when there is none.
kacctoutsdk::AccountPtr currentAccount();

bool isAccountLoggedIn();
/// Whether the user belongs to an enterprise.
bool hasCompanyId();
/// Whether the account is of the company kind.
bool isCompanyAccount();

/// The proxy's record of the user; an empty one without a proxy.
NuboUserInfo getNuboUserInfo();

/// One of the cloud settings in the group "usercenter/<userId>". Any thread may ask.
QVariant userCenterSetting(const QString &userId, const QString &key, const QVariant &defaultValue = {});

/// The user's cloud space in bytes; 1 GiB when it is not known.
qint64 getUserTotalSize();
/// The size limit for one uploaded file; 0 when it is not known.
qint64 getFileSizeLimitMB();

} // namespace KNuboDlgHelper
