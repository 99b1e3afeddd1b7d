#pragma once

#include <QString>

/// The suite's log, logs/knubo.log in the data folder: "<time> <process> <level> [<module>] <text>". Thread-safe.
class KxLoggerLite
{
public:
    static void writeInfo(const QString &module, const QString &text);
    static void writeWarning(const QString &module, const QString &text);
    static void writeError(const QString &module, const QString &text);

    /// Makes this log the one where the layers below log the writes that a disk refused and the settings values that
    /// could not be read. Each program calls it first.
    static void takeWriteFailures();
};
