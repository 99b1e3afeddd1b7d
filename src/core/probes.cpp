#include "core/probes.h"

#include "core/loginmonitorresult.h"
#include "core/requests.h"
#include "os/namedmutex.h"
#include "os/process.h"
#include "os/windows.h"
#include "runtime/dirs.h"
#include "runtime/settings.h"
#include "runtime/switches.h"
#include "shell/cloudsvrproxy.h"

#include <algorithm>
#include <limits>
#include <optional>

namespace KNuboDlgHelper {

namespace {

constexpr char kSyncMutex[] = "__#_NUBO_MUTEX_KEY_#__";
constexpr char kStoreSyncMutex[] = "__#_NUBO_MUTEX_KEY_UWP_#__";

/// The programs that may host the sync implementation; the first that does is the one.
constexpr const char *kSyncHosts[] = {"tyxoffice.exe", "tyxcloudsvr.exe", "tyx.exe"};
constexpr char kSyncLibrary[] = "tyxcloudsvrimp";
constexpr char kDetectTool[] = "quon-detect.exe";

constexpr int kClockOffsetSecs = 8 * 60 * 60;
constexpr qint64 kFileTimeTicksPerMs = 10'000;
constexpr qint64 kMsFrom1601ToEpoch = 11'644'473'600'000;

void noteDiagnosis(const char *text)
{
    if (KZephLoginMonitorResult::isWanted())
        KZephLoginMonitorResult::instance()->setText(text);
}

bool carriesSyncImplementation(quint32 processId)
{
    return processId != 0 && !os::processModules(processId).filter(nxl::getLibFileName(kSyncLibrary)).isEmpty();
}

/// Leaves `time` as it is when the system gave no `systemTime`.
bool convertSystemTime(const QDateTime &systemTime, QDateTime *time)
{
    if (!time || !systemTime.isValid())
        return false;
    *time = systemTime.toOffsetFromUtc(kClockOffsetSecs);
    return true;
}

} // namespace

bool checkLoginWinNormal(int timeoutMs)
{
    const os::WindowHandle window = nxl::KPluginsSettings().value("officespace/loginwin/loginwin").toLongLong();
    if (!os::isWindow(window)) {
        noteDiagnosis("checkLoginWinNormal: WIndow HWND is Invalid");
        return false;
    }
    const bool answered = os::pingWindow(window, timeoutMs);
    noteDiagnosis(answered ? "checkLoginWinNormal: Window Has Response" : "checkLoginWinNormal: Window No Response");
    return answered;
}

bool checkWindowNormal(const QString &title, int timeoutMs)
{
    const os::WindowHandle window = os::findWindow(title);
    if (!window) {
        noteDiagnosis("checkWindowNormal: Window HWND is NULL");
        return false;
    }
    const bool answered = os::pingWindow(window, timeoutMs);
    noteDiagnosis(answered ? "checkWindowNormal: Window Has Response" : "checkWindowNormal: Window No Response");
    return answered;
}

bool isCloudServiceRunning()
{
    if (os::NamedMutex::exists(nxl::uwp::isUwpVersion() ? kStoreSyncMutex : kSyncMutex))
        return true;
    noteDiagnosis("isCloudServiceRunning: CloudService no Response");
    return false;
}

bool checkNuboRunning()
{
    KZephCloudSvrProxy *proxy = cloudProxy();
    return proxy && proxy->checkNuboRunning();
}

bool getProcessMap(ProcessMap *processes)
{
    const auto snapshot = os::processSnapshot();
    if (!processes || !snapshot)
        return false;
    for (const os::ProcessEntry &process : *snapshot)
        (*processes)[process.imageName].append(process.id);
    return true;
}

quint32 findCloudSvrImpProcessId()
{
    ProcessMap processes;
    getProcessMap(&processes);
    for (const char *host : kSyncHosts) {
        const QList<quint32> ids = processes.value(os::programFileName(host));
        if (const auto found = std::ranges::find_if(ids, carriesSyncImplementation); found != ids.end())
            return *found;
    }
    return 0;
}

bool isQuonDetectRunning()
{
    ProcessMap processes;
    return getProcessMap(&processes) && processes.contains(os::programFileName(kDetectTool));
}

bool fileTimeToDateTime(quint64 fileTime, QDateTime *time)
{
    if (fileTime > quint64(std::numeric_limits<qint64>::max()))
        return false;
    const qint64 sinceEpoch = qint64(fileTime) / kFileTimeTicksPerMs - kMsFrom1601ToEpoch;
    return convertSystemTime(QDateTime::fromMSecsSinceEpoch(sinceEpoch, Qt::UTC), time);
}

bool getProcessCreateTime(quint32 processId, QDateTime *time)
{
    return processId != 0 && convertSystemTime(os::processStartTime(processId), time);
}

bool getSystemTimeOfDay(QDateTime *bootTime, QDateTime *currentTime)
{
    return convertSystemTime(os::bootTime(), bootTime)
           && convertSystemTime(QDateTime::currentDateTimeUtc(), currentTime);
}

bool getLogonSessionId(quint64 *sessionId)
{
    const std::optional<quint64> id = os::logonSessionId();
    if (!sessionId || !id)
        return false;
    *sessionId = *id;
    return true;
}

bool getLogonSessionTime(quint64 *fileTime)
{
    quint64 sessionId = 0;
    if (!fileTime || !getLogonSessionId(&sessionId))
        return false;
    const QDateTime logonTime = os::logonSessionTime(sessionId);
    if (!logonTime.isValid())
        return false;
    *fileTime = (logonTime.toMSecsSinceEpoch() + kMsFrom1601ToEpoch) * kFileTimeTicksPerMs;
    return true;
}

bool getUserLogonTime(QDateTime *time)
{
    static quint64 logonTime = 0;
    static const bool found = getLogonSessionTime(&logonTime);
    return time ? fileTimeToDateTime(logonTime, time) : found;
}

bool isPerfInfocTimeWithin(const QString &key, quint32 intervalMs)
{
    const quint64 stored = nxl::KTYXCloudSettings().value("perfinfoc/" + key).toULongLong();
    const quint64 now = QDateTime::currentMSecsSinceEpoch();
    return std::max(stored, now) - std::min(stored, now) < intervalMs;
}

} // namespace KNuboDlgHelper
