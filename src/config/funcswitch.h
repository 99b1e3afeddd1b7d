#pragma once

#include <QString>

/// The product's function switch as it stands now.
bool funcSwitch(const QString &name, bool byDefault);

/// The switch as it stood when it was first asked for in this way: a change takes effect at the host's next start.
/// Thread-safe.
bool funcSwitchOnce(const QString &name, bool byDefault);
