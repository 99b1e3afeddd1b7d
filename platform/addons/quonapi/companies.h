#pragma once

// The company-information and promotion services. They answer from the cloud's description: "companies" by id,
// "companyPackages" from the smallest to the largest, and "promotions" by window key.

#include "syncprocess/cloud/folder.h"

#include <QStringList>

namespace webapi {

/// Package and space of each of the companies that exists, with the signed-in user's role.
QJsonObject serviceSpace(const cloud::Folder &cloud, const QStringList &companyIds);

/// The next ("second") and the largest ("top") package that give more of `privilege` than `packageName` does.
QJsonObject upgrades(const cloud::Folder &cloud, const QString &packageName, const QString &privilege);

/// The number of users for whom the package is sold, if it names one.
QJsonObject packagePrivileges(const cloud::Folder &cloud, const QString &packageName);

QJsonObject promotion(const cloud::Folder &cloud, const QString &windowKey);

} // namespace webapi
