/*
 * Collects what is known of the current account's company: its package, the packages it could
 * upgrade to, the purchase amount and the banner for a full space. The requests form a chain. The
 * package's answer starts the upgrade and file-limit queries and, when the space is used up, the
 * banner query; the upgrade answer then settles the purchase amount or asks further services for
 * it. Answers are stored in the members and announced by signals. A change of account drops the
 * pending answers, except that of the file-limit query, and starts the chain again for a company
 * account that is logged in.
 */
#include "services/enterpriseinfoconfig.h"

#include "services/enterpriseanswers.h"
#include "services/quonhandlers.h"

#include "config/log.h"
#include "core/currentuser.h"
#include "shell/appmgr.h"
#include "widgets/jsonhelper.h"

#include <QCryptographicHash>

#include <algorithm>
#include <memory>
#include <utility>

using namespace KNuboDlgQuon;
using KNuboDlgHelper::accountSdk;
using KNuboDlgHelper::currentAccount;

namespace {

constexpr int kDefaultTimeout = -1;

// Empty without an account, which requestEnterprisePackageConfig() reads as no company to ask
// about.
QString currentCompanyId()
{
    const kacctoutsdk::AccountPtr account = currentAccount();
    return account ? account->companyId() : QString();
}

/// The service's answer; empty after a failed call, and for a text that is no JSON object.
QJsonObject answerOf(int qNetworkError, const std::string &jsonString)
{
    if (qNetworkError != 0)
        return {};
    return JsonHelper::convertByteArrayToQJson(QByteArray::fromStdString(jsonString));
}

// The default for `where` is evaluated at the call, so the log line names the slot that received
// the answer and not this function.
void logAnswer(int qNetworkError, const std::string &jsonString, int requestTime,
               const std::source_location &where = std::source_location::current())
{
    const QString detail =
        formatText("::qNetworkError:%1, requestTime:%2, jsonString:%3", qNetworkError, requestTime, jsonString);
    // section() keeps what follows the last "::", so "A::b" becomes "b".
    writeShareLine(LogLevel::Info, where, functionName(where).section("::", -1) + detail);
}

} // namespace

KEnterpriseInfoConfig *KEnterpriseInfoConfig::instance()
{
    static KEnterpriseInfoConfig config;
    return &config;
}

KEnterpriseInfoConfig::KEnterpriseInfoConfig()
{
    // Asks at once, since an account that is already there may cause no signal. Both signals below
    // lead to the same slot, which starts afresh each time.
    requestEnterprisePackageConfig();
    if (const kacctoutsdk::KAccountSdkProxy *sdk = accountSdk()) {
        connect(sdk, &kacctoutsdk::KAccountSdkProxy::currentAccountChanged, this,
                &KEnterpriseInfoConfig::onLoginStateChange);
        connect(sdk, &kacctoutsdk::KAccountSdkProxy::accountInfoReady, this,
                &KEnterpriseInfoConfig::onLoginStateChange);
    }
}

// Covers the three package queries only. The purchase amount and the banner may still be on their
// way.
bool KEnterpriseInfoConfig::isConfigReady() const
{
    return m_packageRequest.isSettled() && m_upgradableRequest.isSettled() && m_fileLimitRequest.isSettled();
}

int KEnterpriseInfoConfig::roleId() const
{
    return m_package.roleId;
}

KEnterprisePackageInfo KEnterpriseInfoConfig::packageInfo() const
{
    const QMutexLocker locker(&m_recordLock);
    return m_package;
}

bool KEnterpriseInfoConfig::hasUpgradablePackage() const
{
    return m_hasUpgradablePackage;
}

KEnterpriseUpgradablePackageInfo KEnterpriseInfoConfig::upgradablePackageInfo() const
{
    const QMutexLocker locker(&m_recordLock);
    return m_upgradablePackage;
}

KEnterpriseFileLimitPackageInfo KEnterpriseInfoConfig::fileLimitUpgradablePackageInfo() const
{
    const QMutexLocker locker(&m_recordLock);
    return m_fileLimitPackages;
}

