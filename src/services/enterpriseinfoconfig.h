#pragma once

#include "services/enterpriserecords.h"

#include <QMutex>
#include <QObject>
#include <QPointer>

#include <string>

/// What the signed-in user's company has bought, what it could upgrade to, and the banner for its full space.
///
/// The first use asks for the company's package, and so does every change of a company account. That answer starts
/// the other requests: upgradable package (then the purchase amount), file-limit packages and banner.
class KEnterpriseInfoConfig : public QObject
{
    Q_OBJECT

public:
    static KEnterpriseInfoConfig *instance();

    /// The package, the upgradable package and the file-limit packages have been answered, well or badly.
    bool isConfigReady() const;

    int roleId() const;
    KEnterprisePackageInfo packageInfo() const;

    /// True until an answer says otherwise.
    bool hasUpgradablePackage() const;
    KEnterpriseUpgradablePackageInfo upgradablePackageInfo() const;
    KEnterpriseFileLimitPackageInfo fileLimitUpgradablePackageInfo() const;

    /// The largest file, in MB, that an upgrade would allow; 0 when there is no upgrade or it is not known yet.
    qint64 upgradableFileSizeLimit() const;

    /// The number of users that a purchase of more space starts from.
    int channelAmount() const;

    KCloudTagPanelPolicy cloudTagPanelPolicy() const;

signals:
    void requestedEnterprisePackageConfig(KEnterprisePackageInfo info);
    void requestedEnterpriseUpgradablePackageInfo(KEnterpriseUpgradablePackageInfo info);

    /// The purchase amount, the file-limit packages or the banner may have changed.
    bool needUpdate();

private slots:
    void onRequestEnterprisePackageConfig(int qNetworkError, const std::string &jsonString, int requestTime);
    void onRequestEnterpriseUpgradablePackageInfo(int qNetworkError, const std::string &jsonString, int requestTime);
    void onRequestPlusBuySpackages(int qNetworkError, const std::string &jsonString, int requestTime);
    void onRequestEnterpriseSpackagesPrivilege(int qNetworkError, const std::string &jsonString, int requestTime);
    void onRequestFileLimitUpgradablePackageInfo(int qNetworkError, const std::string &jsonString, int requestTime);
    void onRequestCloudTagPanelPolicy(int qNetworkError, const std::string &jsonString, int requestTime);
    void onLoginStateChange();

    /// Registers a newly received banner icon with the host and announces the banner.
    bool loadIcon();

private:
    using ReplySlot = void (KEnterpriseInfoConfig::*)(int, const std::string &, int);

    struct RequestState
    {
        bool inFlight = false;
        bool received = false;

        bool isSettled() const { return received && !inFlight; }
    };

    static constexpr int kDefaultChannelAmount = 5;

    KEnterpriseInfoConfig();

    /// Sends a request through a new handler, whose answer goes to `slot`.
    template <typename Handler, typename... Args>
    Handler *ask(ReplySlot slot, const Args &...args);

    void requestEnterprisePackageConfig();
    void requestUpgradablePackage();
    void requestFileLimitPackages();
    void requestPlusBuySpackages();
    void requestCloudTagPanelPolicy();
    bool requestPromoPolicy(const QString &windowKey, ReplySlot slot);
    void dropPendingAnswers();

    /// Takes the purchase amount from a JSON list of packages, if the upgradable package is among them.
    bool updateChannelAmount(const QString &value);

    mutable QMutex m_recordLock;
    bool m_hasUpgradablePackage = true;
    int m_channelAmount = kDefaultChannelAmount;
    KCloudTagPanelPolicy m_policy;
    bool m_iconIsAddress = false; ///< the policy's icon is still as it was received
    KEnterprisePackageInfo m_package;
    RequestState m_packageRequest;
    KEnterpriseUpgradablePackageInfo m_upgradablePackage;
    RequestState m_upgradableRequest;
    KEnterpriseFileLimitPackageInfo m_fileLimitPackages;
    RequestState m_fileLimitRequest;
    QPointer<QObject> m_fileLimitHandler;
};
