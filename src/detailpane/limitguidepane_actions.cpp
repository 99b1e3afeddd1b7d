// Where the limit guide's links and buttons lead.

#include "detailpane/limitguidepane.h"

#include "config/domainurl.h"
#include "config/log.h"
#include "config/telemetry.h"
#include "controls/helper.h"
#include "controls/upgrade.h"
#include "core/currentuser.h"
#include "core/pagebrowser.h"
#include "core/requests.h"
#include "detailpane/basedetailpane.h"
#include "detailpane/statuspanel.h"
#include "services/enterpriseinfoconfig.h"
#include "shell/cloudsvrproxy.h"
#include "shell/coreapplication.h"
#include "shell/spacetransfinitedlg.h"
#include "shell/tab.h"
#include "shell/tyxsubpage.h"

#include <QFileInfo>

namespace knubodlg {

namespace {

constexpr LogModule kLog{"knubodlg"};
constexpr char kClickEvent[] = "filetagattribute_exceedlimit_click";

bool hasDomainMgr()
{
    const KCoreApplication *application = KCoreApplication::instance();
    return application && application->getDomainMgr();
}

bool isOrdinaryMember()
{
    return KEnterpriseInfoConfig::instance()->roleId() == kOrdinaryMemberRole;
}

QString companyStorageUrl()
{
    return isOrdinaryMember() ? domainUrlWithPath("plus", "/fab/cloud-edu/?from=space_pc_homepage")
                              : domainUrlWithPath("work", "/base/space/report/usage");
}

QString companyPurchaseUrl()
{
    if (KEnterpriseInfoConfig::instance()->hasUpgradablePackage()) {
        return domainUrlWithPath("plus", "/buy?utm_source=pcoffice&utm_medium=company_cloud_space"
                                         "&utm_buysource=cloud_tag&privilegeName=company_cloud_space");
    }
    return domainUrlWithPath("plus",
                             "/spaceBuy?utm_source=pcoffice&utm_medium=company_cloud_space&utm_buysource=cloud_tag");
}

/// Why the upload cannot be tried again; null when it can.
const char *retryObstacle(const TabStatusDelegate *delegate)
{
    if (!delegate)
        return "statusDelegate is null";
    if (!delegate->tab())
        return "tab is null";
    if (!delegate->subPage())
        return "subPage is null";
    return delegate->itemData().taskId().isEmpty() ? "taskId is empty" : nullptr;
}

} // namespace

QMap<QString, QString> LimitGuidePane::limitFields(const QString &button) const
{
    StringMap fields{{"filesize", QString::number(delegate()->fileSize())},
                     {"exceed_type", helper::getLimitTypeName(errorCode())},
                     {"usertype", helper::getUserType()}};
    if (!button.isEmpty())
        fields.insert("button", button);
    return fields;
}

void LimitGuidePane::onManageStorageClicked()
{
    if (!delegate() || !hasDomainMgr())
        return;
    const StringMap fields = limitFields("cloud_space");
    const bool company = KNuboDlgHelper::isCompanyAccount();
    if (!company) {
        m_owner->activateTab();
        m_owner->hidePane();
    }
    const QString url = company ? companyStorageUrl() : manageStorageUrl(m_owner->panel()->widgetType());
    if (!url.isEmpty() && KNuboDlgHelper::openPageBrowser(url))
        m_owner->dataReport(kClickEvent, fields);
}

void LimitGuidePane::onEnterpriseSubClicked()
{
    if (!KNuboDlgHelper::isCompanyAccount())
        return;
    if (m_kind == UploadFailHandleType::EnterpriseSpace) {
        reportEnterpriseBanner("click_left_btn");
        if (const QString url = KEnterpriseInfoConfig::instance()->cloudTagPanelPolicy().leftBtnUrl; !url.isEmpty()) {
            KNuboDlgHelper::upgradeCompanyPackage(url);
            return;
        }
    }
    onManageStorageClicked();
}

void LimitGuidePane::onUpgradeAndExpandClicked()
{
    if (m_expandRetries)
        return tryToReupload();
    if (!delegate())
        return;
    if (KNuboDlgHelper::isCompanyAccount())
        return expandCompanySpace();

    m_owner->activateTab();
    upgradePersonalAccount();
}

void LimitGuidePane::onUpgradeAndUploadClicked()
{
    if (m_uploadRetries)
        return tryToReupload();
    if (!delegate())
        return;

    m_owner->activateTab();
    if (!isCompanyFile(delegate()->itemData()))
        return upgradePersonalAccount();
    requestCompanyUpgrade();
    m_owner->dataReport(kClickEvent, limitFields("upgrade"));
}

void LimitGuidePane::expandCompanySpace()
{
    QString url;
    if (m_kind == UploadFailHandleType::EnterpriseSpace) {
        reportEnterpriseBanner("click_right_btn");
        url = KEnterpriseInfoConfig::instance()->cloudTagPanelPolicy().rightBtnUrl;
    }
    if (url.isEmpty() && isOrdinaryMember())
        return openSpaceTransfiniteDlg(delegate()->itemFilePath());
    if (url.isEmpty())
        url = companyPurchaseUrl();
    if (!url.isEmpty())
        KNuboDlgHelper::upgradeCompanyPackage(url);
}

void LimitGuidePane::upgradePersonalAccount()
{
    const StringMap fields = limitFields("upgrade");
    auto *page = qobject_cast<KZephTyxSubPage *>(delegate()->subPage());
    if (page)
        m_owner->hidePane();

    const QPointer owner = m_owner;
    offerUpgrade(errorCode(), delegate()->fileSize(), owner->panel()->widgetType(), page, delegate()->tab());
    if (owner)
        owner->dataReport(kClickEvent, fields);
}

void LimitGuidePane::tryToReupload()
{
    if (!cloudProxy())
        return;
    if (const char *obstacle = retryObstacle(delegate())) {
        kLog.error("%1 : %2", functionName(), obstacle);
        return;
    }

    // The panel goes too: it would stay behind as an empty frame.
    m_owner->hidePane();
    m_parentWidget->hide();
    request::call("retryUploadTask",
                  {{"taskId", delegate()->itemData().taskId()}, {"userId", KNuboDlgHelper::getNuboUserInfo().userId}},
                  this, "onRetryUploadTask");
    m_owner->dataReport(kClickEvent, {{"exceed_type", helper::getLimitTypeName(errorCode())}, {"button", "retry"}});
}

void LimitGuidePane::onRetryUploadTask(bool ok, const QString &, const NuboIpcResult &result)
{
    if (!reply::succeeded(ok, result))
        kLog.error("%1 : %2", functionName(), "ipc error");
}

void LimitGuidePane::openSpaceTransfiniteDlg(const QString &filePath)
{
    const KZephCloudSvrProxy *proxy = cloudProxy();
    if (!proxy)
        return;
    static QPointer<KSpaceTransfiniteDlg> dialog;
    if (!dialog)
        dialog = new KSpaceTransfiniteDlg(this);

    const QFileInfo file(filePath);
    dialog->reload({.companyId = proxy->userValue("companyID").toULongLong(),
                    .scene = "space_limit",
                    .position = "pc_blister",
                    .action = "upload",
                    .fileName = file.fileName(),
                    .folder = file.absolutePath(),
                    .fileId = {},
                    .fileCount = 1,
                    .isFolder = false});
    dialog->moveToScrenCenter();
    dialog->show();
}

void LimitGuidePane::reportEnterpriseBanner(const QString &operation)
{
    if (!cloudProxy())
        return;
    const KEnterpriseInfoConfig *config = KEnterpriseInfoConfig::instance();
    const KCloudTagPanelPolicy policy = config->cloudTagPanelPolicy();
    if (policy.policyId == 0)
        return;

    const KEnterprisePackageInfo package = config->packageInfo();
    const NuboUserInfo user = KNuboDlgHelper::getNuboUserInfo();
    EventFields fields{{"operation", operation},
                       {"company_id", user.companyId},
                       {"user_id", user.userId},
                       {"package", package.packageType},
                       {"policy_id", QString::number(policy.policyId)},
                       {"task_id", QString::number(policy.taskId)}};
    const QStringList roles{"superadmin", "admin", "member"};
    if (const QString role = roles.value(package.roleId - 1); !role.isEmpty())
        fields.insert("role", role);
    postGeneralEvent("topbanner_cloudtag", fields);
}

} // namespace knubodlg
