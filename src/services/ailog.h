#pragma once

// The log lines of AI file naming: "Class::method, message".

#include "config/log.h"

void writeAiLine(LogLevel level, const LocatedFormat &format, const auto &...values)
{
    constexpr LogModule kLog{"KAIFileNamingTaskMgr"};
    kLog.write(level, formatText("%1, %2", functionName(format.where), formatText(format.text, values...)));
}

void logAiInfo(const LocatedFormat &format, const auto &...values)
{
    writeAiLine(LogLevel::Info, format, values...);
}

void logAiWarning(const LocatedFormat &format, const auto &...values)
{
    writeAiLine(LogLevel::Warning, format, values...);
}
