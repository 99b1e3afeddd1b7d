#pragma once

#include <QStringList>

class QWidget;

namespace test {

/// What keeps a shown top-level window from fitting: each visible widget that overlaps a visible sibling, is cut off
/// by its window (or squeezed below the least size it needs), or is a button that cannot be reached. Whatever a
/// scroll area holds counts as reachable, since the person can scroll to it. Empty when everything fits.
///
///     EXPECT_THAT(test::layoutFaults(window), testing::IsEmpty());
QStringList layoutFaults(QWidget *window);

} // namespace test
