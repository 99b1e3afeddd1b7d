#pragma once

#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

namespace fuzz {

/// Gives the process a data folder of its own, offscreen, before its application is made.
inline void useOwnDataFolder()
{
    static const QTemporaryDir home(QDir::tempPath() + "/knubo-XXXXXX");
    qputenv("KNUBO_HOME", home.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_NO_GLIB", "1");
}

} // namespace fuzz
