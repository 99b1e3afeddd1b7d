#pragma once

#include "shell/addin.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace test {

/// Initialises the add-in that is linked into this test program, and frees it at the end. The host reaches it through
/// its exports, and the test can look at its classes. Make it after the Suite, in a target like that of tests/entry.
class LinkedAddin
{
public:
    LinkedAddin() { init(); }
    ~LinkedAddin() { free(); }
    Q_DISABLE_COPY_MOVE(LinkedAddin)

    void init()
    {
        const auto resolve = [](const char *name) { return QFunctionPointer(dlsym(RTLD_DEFAULT, name)); };
        EXPECT_TRUE(NuboDlgAddin::instance().attach(resolve));
    }

    void free() { NuboDlgAddin::instance().unload(); }

    /// The exports.
    NuboDlgAddin *operator->() const { return &NuboDlgAddin::instance(); }
};

} // namespace test
