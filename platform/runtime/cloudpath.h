#pragma once

#include <QStringList>

/// Paths as the cloud shows them keep their "\", while those on disk use "/". These functions take either.
namespace nxl::cloudpath {

/// The names along the path, without empty ones.
QStringList split(const QString &path);

/// The last name; empty for an empty path.
QString fileName(const QString &path);

} // namespace nxl::cloudpath