qint64 KEnterpriseInfoConfig::upgradableFileSizeLimit() const
{
    // The second package decides whether there is an offer at all, and the top one, where it has a
    // value, gives the size. Second 5 and top 20 gives 20, second 5 and top 0 gives 5, and second
    // 0 gives 0 whatever the top is.
    const auto &[second, top] = m_fileLimitPackages;
    if (!m_fileLimitRequest.isSettled() || second.value == 0)
        return 0;
    return static_cast<qint64>(top.value != 0 ? top.value : second.value);
}

int KEnterpriseInfoConfig::channelAmount() const
{
    return m_channelAmount;
}

KCloudTagPanelPolicy KEnterpriseInfoConfig::cloudTagPanelPolicy() const
{
    return m_policy;
}

// Starts one query whose answer goes to `slot`. The slot is connected before the request is sent,
// so that no answer can come too early for it. If the request is refused, the unique_ptr deletes
// the handler and the result is null. Otherwise the handler becomes a child of this object, which
// is also how dropPendingAnswers() finds it.
template <typename Handler, typename... Args>
Handler *KEnterpriseInfoConfig::ask(ReplySlot slot, const Args &...args)
{
    auto handler = std::make_unique<Handler>();
    connect(handler.get(), &Handler::sig_finished, this, slot);
    if (!handler->request(args..., kDefaultTimeout))
        return nullptr;
    handler->setParent(this); // it deletes itself only when it is answered
    return handler.release();
}

void KEnterpriseInfoConfig::onLoginStateChange()
{
    // Comes first, because an answer to the former account's query would otherwise be merged into
    // the new account's records.
    dropPendingAnswers();
    // Clearing the marks lets both queries go out again; with inFlight still set, the request
    // methods would return at once.
    m_packageRequest = {};
    m_upgradableRequest = {};
    m_policy = {};
    m_iconIsAddress = false;
    m_channelAmount = kDefaultChannelAmount;

    const kacctoutsdk::AccountPtr account = currentAccount();
    if (!account || account->kind() != kacctoutsdk::CompanyAccount)
        return;
    if (account->isLogin()) {
        requestEnterprisePackageConfig();
        return;
    }
    // A company account that is logged out: the emptied records are announced so that listeners do
    // not go on showing the former values.
    m_package = {};
    m_upgradablePackage = {};
    emit requestedEnterprisePackageConfig(m_package);
    emit requestedEnterpriseUpgradablePackageInfo(m_upgradablePackage);
}

// The kit client cannot tell these answers from the next account's: the package query names no user, and one user
// may change companies. The file-limit request goes on, since its marks outlast a login change.
void KEnterpriseInfoConfig::dropPendingAnswers()
{
    for (KQuonRequestHandler *handler : findChildren<KQuonRequestHandler *>()) {
        if (handler != m_fileLimitHandler) {
            // Disconnected first, because deleteLater() leaves the handler alive until the event
            // loop runs, and it could still deliver its answer before then.
            handler->disconnect(this);
            handler->deleteLater();
        }
    }
}

// The company's package

void KEnterpriseInfoConfig::requestEnterprisePackageConfig()
{
    // A query under way is not repeated, so several calls in a row, as from the two account
    // signals, cost one request unless the marks were cleared in between.
    if (!accountSdk() || m_packageRequest.inFlight)
        return;
    m_packageRequest.inFlight = true;

    const QString companyId = currentCompanyId();
    // toULongLong() gives 0 for an empty text and for one that is no number, so these are not
    // sent, and neither is the id "0".
    if (companyId.toULongLong() != 0) {
        ask<KQuonCompanyServiceSpaceHandler>(&KEnterpriseInfoConfig::onRequestEnterprisePackageConfig,
                                             QStringList{companyId});
    }
}

void KEnterpriseInfoConfig::onRequestEnterprisePackageConfig(int qNetworkError, const std::string &jsonString,
                                                             int requestTime)
{
    logAnswer(qNetworkError, jsonString, requestTime);
    // A failed call yields an empty object, from which nothing is merged: the package keeps its
    // values, and the steps below run with them.
    enterprise::mergePackage(answerOf(qNetworkError, jsonString), currentCompanyId(), m_package);
    m_packageRequest = {.inFlight = false, .received = true};

    // Must follow the merge, since this query and the file-limit one send the package type that
    // was just read.
    requestUpgradablePackage();
    // A space that is exactly full counts too: 100 used of 100 asks for the banner, 99 of 100 does
    // not.
    if (m_package.spaceTotal <= m_package.spaceUsed)
        requestCloudTagPanelPolicy();
    requestFileLimitPackages();
    emit requestedEnterprisePackageConfig(m_package);
}

