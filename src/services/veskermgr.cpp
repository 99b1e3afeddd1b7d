#include "services/veskermgr.h"

#include "core/currentuser.h"
#include "runtime/settings.h"
#include "runtime/switches.h"
#include "shell/privilegeresource.h"
#include "widgets/jsonhelper.h"

#include <QDate>

#include <algorithm>
#include <utility>

namespace {

constexpr char kPosition[] = "pc_limit_panel";
constexpr char kMkKey[] = "mk_key";

/// How one tip is known to the privilege resource and in the settings.
struct TipKeys
{
    const char *channel;
    const char *count;
    const char *lastDate;
};

constexpr TipKeys kFileSizeKeys{"DORVA1006", "tabPanelShowErrTimeFileSize", "tabPanelLastShowDateFileSize"};
constexpr TipKeys kSpaceFullKeys{"DORVA1005", "tabPanelShowErrSpaceFull", "tabPanelLastShowDateSpaceFull"};

const TipKeys *keysOf(int tipType)
{
    switch (tipType) {
    case KNubodlgVeskErMgr::kFileSizeTip:
        return &kFileSizeKeys;
    case KNubodlgVeskErMgr::kSpaceFullTip:
        return &kSpaceFullKeys;
    default:
        return nullptr;
    }
}

struct LimitGuideSettings : nxl::KTYXCloudSettings
{
    LimitGuideSettings() { beginGroup("limitGuide"); }
};

/// The first look on a new day starts the count again.
int showingsToday(const TipKeys &keys)
{
    LimitGuideSettings settings;
    const QDate today = QDate::currentDate();
    if (settings.value(keys.lastDate).toDate() != today) {
        settings.setValue(keys.count, 0);
        settings.setValue(keys.lastDate, today);
    }
    return settings.value(keys.count, 0).toInt();
}

bool isNextShowingDue(const VeskErTipConfig &tip, const TipKeys &keys)
{
    const qint64 next = qint64(showingsToday(keys)) + 1;
    return tip.timesFrom <= next && next <= tip.timesTo;
}

/// The service sends its numbers as texts.
int timesOf(const QJsonValue &value, int whenAbsent)
{
    return value.isUndefined() ? whenAbsent : value.toVariant().toString().toInt();
}

/// Fills `tip` from its configuration, and answers whether it is complete.
bool readTip(const QJsonObject &config, VeskErTipConfig &tip)
{
    for (const char *key : {"space_panel_error_message", "accessory_panel_error_message"}) {
        if (config.contains(key)) {
            tip.errorMessage = config[key].toString();
            break;
        }
    }
    const QJsonObject link = config["url_params"].toObject();
    const VeskErTipConfig defaults;
    tip.buttonText = config["button_text"].toString();
    tip.payConfig = link["payconfig"].toString();
    tip.position = link["position"].toString();
    tip.cSource = link["csource"].toString();
    tip.mkKey = config[kMkKey].toString();
    tip.timesFrom = timesOf(config["times_from"], defaults.timesFrom);
    tip.timesTo = timesOf(config["times_to"], defaults.timesTo);

    const QString texts[] = {tip.errorMessage, tip.buttonText, tip.payConfig, tip.position, tip.cSource, tip.mkKey};
    return std::ranges::none_of(texts, &QString::isEmpty) && tip.timesFrom <= tip.timesTo;
}

} // namespace

KNubodlgVeskErMgr *KNubodlgVeskErMgr::instance()
{
    static KNubodlgVeskErMgr manager;
    return &manager;
}

void KNubodlgVeskErMgr::requestConfigIfNeeded()
{
    if (std::exchange(m_requestDeferred, false))
        requestConfig();
}

void KNubodlgVeskErMgr::requestConfig()
{
    if (!nxl::kcmc::support("LimitUploadTipWithVesker") || KNuboDlgHelper::hasCompanyId() || m_requestDeferred
        || m_requestPending) {
        return;
    }
    m_requestPending = true;

    static const QString channels = QStringList{kSpaceFullKeys.channel, kFileSizeKeys.channel}.join(',');
    KPrivilegeResource::getVeskErConfigAsync(
        channels, kPosition, this,
        [this, login = m_loginCount](VeskErStatus status, const QList<QJsonObject> &configs) {
            if (login == m_loginCount)
                handleTipConfigResult(status, configs);
        },
        false, 0, {}, true);
}

void KNubodlgVeskErMgr::handleTipConfigResult(VeskErStatus status, const QList<QJsonObject> &configs)
{
    m_requestPending = false;
    if (status != VeskErStatus::Success || configs.isEmpty()) {
        m_fileSizeTipValid = false;
        m_spaceFullTipValid = false;
        return;
    }
    for (const QJsonObject &config : configs) {
        const QString channel = config["channel_code"].toString();
        if (channel == kFileSizeKeys.channel)
            m_fileSizeTipValid = readTip(config, m_fileSizeTip);
        else if (channel == kSpaceFullKeys.channel)
            m_spaceFullTipValid = readTip(config, m_spaceFullTip);
    }
}

bool KNubodlgVeskErMgr::canShowTip(int tipType)
{
    if (tipType == kFileSizeTip)
        return canShowFileSizeTip();
    return tipType == kSpaceFullTip && canShowSpaceFullTip();
}

bool KNubodlgVeskErMgr::canShowFileSizeTip()
{
    return isNextShowingDue(m_fileSizeTip, kFileSizeKeys) && m_fileSizeTipValid;
}

bool KNubodlgVeskErMgr::canShowSpaceFullTip()
{
    return isNextShowingDue(m_spaceFullTip, kSpaceFullKeys) && m_spaceFullTipValid;
}

VeskErTipConfig KNubodlgVeskErMgr::getFileSizeTipInfo() const
{
    return m_fileSizeTip;
}

VeskErTipConfig KNubodlgVeskErMgr::getSpaceFullTipInfo() const
{
    return m_spaceFullTip;
}

void KNubodlgVeskErMgr::reportTipShow(int tipType, const QString &mkKey)
{
    const TipKeys *keys = keysOf(tipType);
    if (!keys)
        return;
    KPrivilegeResource::collectVeskerShow(keys->channel, {{kMkKey, mkKey}}, ProbabiltyLevel::All, {});
    LimitGuideSettings settings;
    settings.setValue(keys->count, QString::number(qint64(settings.value(keys->count, 0).toInt()) + 1));
}

void KNubodlgVeskErMgr::reportTipClick(int tipType, const QString &mkKey)
{
    if (const TipKeys *keys = keysOf(tipType))
        KPrivilegeResource::collectVeskerClicked(keys->channel, kPosition, {{kMkKey, mkKey}}, {});
}

QString KNubodlgVeskErMgr::buildBizContent(const QString &mkKey)
{
    return JsonHelper::convertQJsonToString({{kMkKey, mkKey}}).toUtf8().toBase64();
}

void KNubodlgVeskErMgr::onLoginStatusChanged()
{
    clearTips();
    ++m_loginCount;
    m_requestPending = false;
    m_requestDeferred = true;
    LimitGuideSettings settings;
    settings.setValueIfChanged(kFileSizeKeys.count, 0);
    settings.setValueIfChanged(kSpaceFullKeys.count, 0);
}

void KNubodlgVeskErMgr::onPrivilegeInfoChanged()
{
    clearTips();
    requestConfig();
}

void KNubodlgVeskErMgr::clearTips()
{
    m_fileSizeTipValid = false;
    m_spaceFullTipValid = false;
    m_fileSizeTip = {};
    m_spaceFullTip = {};
}
