#include "entry/export.h"

#include "config/log.h"
#include "shell/cloudfileinfo.h" // its inline destructor is exported from this library

#include <exception>

void logCurrentException(const std::source_location &where) noexcept
{
    const char *reason = nullptr;
    try {
        throw;
    } catch (const std::exception &exception) {
        reason = exception.what();
    } catch (...) {
        reason = "unknown";
    }

    try {
        logError("%1 ended with an exception: %2", functionName(where), reason);
    } catch (...) { // NOLINT(bugprone-empty-catch)
        // Not even the log works, as when memory has run out.
    }
}
