#pragma once

#include <QString>

class QWidget;

namespace test {

/// Installs the suite's style and registers the add-in's icons. Every test starts with this done.
void installLooks();
/// Qt keeps what is still registered at the end, and never frees it.
void uninstallLooks();

/// Shows the widget and saves screenshots/`name`-light.png and `name`-dark.png in the build folder, each over the
/// skin's window colour.
void screenshotSkins(QWidget *widget, const QString &name);

} // namespace test