// What it could upgrade to

void KEnterpriseInfoConfig::requestUpgradablePackage()
{
    // exchange() tests and sets the mark in one step; if it was set already, the query under way
    // will answer for this call too.
    if (std::exchange(m_upgradableRequest.inFlight, true))
        return;
    ask<KQuonCompanyPackageUpgradableHandler>(&KEnterpriseInfoConfig::onRequestEnterpriseUpgradablePackageInfo,
                                              m_package.packageType, "company_cloud_space");
}

void KEnterpriseInfoConfig::onRequestEnterpriseUpgradablePackageInfo(int qNetworkError, const std::string &jsonString,
                                                                     int requestTime)
{
    logAnswer(qNetworkError, jsonString, requestTime);
    m_upgradableRequest.inFlight = false;

    const QJsonObject answer = answerOf(qNetworkError, jsonString);
    const QJsonObject second = answer["second"].toObject();
    // Follows this answer alone, so a failed call sets it to false. The file-limit answer may set
    // it to true again.
    m_hasUpgradablePackage = !second.isEmpty();
    // Tells a failed call from an answer without an offer: the first keeps the known package, the
    // second replaces it with a default one.
    if (!answer.isEmpty())
        m_upgradablePackage = enterprise::spacePackage(second);

    // Chooses where the purchase amount comes from. Beyond the basic service it is the package's
    // own user limit, so a limit of 50 gives 50. An ordinary member of a basic company keeps the
    // amount as it stands. For the other roles it has to be asked for, and needUpdate() follows
    // when it is known.
    if (!m_package.serviceIsBasic) {
        m_channelAmount = m_package.userLimit;
        emit needUpdate();
    } else if (m_package.roleId == kOrdinaryMemberRole) {
        emit needUpdate();
    } else {
        requestPlusBuySpackages();
    }

    m_upgradableRequest.received = true;
    emit requestedEnterpriseUpgradablePackageInfo(m_upgradablePackage);
}

void KEnterpriseInfoConfig::requestFileLimitPackages()
{
    // This mark is not cleared by a login change, so a query under way then is not doubled.
    if (std::exchange(m_fileLimitRequest.inFlight, true))
        return;
    m_fileLimitHandler = ask<KQuonCompanyPackageUpgradableHandler>(
        &KEnterpriseInfoConfig::onRequestFileLimitUpgradablePackageInfo, m_package.packageType, "filesize_limit");
}

void KEnterpriseInfoConfig::onRequestFileLimitUpgradablePackageInfo(int qNetworkError, const std::string &jsonString,
                                                                    int /*requestTime*/)
{
    // After a failed call the file-limit packages known so far stay, but the query still counts as
    // received and listeners are told.
    if (const QJsonObject answer = answerOf(qNetworkError, jsonString); !answer.isEmpty()) {
        const QJsonObject top = answer["top"].toObject();
        m_fileLimitPackages = {.second = enterprise::fileLimitPackage(answer["second"].toObject()),
                               .top = enterprise::fileLimitPackage(top)};
        // Only ever sets the flag. Clearing it here would take back an offer of space that the
        // other query had found.
        if (!top.isEmpty())
            m_hasUpgradablePackage = true;
    }
    m_fileLimitRequest = {.inFlight = false, .received = true};
    emit needUpdate();
}

// The purchase amount: from the purchase page's packages, or else from the package's own privileges

bool KEnterpriseInfoConfig::requestPromoPolicy(const QString &windowKey, ReplySlot slot)
{
    // False means that there was no account and nothing was asked, so a caller that needs a result
    // must supply one itself, as requestPlusBuySpackages() does.
    const kacctoutsdk::AccountPtr account = currentAccount();
    if (!account)
        return false;
    ask<KQuonCompanyPromoPolicyHandler>(slot, windowKey, account->companyId(), "pc_office");
    return true;
}

