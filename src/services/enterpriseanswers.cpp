/*
 * Copies members of JSON answers into the enterprise records. The overloads of read() choose the
 * conversion by the type of the field and leave the field alone when the JSON type does not fit,
 * so an incomplete answer can be merged over older values. The other functions pick the right
 * element out of a list and pass its members to read(), or return what they found.
 */
#include "services/enterpriseanswers.h"

#include <QDateTime>

#include <limits>

namespace enterprise {

namespace {

/// Truncates towards zero, and holds the result in range: converting such a double would be undefined.
quint64 toUnsigned(double number)
{
    // As a double this limit rounds up to 2^64, so a number that passes the comparison below it
    // fits the type. 12.9 gives 12, -3 gives 0, and 1e30 gives the limit.
    constexpr quint64 kLargest = std::numeric_limits<quint64>::max();
    if (number <= 0)
        return 0;
    return number >= static_cast<double>(kLargest) ? kLargest : static_cast<quint64>(number);
}

void read(const QJsonValue &value, int &field)
{
    // toInt() answers 0 for a number with a fraction or beyond the range of int, so such a number
    // does change the field.
    if (value.isDouble())
        field = value.toInt();
}

void read(const QJsonValue &value, quint64 &field)
{
    if (value.isDouble())
        field = toUnsigned(value.toDouble());
}

void read(const QJsonValue &value, bool &field)
{
    // The present value serves as the default, which keeps it when the member is missing or no
    // boolean.
    field = value.toBool(field);
}

void read(const QJsonValue &value, QString &field)
{
    field = value.toString(field);
}

void readCompany(const QJsonObject &company, KEnterprisePackageInfo &package)
{
    read(company["user_total"], package.userTotal);
    read(company["user_limit"], package.userLimit);
    read(company["service_desc"], package.serviceDesc);
    read(company["service_is_basic"], package.serviceIsBasic);
    read(company["role_id"], package.roleId);
    read(company["space_total"], package.spaceTotal);
    read(company["space_used"], package.spaceUsed);
    read(company["package_type"], package.packageType);
    read(company["space_used_percentage"], package.spaceUsedPercentage);
    if (const QJsonValue end = company["service_end_at"]; end.isString()) {
        package.serviceEndAt = end.toString();
        // daysTo() counts the midnights in between, not spans of 24 hours: from 23:00 to 01:00 of
        // the next day is 1. An end in the past gives a negative number, and a text that is no
        // date gives 0.
        const QDateTime endTime = QDateTime::fromString(package.serviceEndAt, Qt::ISODateWithMs);
        package.remainingDays = static_cast<int>(QDateTime::currentDateTime().daysTo(endTime));
    }
}

} // namespace

void mergePackage(const QJsonObject &answer, const QString &companyId, KEnterprisePackageInfo &package)
{
    for (const QJsonValue company : answer["info"].toArray()) {
        const QJsonValue id = company["id"];
        // The ids are compared as decimal text. The type check comes first because a missing id
        // would convert to 0 and match the company id "0".
        if (id.isDouble() && QString::number(toUnsigned(id.toDouble())) == companyId) {
            readCompany(company.toObject(), package);
            return;
        }
    }
}

KEnterpriseUpgradablePackageInfo spacePackage(const QJsonObject &package)
{
    KEnterpriseUpgradablePackageInfo info;
    read(package["value"], info.value);
    read(package["spkg_name"], info.spkgName);
    return info;
}

KEnterpriseUpgradablePackageInfo fileLimitPackage(const QJsonObject &package)
{
    KEnterpriseUpgradablePackageInfo info = spacePackage(package);
    read(package["spkg_desc"], info.spkgDesc);
    read(package["value_unit"], info.valueUnit);
    return info;
}

QStringList promoValues(const QJsonObject &answer, const QString &key)
{
    QStringList values;
    for (const QJsonValue entry : answer["data"].toArray()) {
        // Entries may share a key, and each one with a string value is kept. Those with other
        // values are skipped.
        if (entry["key"] == key && entry["value"].isString())
            values.append(entry["value"].toString());
    }
    return values;
}

std::optional<int> minimumAmount(const QJsonArray &packages, const QString &name)
{
    for (const QJsonValue package : packages) {
        const QJsonValue amount = package["online_min_amount"];
        // An entry with the right name but no numeric amount does not end the search, so a later
        // one of the same name can still supply it.
        if (package["name"] == name && amount.isDouble())
            return amount.toInt();
    }
    return std::nullopt;
}

bool mergePolicy(const QJsonObject &answer, KCloudTagPanelPolicy &policy)
{
    if (answer["data"].toArray().isEmpty())
        return false;

    const std::pair<const char *, QString *> texts[] = {
        {"icon", &policy.icon},
        {"text", &policy.text},
        {"left_btn_content", &policy.leftBtnContent},
        {"left_btn_url", &policy.leftBtnUrl},
        {"right_btn_content", &policy.rightBtnContent},
        {"right_btn_url", &policy.rightBtnUrl},
    };
    for (const auto &[key, field] : texts) {
        // When a key occurs more than once the last value wins: "a" and then "b" gives "b". A key
        // that does not occur keeps the earlier text.
        if (const QStringList values = promoValues(answer, key); !values.isEmpty())
            *field = values.last();
    }
    // The ids stand beside "data" in the answer, not among its entries.
    read(answer["policy_id"], policy.policyId);
    read(answer["task_id"], policy.taskId);
    return true;
}

} // namespace enterprise
