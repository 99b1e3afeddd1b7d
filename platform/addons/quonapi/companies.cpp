#include "addons/quonapi/companies.h"

#include <QJsonArray>

#include <algorithm>

namespace webapi {
namespace {

constexpr int kOrdinaryMemberRole = 3;

QJsonArray packages(const cloud::Folder &cloud)
{
    return cloud.description().value("companyPackages").toArray();
}

QJsonValue packageNamed(const cloud::Folder &cloud, const QString &name)
{
    for (const QJsonValue package : packages(cloud)) {
        if (package["name"] == name)
            return package;
    }
    return {};
}

qint64 usedSpace(const cloud::Folder &cloud, const QString &companyId)
{
    qint64 used = 0;
    for (const cloud::Group &group : cloud.groups()) {
        if (group.companyId() == companyId)
            used += cloud.usedSpace(group.id);
    }
    return used;
}

QJsonObject describe(const cloud::Folder &cloud, const cloud::Entry &company)
{
    const QJsonValue package = packageNamed(cloud, company.text("package"));
    const qint64 total = company.number("totalSpace");
    const qint64 used = usedSpace(cloud, company.id);
    const qint64 members = std::ranges::count(cloud.accounts(), company.id, &cloud::Account::companyId);
    const cloud::Account user = cloud.signedInAccount().value_or(cloud::Account());
    return {
        {"id", company.id.toLongLong()},
        {"package_type", company.text("package")},
        {"service_desc", package["description"].toString()},
        {"service_is_basic", package["basic"].toBool()},
        {"service_end_at", company.text("endsAt")},
        {"user_limit", package["userLimit"].toInt()},
        {"user_total", members},
        {"role_id", user["roleId"].toInt(kOrdinaryMemberRole)},
        {"space_total", total},
        {"space_used", used},
        {"space_used_percentage", QString::number(total > 0 ? used * 100 / total : 100)},
    };
}

} // namespace

QJsonObject serviceSpace(const cloud::Folder &cloud, const QStringList &companyIds)
{
    const QJsonValue companies = cloud.description().value("companies");
    QJsonArray info;
    for (const QString &id : companyIds) {
        if (companies[id].isObject())
            info.append(describe(cloud, {id, companies[id].toObject()}));
    }
    return {{"info", info}};
}

QJsonObject upgrades(const cloud::Folder &cloud, const QString &packageName, const QString &privilege)
{
    const double present = packageNamed(cloud, packageName)["privileges"][privilege].toDouble();
    QJsonObject second;
    QJsonObject top;
    for (const QJsonValue package : packages(cloud)) {
        const double value = package["privileges"][privilege].toDouble();
        if (value <= present)
            continue;
        top = {{"spkg_name", package["name"].toString()},
               {"spkg_desc", package["description"].toString()},
               {"value", value},
               {"value_unit", "MB"}};
        if (second.isEmpty())
            second = top;
    }
    return {{"second", second}, {"top", top}};
}

QJsonObject packagePrivileges(const cloud::Folder &cloud, const QString &packageName)
{
    QJsonObject amounts;
    amounts.insert("purchase", packageNamed(cloud, packageName)["purchaseAmount"]);
    return {{"channel_amount", amounts}};
}

QJsonObject promotion(const cloud::Folder &cloud, const QString &windowKey)
{
    const QJsonValue policy = cloud.description().value("promotions")[windowKey];
    const QJsonObject values = policy["values"].toObject();
    QJsonArray data;
    for (const QString &key : values.keys())
        data.append(QJsonObject{{"key", key}, {"value", values[key]}});
    return {{"data", data}, {"policy_id", policy["policyId"].toInt()}, {"task_id", policy["taskId"].toInt()}};
}

} // namespace webapi
