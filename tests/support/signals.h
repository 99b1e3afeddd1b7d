#pragma once

#include <QtGlobal>

class QProcess;

namespace test {

/// Sends `signal` to one process that a test started. An id of 0 or less names none (`QProcess::processId()` is 0
/// once the child has ended), and `kill()` would signal the whole process group: such a call sends nothing. False when
/// nothing was sent.
bool signalProcess(qint64 processId, int signal);
bool signalProcess(const QProcess &process, int signal);

} // namespace test
