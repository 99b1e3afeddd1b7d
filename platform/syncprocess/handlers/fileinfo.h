#pragma once

#include <QStringList>

#include <optional>

namespace syncprocess {

/// What Home shows of the cloud: the files that the signed-in account sees, those it has pinned, or why it sees none.
/// A change of the description that leaves this as it was gives Home nothing to list again.
QStringList homeView();

/// Whether `view`, what homeView() told before the description changed by `changes`, is what it tells now. Where
/// only files changed, only they are looked at. `changes` as JsonStore::changesBetween() tells them.
bool homeViewStays(const QStringList &view, const std::optional<QList<QStringList>> &changes);

} // namespace syncprocess
