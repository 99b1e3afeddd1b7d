#pragma once

#include <QMetaType>
#include <QString>

/// The role of a member who cannot buy anything and has to ask the company's administrator.
inline constexpr int kOrdinaryMemberRole = 3;

/// What a company has bought, and the user's role in it.
struct KEnterprisePackageInfo
{
    quint64 spaceTotal = 0;
    quint64 spaceUsed = 0;
    QString packageType; ///< the name of the package
    QString serviceDesc;
    QString serviceEndAt;
    QString spaceUsedPercentage;
    int roleId = kOrdinaryMemberRole;
    int userLimit = 20;
    int userTotal = 1;
    int remainingDays = 46; ///< until serviceEndAt
    bool serviceIsBasic = true;
};

/// A package that the company could upgrade to.
struct KEnterpriseUpgradablePackageInfo
{
    QString spkgDesc; ///< the name to show; known for file-limit packages only
    QString spkgName;
    QString valueUnit; ///< known for file-limit packages only
    quint64 value = 0; ///< the space or the file size that it allows, in MB
};

/// The next and the best package that raise the size limit of a single file.
struct KEnterpriseFileLimitPackageInfo
{
    KEnterpriseUpgradablePackageInfo second;
    KEnterpriseUpgradablePackageInfo top;
};

/// The banner that the promotion service wants shown when the company's space is full.
struct KCloudTagPanelPolicy
{
    QString icon; ///< a name for KAppMgr::getIcon()
    QString text;
    QString leftBtnContent;
    QString leftBtnUrl;
    QString rightBtnContent;
    QString rightBtnUrl;
    int policyId = 0;
    int taskId = 0;
};

Q_DECLARE_METATYPE(KEnterprisePackageInfo)
Q_DECLARE_METATYPE(KEnterpriseUpgradablePackageInfo)
