// For the targets whose code logs or reads settings: an application, offscreen, with a data folder of its own.

#include "shell/application.h"

#include <QDir>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    static const QTemporaryDir home(QDir::tempPath() + "/knubo-XXXXXX");
    qputenv("KNUBO_HOME", home.path().toLocal8Bit());
    qputenv("XDG_RUNTIME_DIR", home.path().toLocal8Bit());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_NO_GLIB", "1");

    // Never destroyed: libFuzzer leaves through exit().
    static int argc = 1;
    [[maybe_unused]] static auto *const application = new KZephApplication(argc, *argv);
    return 0;
}
