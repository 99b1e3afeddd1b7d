/*
 * Keeps the sync process's version and its list of supported features. Both are requested at the
 * start and again at each change of the login status; the replies come back to slots named by
 * strings. Other code asks isFeatureSupported(), and featureSupportDataReached() tells it that the
 * list is new.
 */
#include "entry/nubodlg.h"

#include "core/requests.h"
#include "shell/cloudsvrproxy.h"

void KNuboDlg::watchSyncProcess()
{
    // The connection is not unique, so this is to be called once; a second call would double the
    // requests at each login change.
    if (const KZephCloudSvrProxy *proxy = cloudProxy())
        connect(proxy, &KZephCloudSvrProxy::loginStatusChanged, this, &KNuboDlg::onLoginStatusChanged);
    requestFeatureSupports();
    requestNuboVersion();
}

void KNuboDlg::onLoginStatusChanged()
{
    requestNuboVersion();
    requestFeatureSupports();
}

void KNuboDlg::requestNuboVersion()
{
    request::call("getNuboVersion", {}, this, "onGetNuboVersionFinished");
}

void KNuboDlg::onGetNuboVersionFinished(bool ok, const QString &, const NuboIpcResult &result)
{
    // A failed or incomplete reply leaves the last known version in place.
    if (reply::succeeded(ok, result) && reply::has(result, "nuboVersion"))
        m_nuboVersion = reply::text(result, "nuboVersion");
}

void KNuboDlg::requestFeatureSupports()
{
    const KZephCloudSvrProxy *proxy = cloudProxy();
    if (proxy && proxy->isLoggedIn())
        request::call("getNuboFeatureSupports", {{"checkTyxDriveCompatible", "true"}}, this, "onGetFeatureSupports");
}

void KNuboDlg::onGetFeatureSupports(bool ok, const QString &, const NuboIpcResult &result)
{
    if (!reply::succeeded(ok, result))
        return;

    // Replaced only after a successful reply. Names are kept in lower case because
    // isFeatureSupported() lowers its argument too: "CoEdit" is stored as "coedit" and found in
    // either spelling.
    m_featureSupports.clear();
    for (const QString &feature : reply::toList(result.resultList)) {
        if (!feature.isEmpty())
            m_featureSupports.append(feature.toLower());
    }
    emit featureSupportDataReached();
}

bool KNuboDlg::isFeatureSupported(const QString &name) const
{
    return m_featureSupports.contains(name.toLower());
}
