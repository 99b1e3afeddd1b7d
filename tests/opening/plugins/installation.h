#pragma once

#include <QCoreApplication>

namespace test {

/// Moves to an installation that has the tips and the preload plug-in.
inline void installOptionalPlugins()
{
    qputenv("KNUBO_INSTALL_DIR", QString(QCoreApplication::applicationDirPath() + "/with-plugins").toUtf8());
}

} // namespace test
