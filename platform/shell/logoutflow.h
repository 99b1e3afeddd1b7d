#pragma once

#include <QVariantMap>

class KZephCloudSvrProxy;

namespace kacctoutsdk {

class KAccountSdkProxy;

/// Carries a sign-out request of the account SDK out, after the dialog that the request asks for, if any.
void startLogout(KAccountSdkProxy *sdk, KZephCloudSvrProxy *proxy, const QVariantMap &request);

/// Only the kind remains of an account that has signed out: it tells listeners what they have to forget.
void forgetAccount(KAccountSdkProxy *sdk);

} // namespace kacctoutsdk
