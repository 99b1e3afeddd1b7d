#pragma once

#include "shell/application.h"
#include "shell/mainwindow.h"

/// The host's current main window; null when it has none, or without an application object.
inline KZephMainWindow *currentMainWindow()
{
    const KZephApplication *application = KZephApplication::instance();
    return application ? application->currentMainWindow() : nullptr;
}
