#pragma once

#include <QString>
#include <QStringList>

/// The membership level of an account.
enum class VipType { NoAccount = -1, Free = 10, TyxVip = 20, SuperVip = 40 };

inline constexpr char kRoamingModeAuto[] = "auto";
inline constexpr char kRoamingModeManual[] = "manual";

/// The user who is signed in through the sync process; as constructed, nobody.
struct NuboUserInfo
{
    QString userId;
    QString userName;
    QString companyId; ///< empty for a personal account
    QString companyName;
    QString appCacheFolder;
    QString userCacheFolder;
    QStringList localSyncFolders;
    QStringList driveFolders;
    QString roamingMode; ///< kRoamingModeAuto, kRoamingModeManual or empty
    VipType vipType = VipType::NoAccount;
    bool signedIn = false;
    bool cloudRestricted = false; ///< the account's administrator has turned uploads off
    bool isCompanyUser = false;   ///< such a user's cloud is called "cloud documents"
    bool temporaryLogin = false;  ///< signed in on a device that is not their own
};