void KEnterpriseInfoConfig::requestPlusBuySpackages()
{
    if (requestPromoPolicy("plus_buy_spackages", &KEnterpriseInfoConfig::onRequestPlusBuySpackages))
        return;
    m_channelAmount = kDefaultChannelAmount;
    emit needUpdate();
}

void KEnterpriseInfoConfig::onRequestPlusBuySpackages(int qNetworkError, const std::string &jsonString, int requestTime)
{
    logAnswer(qNetworkError, jsonString, requestTime);
    const QJsonObject answer = answerOf(qNetworkError, jsonString);
    // The first value that lists the upgrade package settles the amount and ends the search. If
    // none does, as after a failed call, the package's privileges are asked for instead.
    for (const QString &packages : enterprise::promoValues(answer, "purchase_page_replace_spkgs")) {
        if (updateChannelAmount(packages))
            return;
    }
    ask<KQuonCompanySpackagePrivilegeHandler>(&KEnterpriseInfoConfig::onRequestEnterpriseSpackagesPrivilege,
                                              m_upgradablePackage.spkgName);
}

bool KEnterpriseInfoConfig::updateChannelAmount(const QString &value)
{
    const QJsonArray packages = JsonHelper::convertByteArrayToQJsonArray(value.toUtf8());
    // Looks for the package by the name from the upgrade answer, which is stored before this chain
    // starts.
    const std::optional<int> minimum = enterprise::minimumAmount(packages, m_upgradablePackage.spkgName);
    if (!minimum)
        return false;
    // No fewer than the company already has: a minimum of 10 gives 25 for 25 users, and 10 for 3
    // users.
    m_channelAmount = std::max(*minimum, m_package.userTotal);
    emit needUpdate();
    return true;
}

void KEnterpriseInfoConfig::onRequestEnterpriseSpackagesPrivilege(int qNetworkError, const std::string &jsonString,
                                                                  int requestTime)
{
    logAnswer(qNetworkError, jsonString, requestTime);
    const QJsonObject answer = answerOf(qNetworkError, jsonString);
    // Indexing a member that is missing yields an undefined value, not an error, so a failed call
    // or an incomplete answer ends at the default amount.
    const QJsonValue purchase = answer["channel_amount"]["purchase"];
    m_channelAmount = purchase.isDouble() ? purchase.toInt() : kDefaultChannelAmount;
    emit needUpdate();
}

// The banner for a full space

void KEnterpriseInfoConfig::requestCloudTagPanelPolicy()
{
    // The result is not needed: without an account there is simply no banner to show.
    requestPromoPolicy("cloud_tag_banner", &KEnterpriseInfoConfig::onRequestCloudTagPanelPolicy);
}

void KEnterpriseInfoConfig::onRequestCloudTagPanelPolicy(int qNetworkError, const std::string &jsonString,
                                                         int requestTime)
{
    logAnswer(qNetworkError, jsonString, requestTime);
    // After loadIcon() the icon field holds a registry name instead of an address. An answer that
    // brings no icon leaves that name in place, and the comparison keeps it from being taken for
    // an address and hashed again.
    const QString previousIcon = m_policy.icon;
    if (!enterprise::mergePolicy(answerOf(qNetworkError, jsonString), m_policy))
        return;
    if (m_policy.icon != previousIcon)
        m_iconIsAddress = !m_policy.icon.isEmpty();
    loadIcon();
}

bool KEnterpriseInfoConfig::loadIcon()
{
    KAppMgr *registry = KAppMgr::getInstance();
    // Leaves the mark set, so the address is still known as one if the icon is loaded later.
    if (!registry)
        return false;

    if (std::exchange(m_iconIsAddress, false)) {
        const QString address = m_policy.icon;
        // The name is derived from the address, so the same address gives the same name each time.
        // It has to be registered under that name before getIcon() can ask for it.
        m_policy.icon = QCryptographicHash::hash(address.toLocal8Bit(), QCryptographicHash::Md5).toHex();
        registry->addIconUrl(m_policy.icon, address);
        registry->getIcon(m_policy.icon, true).actualSize({}); // so that it is there when a pane first paints it
    }
    // Sent even if the icon did not change, since the banner's texts may have.
    emit needUpdate();
    return true;
}
