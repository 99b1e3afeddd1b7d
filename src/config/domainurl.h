#pragma once

#include <QString>

namespace KNuboDlgHelper {

/// The address of the service `key`; empty when it has none, or without the host's domain manager.
QString getDomainUrl(const QString &key);

} // namespace KNuboDlgHelper

/// That address followed by `path`; empty, never the bare path, when there is no address.
QString domainUrlWithPath(const QString &domainKey, const QString &path);
