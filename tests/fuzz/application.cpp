// For the targets whose code logs or reads settings: an application, offscreen, with a data folder of its own.

#include "fuzz/environment.h"
#include "shell/application.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***argv)
{
    fuzz::useOwnDataFolder();

    // Never destroyed: libFuzzer leaves through exit().
    static int argc = 1;
    [[maybe_unused]] static auto *const application = new KZephApplication(argc, *argv);
    return 0;
}
