#include "core/addinsettings.h"

#include "config/dvxitem.h"
#include "runtime/kcc.h"
#include "runtime/settings.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

namespace KNuboDlgHelper {

namespace {

constexpr char kShareTooltipShown[] = "tabDetailPane2024/hasShowShareUnifiedTooltip";
constexpr char kBuiltInRoamingName[] = "云端同步";
constexpr qint64 kSilentRepairItem = 66824;

std::optional<int> wholeNumber(const QJsonValue &value)
{
    const double number = value.toDouble();
    if (!value.isDouble() || !qFuzzyIsNull(number - std::trunc(number)))
        return std::nullopt;
    return static_cast<int>(
        std::clamp<double>(number, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// A flag may be configured as a boolean, a whole number or a text.
std::optional<bool> flag(const QJsonValue &value)
{
    if (value.isBool())
        return value.toBool();
    if (value.isString())
        return value.toString() == "1";
    if (const std::optional<int> number = wholeNumber(value))
        return *number != 0;
    return std::nullopt;
}

} // namespace

QString pluginSettingsPrefix()
{
    static const QString prefix = nxl::kcc::pluginPerfix() + "knubodlg/";
    return prefix;
}

bool hasShownShareUnifiedTooltip()
{
    return nxl::kcc::value(pluginSettingsPrefix() + kShareTooltipShown, false).toBool();
}

void setShownShareUnifiedTooltip()
{
    nxl::kcc::setValue(pluginSettingsPrefix() + kShareTooltipShown, true);
}

int readRoamingNoticeMethod()
{
    const int method = nxl::KTYXCloudSettings().value("NuboRoamingNoticeMethod").toString().toInt();
    return method >= 0 && method <= kRoamingNoticeOnLocalDocument ? method : 0;
}

int roamingNoticeMethod()
{
    static const int method = readRoamingNoticeMethod();
    return method;
}

bool hasRoamingNoticeMethod()
{
    return roamingNoticeMethod() != 0;
}

QString readRoamingName()
{
    const QByteArray stored = nxl::KTYXCloudSettings().value("NuboRoamingName").toString().toLatin1();
    const QString name = QString::fromUtf8(QByteArray::fromBase64(stored));
    return name.isEmpty() ? kBuiltInRoamingName : name;
}

QString replaceRoamingName(QString text)
{
    static const QString name = readRoamingName();
    return text.replace(kBuiltInRoamingName, name);
}

bool readSilentRepairConfig(bool *autoRepair, int *timeoutMs, bool *skipUac)
{
    const KDralvexDataPtr record = dvx::firstRecord(kSilentRepairItem);
    const QJsonObject config = record ? record->jsonValue().toObject() : QJsonObject();
    const QJsonValue repair = config["isautoslientrepair"];
    if (repair.isUndefined())
        return false;

    *autoRepair = flag(repair).value_or(false);
    if (*autoRepair) {
        *timeoutMs = wholeNumber(config["repair_overtime"]).value_or(*timeoutMs);
        *skipUac = flag(config["skipuac"]).value_or(*skipUac);
    }
    return *autoRepair;
}

bool getSilentRepairConfig(bool *autoRepair, int *timeoutMs, bool *skipUac)
{
    static const auto kept = [&] {
        const bool answer = readSilentRepairConfig(autoRepair, timeoutMs, skipUac);
        return std::tuple(answer, *autoRepair, *timeoutMs, *skipUac);
    }();
    bool enabled = false;
    std::tie(enabled, *autoRepair, *timeoutMs, *skipUac) = kept;
    return enabled;
}

} // namespace KNuboDlgHelper
