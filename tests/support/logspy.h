#pragma once

#include "os/inifile.h"
#include "os/wholefile.h"
#include "widgets/logger.h"

#include <QStringList>

namespace test {

/// What one of the platform's logs takes while the spy lives, in place of the log file, which may be what a full disk
/// refuses. `Hook` is the function that sets that log; afterwards the logger takes it again.
template <void (*Hook)(void (*)(const QString &))>
class LogSpy
{
public:
    LogSpy()
    {
        texts().clear();
        Hook([](const QString &text) { texts().append(text); });
    }
    ~LogSpy() { KxLoggerLite::takeWriteFailures(); }
    LogSpy(const LogSpy &) = delete;
    LogSpy &operator=(const LogSpy &) = delete;

    static QStringList &texts()
    {
        static QStringList taken;
        return taken;
    }
};

/// The writes of files that failed.
using WriteFailureLogSpy = LogSpy<&os::setWriteFailureLog>;
/// The settings values that are damaged or of a kind that is not read.
using DamagedValueLogSpy = LogSpy<&os::setDamagedValueLog>;

} // namespace test
