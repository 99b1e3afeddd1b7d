/*
 * Turns a reached upload limit into a way out for the user: a payment page, the document's own
 * upgrade offer, a page for clearing space or a request on behalf of the company. The first two
 * exclude each other: the tip manager decides whether the payment page opens, and only its refusal
 * hands over to the document's page. The component word that goes with these offers is made from
 * the widget type in one place.
 */
#include "controls/upgrade.h"

#include "config/domainurl.h"
#include "controls/helper.h"
#include "core/currentuser.h"
#include "core/requests.h"
#include "runtime/settings.h"
#include "services/veskermgr.h"
#include "shell/cloudsvrproxy.h"
#include "shell/tyxsubpage.h"

namespace knubodlg {

namespace {

QString componentWord(int widgetType)
{
    // Lower-casing comes first, so "TYX" becomes "writer" as well.
    const QString word = helper::getComponentName(widgetType).toLower();
    return word == "tyx" ? "writer" : word;
}

QString limitGuideLink(const VeskErTipConfig &guide, const QString &component)
{
    // All four values go in with one arg() call, so a "%2" inside a value is not taken for a
    // placeholder.
    const QString link = QStringLiteral("%1&position=%2&payconfig=%3&component=%4")
                             .arg(guide.cSource, guide.position, guide.payConfig, component);
    return guide.mkKey.isEmpty() ? link : link + "&biz_content=" + KNubodlgVeskErMgr::buildBizContent(guide.mkKey);
}

} // namespace

bool isCompanyFile(const CloudItemData &item)
{
    // A missing setting counts as off, and then even a file with a company id is treated as a
    // personal one.
    return item.number(itemkey::kGroupCorpId) > 0 && nxl::KTYXCloudSettings().value("diffUserIdentify", false).toBool();
}

QString manageStorageUrl(int widgetType)
{
    // Without an address of its own the page browser still gets the component, as it always has.
    const QString component = QStringLiteral("&component=%1_docLabel").arg(componentWord(widgetType));
    const QString base = KNuboDlgHelper::getDomainUrl("personalact");
    return base.isEmpty() ? component : base + "/cloud-act/manage_space?source=docLabel" + component;
}

void offerUpgrade(UploadError error, qint64 fileSize, int widgetType, KZephTyxSubPage *document, QObject *tab)
{
    KZephCloudSvrProxy *proxy = cloudProxy();
    // Without the proxy the document's own offer is skipped too.
    if (!proxy)
        return;
    KNubodlgVeskErMgr *tips = KNubodlgVeskErMgr::instance();
    if (tips->canShowTip(int(error))) {
        const VeskErTipConfig guide =
            error == UploadError::FileSizeLimit ? tips->getFileSizeTipInfo() : tips->getSpaceFullTipInfo();
        tips->reportTipClick(int(error), guide.mkKey);
        proxy->openPaymentPage(limitGuideLink(guide, componentWord(widgetType)), {}, true, tab);
    } else if (document) {
        document->docUpgradeVip(int(error), fileSize, componentWord(widgetType), "upload_doclabel_btn");
    }
}

void requestCompanyUpgrade()
{
    request::call("upgradePlusVip", {{"utm_source", "pcoffice"},
                                     {"utm_medium", "uploadlimit"},
                                     {"utm_buysource", "upload"},
                                     {"hide_components", "title"},
                                     {"comp_id", KNuboDlgHelper::getNuboUserInfo().companyId}});
}

} // namespace knubodlg
