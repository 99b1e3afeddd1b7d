#pragma once

#include <QDateTime>
#include <QStringList>

#include <optional>
#include <vector>

namespace os {

using ProcessId = quint32;

struct ProcessEntry
{
    ProcessId id = 0;
    QString imageName; ///< the last component of the program's path
};

/// The running processes; nothing when the system does not tell.
std::optional<std::vector<ProcessEntry>> processSnapshot();

/// The process at the other end of a connected local socket; nothing when the system does not tell.
std::optional<ProcessId> peerProcessId(qintptr socket);

/// The full paths of the program and the libraries that the process has loaded. A process started for another data
/// folder stands for another user's, whose modules a program does not get to see either: it has none.
QStringList processModules(ProcessId id);

/// Names the process for as long as it runs, which its id does not: a later process may get that. Empty when there
/// is no such process.
QString processToken(ProcessId id);

/// Whether the process that a token of processToken() names runs: false once it has ended, also while its parent has
/// yet to collect it.
bool isRunning(const QString &token);

/// In UTC; invalid when there is no such process.
QDateTime processStartTime(ProcessId id);

/// In UTC; invalid when the system does not tell.
QDateTime bootTime();

/// The session that this process belongs to.
std::optional<quint64> logonSessionId();

/// When that session began, in UTC; invalid when the system does not tell.
QDateTime logonSessionTime(quint64 sessionId);

/// The full path of the library or program that holds `address`; empty when none does.
QString modulePath(const void *address);

/// What a program's file is called on this system: "tool" for both "tool" and "tool.exe".
QString programFileName(const QString &name);

} // namespace os
