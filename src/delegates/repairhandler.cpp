#include "delegates/repairhandler.h"

#include "config/funcswitch.h"
#include "core/currentuser.h"
#include "core/requests.h"
#include "shell/cloudsvrproxy.h"

#include <QDateTime>

namespace knubodlg {

bool NuboProcessRepairHandler::isEnabled()
{
    return funcSwitch("NuboProcessRepairOptimize", true);
}

NuboProcessRepairHandler::NuboProcessRepairHandler()
{
    const KZephCloudSvrProxy *proxy = cloudProxy();
    if (!isEnabled() || !proxy)
        return;

    const KNuboEventObject *events = proxy->nuboEventObject();
    connect(events, &KNuboEventObject::SocketDisConnected, this, &NuboProcessRepairHandler::onNuboDisConnected);
    connect(events, &KNuboEventObject::signal_notifyNuboProcessRepairStatusChanged, this,
            &NuboProcessRepairHandler::onNotifyNuboProcessRepairStatusChanged);
}

void NuboProcessRepairHandler::setRepairing(bool repairing, const QString & /*appName*/)
{
    if (!isEnabled() || repairing == m_repairing)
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
    if (repairing && proxy && !proxy->isLoggedIn() && KNuboDlgHelper::isAccountLoggedIn())
        setRepairing(true, {});
}

} // namespace knubodlg
