#pragma once

#include <QStringList>

namespace syncprocess {

/// What Home shows of the cloud: the files that the signed-in account sees, those it has pinned, or why it sees none.
/// A change of the description that leaves this as it was gives Home nothing to list again.
QStringList homeView();

} // namespace syncprocess
