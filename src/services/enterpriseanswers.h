#pragma once

// Reads the answers of the company-information and promotion services. A member that is missing, or of another JSON
// type, leaves its field as it was.

#include "services/enterpriserecords.h"

#include <QJsonArray>
#include <QJsonObject>

#include <optional>

namespace enterprise {

/// Copies the first element of "info" that describes `companyId`.
void mergePackage(const QJsonObject &answer, const QString &companyId, KEnterprisePackageInfo &package);

/// The name and the amount of a package object.
KEnterpriseUpgradablePackageInfo spacePackage(const QJsonObject &package);

/// The same, with its description and unit.
KEnterpriseUpgradablePackageInfo fileLimitPackage(const QJsonObject &package);

/// The values, in their order, that a promotion answer gives for `key`.
QStringList promoValues(const QJsonObject &answer, const QString &key);

/// The fewest users for whom the package `name` is sold, according to a list of packages.
std::optional<int> minimumAmount(const QJsonArray &packages, const QString &name);

/// Copies the texts and ids of a banner answer; false, with nothing copied, when it has no data.
bool mergePolicy(const QJsonObject &answer, KCloudTagPanelPolicy &policy);

} // namespace enterprise
