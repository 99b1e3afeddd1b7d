#include "opening/loadinglog.h"

void writeCloudModuleLine(const std::source_location &where, const QString &message)
{
    LogModule{"cloudModule"}.info("%1 %2  %3", where.line(), functionName(where), message);
}

void writeVersionConflictLine(const std::source_location &where, const QString &message)
{
    logError("<%1#%2>VersionConflictUpdate: %3", functionName(where), where.line(), message);
}
