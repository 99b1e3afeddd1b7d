#pragma once

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

// What can be learnt about the sync process and its login window without asking it. Every probe answers false or 0 on
// failure, and all but `checkNuboRunning` may run on any thread.
namespace KNuboDlgHelper {

/// The ids of the running processes, by image name.
using ProcessMap = QMap<QString, QList<quint32>>;

/// Whether the login window exists and answers within the time.
bool checkLoginWinNormal(int timeoutMs);
/// The same for the top-level window with this title.
bool checkWindowNormal(const QString &title, int timeoutMs);

/// Whether the sync process holds its named mutex.
bool isCloudServiceRunning();
/// Whether the host's proxy reports the sync process as running.
bool checkNuboRunning();

bool getProcessMap(ProcessMap *processes);
/// The process that carries the sync implementation; 0 when there is none.
quint32 findCloudSvrImpProcessId();
/// Whether the web-API kit's detect tool runs.
bool isQuonDetectRunning();

// The times below read as a clock at UTC+8 does and carry that offset, so they compare with any other time.

/// `fileTime` counts 100 ns since the year 1601 began.
bool fileTimeToDateTime(quint64 fileTime, QDateTime *time);
bool getProcessCreateTime(quint32 processId, QDateTime *time);
bool getSystemTimeOfDay(QDateTime *bootTime, QDateTime *currentTime);
bool getLogonSessionId(quint64 *sessionId);
bool getLogonSessionTime(quint64 *fileTime);

/// When the user logged on to the system, looked up once; the year 1601 when that failed. With a null `time` it
/// answers whether the look-up worked.
bool getUserLogonTime(QDateTime *time);

/// Whether the performance timestamp `key` lies less than the interval before or after now.
bool isPerfInfocTimeWithin(const QString &key, quint32 intervalMs);

} // namespace KNuboDlgHelper
