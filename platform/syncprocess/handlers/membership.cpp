// The pages on which a company buys more.

#include "syncprocess/handler.h"

#include <QUrl>
#include <QUrlQuery>

namespace syncprocess {
namespace {

void showUpgradePage(const QString &url)
{
    service().showPage(url, Service::tr("Upgrade the company package"));
}

void upgradeCompanyPackage(const Call &call)
{
    const QString url = call.list().value(1);
    if (url.isEmpty())
        return call.fail();
    showUpgradePage(url);
    call.reply({{"result", "ok"}});
}

void upgradePlusVip(const Call &call)
{
    QUrlQuery query;
    const Values arguments = call.arguments();
    for (auto argument = arguments.begin(); argument != arguments.end(); ++argument)
        query.addQueryItem(argument.key(), argument.value());
    QUrl url("https://plus.knubo.example/upgrade");
    url.setQuery(query);
    showUpgradePage(url.toString(QUrl::FullyEncoded));
    call.reply();
}

const Handlers handlers{
    {"upgradeCompanyPackage", upgradeCompanyPackage, Needs::SignIn},
    {"upgradePlusVip", upgradePlusVip, Needs::SignIn},
};

} // namespace
} // namespace syncprocess
