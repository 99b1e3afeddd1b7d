#include "config/domainurl.h"

#include "shell/coreapplication.h"
#include "shell/domainmgr.h"

QString KNuboDlgHelper::getDomainUrl(const QString &key)
{
    const KCoreApplication *application = KCoreApplication::instance();
    const KDomainMgr *domains = application ? application->getDomainMgr() : nullptr;
    return domains ? domains->getDomainUrl(key) : QString();
}

QString domainUrlWithPath(const QString &domainKey, const QString &path)
{
    const QString url = KNuboDlgHelper::getDomainUrl(domainKey);
    return url.isEmpty() ? QString() : url + path;
}
