#include "shell/domainmgr.h"

#include "runtime/settings.h"

#include <QHash>

namespace {

constexpr char kDomainsGroup[] = "domains/";
constexpr char kIntranetKey[] = "deployment/intranet";

QString standardUrl(const QString &key)
{
    static const QHash<QString, QString> kHosts{
        {"drive", "drive"}, {"home", "www"},
        {"huxen", "huxen"}, {"huxen_api_spec", "docs"},
        {"pan", "pan"},     {"personalact", "act"},
        {"plus", "plus"},   {"vdrive", "vdrive"},
        {"work", "work"},   {"img1pcfgcache", "static"},
    };
    return kHosts.contains(key) ? QString("https://%1.knubo.example").arg(kHosts[key]) : QString();
}

} // namespace

QString KDomainMgr::getDomainUrl(const QString &key) const
{
    return nxl::KCommonSettings().value(kDomainsGroup + key, standardUrl(key)).toString();
}

bool KDomainMgr::isIntranet() const
{
    return nxl::KCommonSettings().value(kIntranetKey).toBool();
}
