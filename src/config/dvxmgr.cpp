/*
 * Turns remotely configured items into booleans, language texts and JSON values. The two pane
 * items are cached in members: init loads them and then registers watches, and each notification
 * runs the loader of the item it names. The sharing item is fetched again on each call, apart from
 * two switches whose first answer is kept in function-local statics. Texts arrive as JSON keyed by
 * language, and pickLanguageText reduces them to one string before they are stored or returned.
 */
#include "config/dvxmgr.h"

#include "config/dvxitem.h"
#include "runtime/i18n.h"
#include "widgets/dralvex.h"
#include "widgets/jsonhelper.h"

namespace {

constexpr qint64 kDetailPaneItem = 29716;
constexpr qint64 kTabPanelItem = 59369;
constexpr qint64 kSharingItem = 64071;

// Spells out what Qt's SLOT macro yields for the slot, so a rename or a change of its parameters
// must be repeated here; the compiler does not check it.
constexpr char kWatchSlot[] = "1onWatchDvxNotify(qint64, qint64)";

KDralvexValueMap sharingValues()
{
    return dvx::values(dvx::kCloudProject, kSharingItem);
}

} // namespace

KNubodlgDvxMgr *KNubodlgDvxMgr::instance()
{
    // Built on the first call and owned by the function, so callers must not delete it.
    static KNubodlgDvxMgr manager;
    return &manager;
}

void KNubodlgDvxMgr::init()
{
    loadDetailPaneSwitch();
    loadSwitchesAndTexts();
    if (KDralvex *client = KDralvex::getInstance()) {
        client->addWatch(kDetailPaneItem, this, kWatchSlot);
        client->addWatch(dvx::kCloudProject, kTabPanelItem, this, kWatchSlot);
    }
}

void KNubodlgDvxMgr::unInit()
{
    // Mirrors the addWatch calls of init argument for argument; a watch added there needs its
    // counterpart here. The values already loaded stay readable.
    if (KDralvex *client = KDralvex::getInstance()) {
        client->removeWatch(kDetailPaneItem, this, kWatchSlot);
        client->removeWatch(dvx::kCloudProject, kTabPanelItem, this, kWatchSlot);
    }
}

void KNubodlgDvxMgr::onWatchDvxNotify(qint64, qint64 item)
{
    if (item == kDetailPaneItem)
        loadDetailPaneSwitch();
    else if (item == kTabPanelItem)
        loadSwitchesAndTexts();
}

void KNubodlgDvxMgr::loadDetailPaneSwitch()
{
    // Falling back to the member itself keeps the last known state when no boolean is found; the
    // initialiser in the class counts only until one has been read.
    m_useNewDetalPane = dvx::boolean(dvx::values(kDetailPaneItem), "useNewDetalPane").value_or(m_useNewDetalPane);
}

void KNubodlgDvxMgr::loadSwitchesAndTexts()
{
    const KDralvexValueMap values = dvx::values(dvx::kCloudProject, kTabPanelItem);
    m_enableBackupToCloudDrive =
        dvx::boolean(values, "enable_backup_to_cloud_drive").value_or(m_enableBackupToCloudDrive);
    m_enableTabPanel2024 = dvx::boolean(values, "enable_tabpanel2024").value_or(m_enableTabPanel2024);
    // No other keys reach m_texts, so textValue answers any further key with the caller's default.
    for (const char *key :
         {kShareText, kBackupText, kConvertWebText, kBackedUpText, kBackedUpViewText, kVersionCommentText})
        applyTextItem(key, values.value(key));
}

void KNubodlgDvxMgr::applyTextItem(const QString &key, const KDralvexValuePtr &value)
{
    if (!value || value->type != KDralvexValue::Type::Text)
        return;
    const QString text = pickLanguageText(value->text);
    // An empty result leaves the earlier text in place, so a reload can replace a text but not
    // remove it.
    if (!text.isEmpty())
        m_texts.insert(key, text);
}

bool KNubodlgDvxMgr::isShareUnifiedTooltipEnabled()
{
    // The first call settles the answer: if the value is absent then, false stays until the
    // process ends.
    static const bool enabled = readShareUnifiedTooltip();
    return enabled;
}

bool KNubodlgDvxMgr::isShareUnifiedTurnedOff()
{
    static const bool turnedOff = readShareUnifiedTurnedOff();
    return turnedOff;
}

bool KNubodlgDvxMgr::readShareUnifiedTooltip()
{
    return dvx::boolean(sharingValues(), "EnableShareUnifiedTooltip").value_or(false);
}

bool KNubodlgDvxMgr::readShareUnifiedTurnedOff()
{
    // Only an explicit false gives true here. A missing value becomes true through value_or and is
    // then negated, so sharing does not count as turned off.
    return !dvx::boolean(sharingValues(), "EnableShareUnified").value_or(true);
}

QString KNubodlgDvxMgr::textValue(const QString &key, const QString &defaultText) const
{
    return m_texts.value(key, defaultText);
}

QString KNubodlgDvxMgr::shareTooltipText() const
{
    return pickLanguageText(jsonValue("share_tooltip_text", QString()).toString());
}

QJsonValue KNubodlgDvxMgr::jsonValue(const QString &key, const QJsonValue &defaultValue) const
{
    const KDralvexValuePtr value = sharingValues().value(key);
    // The default stands in for a missing entry only; an entry of an unexpected type comes back as
    // JSON null.
    return value ? valueToJson(*value) : defaultValue;
}

QString KNubodlgDvxMgr::pickLanguageText(const QString &json)
{
    const QJsonObject texts = JsonHelper::convertStringToQJson(json);
    for (const QString &language : nxl::i18n::languages(nxl::i18n::LanguageFormat::Underscore, true)) {
        // The first language in the list that has a key wins, even if its text is empty; later
        // languages are then not tried.
        if (texts.contains(language))
            return texts[language].toString();
    }
    return {};
}

QJsonValue KNubodlgDvxMgr::valueToJson(const KDralvexValue &value)
{
    // Objects and arrays recurse through valueMapToJson and valueListToJson, which call back here
    // for each entry.
    switch (value.type) {
    case KDralvexValue::Type::Boolean:
        return value.boolean;
    case KDralvexValue::Type::Number:
        return value.number;
    case KDralvexValue::Type::Text:
        return value.text;
    case KDralvexValue::Type::Object:
        return valueMapToJson(value.object);
    case KDralvexValue::Type::Array:
        return valueListToJson(value.array);
    }
    return QJsonValue::Null;
}

QJsonObject KNubodlgDvxMgr::valueMapToJson(const KDralvexValueMap &values)
{
    QJsonObject json;
    for (auto entry = values.begin(); entry != values.end(); ++entry) {
        if (entry.value())
            json.insert(entry.key(), valueToJson(*entry.value()));
    }
    return json;
}

QJsonArray KNubodlgDvxMgr::valueListToJson(const KDralvexValueList &values)
{
    QJsonArray json;
    for (const KDralvexValuePtr &value : values) {
        // Skipping a null entry moves the later ones up: [a, null, b] becomes [a, b], so b goes
        // from index 2 to 1.
        if (value)
            json.append(valueToJson(*value));
    }
    return json;
}
