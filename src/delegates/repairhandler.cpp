/*
 * Tracks whether a repair is running and when it began, fed by signals of the cloud proxy's event
 * object and by calls to setRepairing from outside. Signals are connected only if repair is
 * enabled and the proxy exists at construction.
 */
#include "delegates/repairhandler.h"

#include "controls/failurecauses.h"
#include "core/currentuser.h"
#include "core/requests.h"
#include "shell/cloudsvrproxy.h"

#include <QDateTime>

namespace knubodlg {

NuboProcessRepairHandler::NuboProcessRepairHandler()
{
    const KZephCloudSvrProxy *proxy = cloudProxy();
    if (!isRepairEnabled() || !proxy)
        return;

    const KNuboEventObject *events = proxy->nuboEventObject();
    connect(events, &KNuboEventObject::SocketDisConnected, this, &NuboProcessRepairHandler::onNuboDisConnected);
    connect(events, &KNuboEventObject::signal_notifyNuboProcessRepairStatusChanged, this,
            &NuboProcessRepairHandler::onNotifyNuboProcessRepairStatusChanged);
}

void NuboProcessRepairHandler::setRepairing(bool repairing, const QString & /*appName*/)
{
    // A repeated start returns here, so the start time of the running repair is not moved forward.
    if (!isRepairEnabled() || repairing == m_repairing)
        return;
    m_repairing = repairing;
    m_repairStartSecs = repairing ? QDateTime::currentSecsSinceEpoch() : 0;
}

void NuboProcessRepairHandler::onNuboDisConnected()
{
    setRepairing(false, {});
}

void NuboProcessRepairHandler::onNotifyNuboProcessRepairStatusChanged(bool repairing, const QMap<QString, QString> &)
{
    // The end of a repair arrives as a disconnect or as a notice of the page.
    const KZephCloudSvrProxy *proxy = cloudProxy();
    // Only a start is taken from this signal, and only while the account is logged in but the
    // proxy is not.
    if (repairing && proxy && !proxy->isLoggedIn() && KNuboDlgHelper::isAccountLoggedIn())
        setRepairing(true, {});
}

} // namespace knubodlg
