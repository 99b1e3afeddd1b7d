/*
 * Delivers signals through POSIX `kill()`; the QProcess overload only looks up the id and passes
 * it on.
 */
#include "support/signals.h"

#include <QProcess>

#include <signal.h>

namespace test {

bool signalProcess(qint64 processId, int signal)
{
    return processId > 0 && ::kill(pid_t(processId), signal) == 0;
}

bool signalProcess(const QProcess &process, int signal)
{
    return signalProcess(process.processId(), signal);
}

} // namespace test
