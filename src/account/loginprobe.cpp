/*
 * Gathers, on a pool thread, whether a sign-in is under way and how old the sync process is, then
 * sends both in one signal. What belongs to the user-interface thread is read earlier, in the
 * constructor.
 */
#include "account/loginprobe.h"

#include "core/probes.h"
#include "core/requests.h"

#include "shell/cloudsvrproxy.h"

using namespace KNuboDlgHelper;

namespace {

constexpr int kAnswerTimeoutMs = 1000;
/// The account SDK's own sign-in can do without the sync process.
constexpr char kAccountSdkSource[] = "kaccountsdk";

} // namespace

KRunnableMonitorNuboStatus::KRunnableMonitorNuboStatus(const QString &source)
    : m_source(source)
    , m_loginWindowTitle(KRunnableMonitorContact::tr("User Login"))
    , m_signedIn(cloudProxy() && cloudProxy()->isLoggedIn())
{
}

void KRunnableMonitorNuboStatus::run()
{
    const quint32 processId = findCloudSvrImpProcessId();
    // The present time is the fallback: if no creation time is filled in, the process counts as
    // new.
    QDateTime created = QDateTime::currentDateTime();
    getProcessCreateTime(processId, &created);
    emit m_contact.sigNuboStatus(isHealthy(), processId, created);
}

bool KRunnableMonitorNuboStatus::isHealthy() const
{
    if (m_signedIn)
        return true;
    // The checks stop at the first success, so the later ones cost time only when the earlier ones
    // fail.
    const bool loginIsUnderWay = checkLoginWinNormal(kAnswerTimeoutMs)
                                 || checkWindowNormal(m_loginWindowTitle, kAnswerTimeoutMs)
                                 || isPerfInfocTimeWithin("TD_KNUBOACCOUNTSDK_GOTO_LOGIN", kAnswerTimeoutMs);
    return loginIsUnderWay && (m_source == kAccountSdkSource || isCloudServiceRunning());
}
