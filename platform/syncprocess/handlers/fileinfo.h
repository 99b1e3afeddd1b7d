#pragma once

#include <QMap>
#include <QStringList>

#include <optional>

namespace syncprocess {

/// What Home shows of the cloud: the files that the signed-in account sees, those it has pinned, or why it sees none.
/// A change of the description that leaves this as it was gives Home nothing to list again.
QStringList homeView();

/// What Home is to hear of a change of the description by `changes`, given `view`, what homeView() told before it:
/// nothing when the view stays; the new summaries of the files that it lists, by their ids, when only they changed,
/// and they are still listed, and then `view` takes them in; and otherwise an empty map, for a listing of the whole
/// cloud. Where only files changed, only they are looked at. `changes` as JsonStore::changesBetween() tells them.
std::optional<QMap<QString, QString>> homeViewChange(QStringList &view,
                                                     const std::optional<QList<QStringList>> &changes);

} // namespace syncprocess
