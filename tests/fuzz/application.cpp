// For the targets whose code logs or reads settings: an application, offscreen, with a data folder of its own.

#include "shell/application.h"
#include "fuzz/environment.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    fuzz::useOwnDataFolder();

    // Never destroyed: libFuzzer leaves through exit().
    static int argc = 1;
    [[maybe_unused]] static auto *const application = new KZephApplication(argc, *argv);
    return 0;
}
