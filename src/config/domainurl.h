#pragma once

#include <QString>

namespace KNuboDlgHelper {

/// The address of the service `key`; empty when it has none, or without the host's domain manager.
QString getDomainUrl(const QString &key);

/// What the domain manager says; false without one.
bool isIntranet();
/// Whether the domain manager or the product's edition says that the public services are out of reach.
bool isIntranetDeployment();

} // namespace KNuboDlgHelper

/// That address followed by `path`; empty, never the bare path, when there is no address.
QString domainUrlWithPath(const QString &domainKey, const QString &path);
