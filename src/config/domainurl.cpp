/*
 * Looks up service addresses and the intranet state through the host's domain manager, falling
 * back to an empty address or false without one.
 */
#include "config/domainurl.h"

#include "runtime/switches.h"
#include "shell/coreapplication.h"
#include "shell/domainmgr.h"

namespace {

const KDomainMgr *domainMgr()
{
    // The application object may be missing, so callers have to test the result for null each
    // time.
    const KCoreApplication *application = KCoreApplication::instance();
    return application ? application->getDomainMgr() : nullptr;
}

} // namespace

QString KNuboDlgHelper::getDomainUrl(const QString &key)
{
    return domainMgr() ? domainMgr()->getDomainUrl(key) : QString();
}

bool KNuboDlgHelper::isIntranet()
{
    return domainMgr() && domainMgr()->isIntranet();
}

bool KNuboDlgHelper::isIntranetDeployment()
{
    return isIntranet() || nxl::kcmc::support("IntranetVersion");
}

QString domainUrlWithPath(const QString &domainKey, const QString &path)
{
    const QString url = KNuboDlgHelper::getDomainUrl(domainKey);
    return url.isEmpty() ? QString() : url + path;
}
