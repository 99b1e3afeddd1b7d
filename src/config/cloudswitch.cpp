/*
 * Decides whether a cloud switch is on for the running edition. The setters pack their edition
 * words into masks, and isEnabled() tests the edition's bit in each: support first, then the
 * default, then the source to ask.
 */
#include "config/cloudswitch.h"

#include "config/dralvexcloudmgr.h"
#include "runtime/switches.h"

#include <QVariant>

namespace {

constexpr int kLocalConfigSelector = 37;

struct Edition
{
    const char *key;
    quint64 bit;
};
constexpr Edition kEditions[] = {{"win32", 1 << 0}, {"winEnterprise", 1 << 2}, {"winOverseas", 1 << 3}};

/// This edition's bit in a packed mask; 0 for an edition that has no cloud switches.
quint64 editionBit()
{
    // The first edition that matches wins, so the order of the table counts if several are set.
    for (const Edition &edition : kEditions) {
        if (nxl::kcmc::boolValue("CloudSwitch", edition.key))
            return edition.bit;
    }
    return 0;
}

} // namespace

bool KDraLvexConfigCenterInfo::isValid() const
{
    return projectId >= 1 && itemId >= 1 && !prefix.isEmpty() && !localSubPath.isEmpty() && !key.isEmpty();
}

void KCloudSwitchConfig::reset()
{
    *this = {};
}

void KCloudSwitchConfig::setSupportMask(quint64 editions)
{
    m_supportMask = translateMask(editions);
}

void KCloudSwitchConfig::setConfigCenterMask(quint64 editions)
{
    m_configCenterMask = translateMask(editions);
}

void KCloudSwitchConfig::setDefaultMask(quint64 editions)
{
    m_defaultMask = translateMask(editions);
}

// Bits 0-3 stay, 8-10 move to 4-6, 16-18 to 7-9 and 24-26 to 10-12; all others are dropped. For
// example, 0x0105 keeps 5 and moves bit 8 to bit 4, giving 0x15.
quint64 KCloudSwitchConfig::translateMask(quint64 editions)
{
    const auto threeFlagsAt = [editions](int position) { return (editions >> position) & 0b111; };
    return (editions & 0b1111) | threeFlagsAt(8) << 4 | threeFlagsAt(16) << 7 | threeFlagsAt(24) << 10;
}

bool KCloudSwitchConfig::isEnabled(const KDraLvexConfigCenterInfo &info) const
{
    const quint64 edition = editionBit();
    // An edition bit of 0 fails here too, so an unlisted edition has the switch off.
    if (!(m_supportMask & edition))
        return false;
    const bool defaultValue = m_defaultMask & edition;
    return m_configCenterMask & edition ? configCenterValue(info, defaultValue) : localConfigValue(info, defaultValue);
}

bool KCloudSwitchConfig::localConfigValue(const KDraLvexConfigCenterInfo &info, bool defaultValue)
{
    const QVariant value = nxl::configs::getValue(info.localSubPath + info.key, kLocalConfigSelector);
    if (value.isNull())
        return defaultValue;
    // The default serves only for a missing value. A stored one that is neither 1 nor "true" in
    // any case, such as 2 or "yes", means off.
    return value.toInt() == 1 || value.toString().compare("true", Qt::CaseInsensitive) == 0;
}

bool KCloudSwitchConfig::configCenterValue(const KDraLvexConfigCenterInfo &info, bool defaultValue)
{
    return KDraLvexCloudMgr::instance()->boolValue(info, defaultValue);
}
