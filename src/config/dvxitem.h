#pragma once

#include "widgets/dralvexdata.h"

#include <optional>

/// Reading the configuration centre. Every reader wants an item's first record, and keeps its default when there is
/// no client, no item or no record.
namespace dvx {

/// The project of the cloud module.
constexpr int kCloudProject = 60;

/// Null when there is none.
KDralvexDataPtr firstRecord(qint64 item);
KDralvexDataPtr firstRecord(qint64 project, qint64 item);

/// The first record's values; empty when there is none.
KDralvexValueMap values(qint64 item);
KDralvexValueMap values(qint64 project, qint64 item);

/// The value under `key`, when it is a boolean.
std::optional<bool> boolean(const KDralvexValueMap &values, const QString &key);

} // namespace dvx
