#include "core/pagebrowser.h"

#include "core/requests.h"
#include "runtime/dirs.h"
#include "runtime/guard.h"
#include "shell/cloudsvrproxy.h"
#include "widgets/jsonhelper.h"

namespace KNuboDlgHelper {

QString pageBrowserLink(const QString &url)
{
    // QJsonObject would sort the members, and the address comes first.
    QString json = JsonHelper::convertQJsonToString({{"url", url}});
    json.insert(json.lastIndexOf('}'), R"(,"toolbar":false)");
    return QString("plugin://pageBrowser?%1").arg(QString::fromLatin1(json.toUtf8().toBase64()));
}

bool openPageBrowser(const QString &url)
{
    return nxl::guard::KProcess::StartDetach(nxl::dirs::launchExePath(),
                                             {"/zephcore", pageBrowserLink(url), "/:showtofront"});
}

bool upgradeCompanyPackage(const QString &url)
{
    KZephCloudSvrProxy *proxy = cloudProxy();
    if (proxy && !proxy->syncCall("upgradeCompanyPackage", {"knubodlg", url}).isEmpty())
        return true;
    return openPageBrowser(url);
}

} // namespace KNuboDlgHelper
