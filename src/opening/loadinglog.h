#pragma once

// The two forms of log line that the opening of a document writes. Both name the function and source line.

#include "config/log.h"

void writeCloudModuleLine(const std::source_location &where, const QString &message);
void writeVersionConflictLine(const std::source_location &where, const QString &message);

/// A step of diagnosis or repair.
void logCloudModule(const LocatedFormat &format, const auto &...values)
{
    writeCloudModuleLine(format.where, formatText(format.text, values...));
}

/// A decision of the download or the open, kept at error level so that every log has it.
void logVersionConflict(const LocatedFormat &format, const auto &...values)
{
    writeVersionConflictLine(format.where, formatText(format.text, values...));
}
