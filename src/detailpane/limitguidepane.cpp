// What the limit guide offers.

#include "detailpane/limitguidepane.h"

#include "controls/helper.h"
#include "controls/upgrade.h"
#include "core/currentuser.h"
#include "core/requests.h"
#include "detailpane/basedetailpane.h"
#include "detailpane/panegroup.h"
#include "detailpane/statuspanel.h"
#include "runtime/switches.h"
#include "runtime/zullite.h"
#include "services/enterpriseinfoconfig.h"
#include "services/retryuploadtaskmgr.h"
#include "services/veskermgr.h"
#include "shell/cloudsvrproxy.h"
#include "widgets/litebutton.h"
#include "widgets/litecontentlabel.h"
#include "widgets/litestyle.h"

#include <QBoxLayout>

namespace knubodlg {

namespace {

using enum UploadFailHandleType;

/// A paying member is offered no upgrade.
bool isPersonalVip()
{
    const KZephCloudSvrProxy *proxy = cloudProxy();
    return proxy && nxl::kcmc::boolValue("CommercialCategory", "PersonalVipSystemXa")
           && KZephCloudSvrProxy::isVipTypeTyxVip(proxy->getVipType());
}

/// Whether no package that the company could buy takes a file of this size.
bool isBeyondEveryPackage(qint64 fileSize)
{
    constexpr qint64 kMiB = 1024 * 1024;
    if (!KNuboDlgHelper::isCompanyAccount())
        return false;
    const KEnterpriseInfoConfig *config = KEnterpriseInfoConfig::instance();
    return config->isConfigReady() && config->upgradableFileSizeLimit() * kMiB <= fileSize;
}

bool isOwnCompany(const QString &groupCorpId)
{
    const KZephCloudSvrProxy *proxy = cloudProxy();
    return groupCorpId == (proxy ? proxy->userValue("companyID").toString() : QString());
}

KLiteButton *makeOfferButton(const char *spyName, QWidget *parent)
{
    auto *button = makeNamed<KLiteButton>(spyName, parent, "KLiteButton_Text_Major");
    button->setSizeType(KLiteButton::SizeType::Small);
    button->hide();
    return button;
}

} // namespace

LimitGuidePane::LimitGuidePane(QWidget *parent, KBaseTabDetailPane *owner)
    : KLiteWidget(parent)
    , m_owner(owner)
    , m_parentWidget(parent)
{
}

void LimitGuidePane::initUi()
{
    makeColumn(this)->addSpacing(KLiteStyle::px(13));
}

/// The strip is seen only once an upload has hit a limit, so its controls are made then.
void LimitGuidePane::makeOptions()
{
    m_optionWidget = makeNamed("limit_guide_pane_widget_opt", this);
    QBoxLayout *options = makeColumn(m_optionWidget);
    if (!m_newStyle) {
        options->addWidget(new KSeparatorLine(Qt::Horizontal, m_optionWidget));
        options->addSpacing(KLiteStyle::px(12));
    }
    options->addWidget(createLimitRow());
    layout()->addWidget(m_optionWidget);
}

QWidget *LimitGuidePane::createLimitRow()
{
    QWidget *row = makeNamed("limit_guide_pane_widget_limit", m_optionWidget);
    row->setMaximumHeight(KLiteStyle::px(24));
    QBoxLayout *line = makeRow(row, m_newStyle ? QMargins(16, 0, 8, 0) : QMargins());

    if (nxl::kcmc::support("ComponentLabelPanelManageStorage")) {
        m_manageStorageLink = makeNamed<KLiteClickableContentLabel>("limit_guide_pane_lbl_manage_storage", row);
        setLabelIcon(m_manageStorageLink, "manage_storage", 16, 4);
        m_manageStorageLink->setText(tr("manage storage"));
        connect(m_manageStorageLink->clickableLabel(), &KLiteClickableLabel::labelClicked, this,
                &LimitGuidePane::onManageStorageClicked);
        line->addWidget(m_manageStorageLink, 0, Qt::AlignLeft);
        line->addSpacing(KLiteStyle::px(8));
    }

    m_uploadButton = makeOfferButton("limit_guide_pane_btn_upgrade_and_upload", row);
    connect(m_uploadButton, &QAbstractButton::clicked, this, &LimitGuidePane::onUpgradeAndUploadClicked);
    line->addWidget(m_uploadButton, 0, Qt::AlignRight);
    line->addWidget(createEnterpriseGroup());
    return row;
}

QWidget *LimitGuidePane::createEnterpriseGroup()
{
    m_enterpriseGroup = makeNamed("limit_guide_pane_widget_enterprise_group", this);

    m_enterpriseSubLink = makeNamed<KLiteClickableLabel>("limit_guide_pane_lbl_enterprise_sub", m_enterpriseGroup,
                                                         "KLiteEmptyStateClickableLabel");
    m_enterpriseSubLink->setTextAutoElide(true);
    m_enterpriseSubLink->hide();
    connect(m_enterpriseSubLink, &KLiteClickableLabel::labelClicked, this, &LimitGuidePane::onEnterpriseSubClicked);

    m_expandButton = makeOfferButton("limit_guide_pane_btn_upgrade_and_expand", m_enterpriseGroup);
    m_expandButton->setMinimumWidth(KLiteStyle::px(52));
    if (!m_newStyle) // the narrower pane has to hold the link as well
        m_expandButton->applyThemeClass("TabDetailPane::LimitButton");
    connect(m_expandButton, &QAbstractButton::clicked, this, &LimitGuidePane::onUpgradeAndExpandClicked);

    QBoxLayout *line = makeRow(m_enterpriseGroup, {}, Qt::AlignRight);
    line->setSpacing(KLiteStyle::px(8));
    line->addWidget(m_enterpriseSubLink);
    line->addWidget(m_expandButton);
    return m_enterpriseGroup;
}

TabStatusDelegate *LimitGuidePane::delegate() const
{
    return m_owner && m_owner->panel() ? m_owner->delegate() : nullptr;
}

UploadError LimitGuidePane::errorCode() const
{
    return delegate() ? delegate()->itemData().error() : UploadError::None;
}

void LimitGuidePane::onCustomDataChanged(const QList<QString> &changedKeys)
{
    if (!delegate() || !changedKeys.contains(itemkey::kUploadFailHandleType))
        return;
    updateLimitGuide(delegate()->itemValue(itemkey::kFileStateErrorString),
                     UploadFailHandleType(delegate()->itemValue(itemkey::kUploadFailHandleType).toInt()));
}

void LimitGuidePane::updateLimitGuide(const QString &errorText, UploadFailHandleType kind)
{
    if (!delegate())
        return;
    if (!m_optionWidget)
        makeOptions();
    m_kind = kind;
    const KNubodlgRetryUploadTaskMgr *growth = KNubodlgRetryUploadTaskMgr::instance();
    m_uploadRetries = growth->isFileSizeLimitIncreased();
    m_expandRetries = m_uploadRetries || growth->addedTotalSpace() > 0;

    const bool uploadShown = updateUploadButton();
    const bool expandShown = updateExpandButton();
    const bool personalSpace = kind == ExpandSpace || kind == ManageStorage;
    const bool linkShown = m_manageStorageLink && personalSpace;
    if (m_manageStorageLink)
        m_manageStorageLink->setVisible(linkShown);
    if (kind == EnterpriseSpace)
        reportEnterpriseBanner("show");
    m_enterpriseSubLink->setVisible(kind == EnterpriseSpace && nxl::kcmc::support("KNuboDlgSpaceFullMoreService"));
    m_enterpriseGroup->setVisible(expandShown);
    m_optionWidget->setVisible(linkShown || expandShown || uploadShown);
    if (personalSpace || kind == UpgradeFileSize || kind == EnterpriseSpace)
        show();

    m_owner->dataReport("filetagattribute_error_show", {{"error", errorText}});
    if (!helper::getLimitTypeName(errorCode()).isEmpty())
        m_owner->dataReport("filetagattribute_exceedlimit_show", limitFields());
}

bool LimitGuidePane::updateUploadButton()
{
    const CloudItemData &item = delegate()->itemData();
    KNubodlgVeskErMgr *tips = KNubodlgVeskErMgr::instance();
    if (m_uploadRetries)
        m_uploadButton->setText(tr("retry now"));
    else if (tips->canShowFileSizeTip() && !isCompanyFile(item))
        m_uploadButton->setText(tips->getFileSizeTipInfo().buttonText);
    else
        m_uploadButton->setText(tr("upgrade and upload"));

    const bool shown = m_kind == UpgradeFileSize && !isPersonalVip() && !isBeyondEveryPackage(item.fileSize());
    m_uploadButton->setVisible(shown);
    return shown;
}

bool LimitGuidePane::updateExpandButton()
{
    if (zullite::isSupported(zullite::CollaborationService))
        return false;

    bool shown = false;
    if (m_kind == EnterpriseSpace) {
        shown = isOwnCompany(delegate()->itemValue(itemkey::kGroupCorpId));
        updateEnterpriseTexts();
        if (const KEnterpriseInfoConfig *config = KEnterpriseInfoConfig::instance(); !config->isConfigReady()) {
            connect(config, &KEnterpriseInfoConfig::requestedEnterpriseUpgradablePackageInfo, this,
                    &LimitGuidePane::updateEnterpriseTexts, Qt::UniqueConnection);
        }
    } else {
        shown = m_kind == ExpandSpace && !isPersonalVip();
        m_expandButton->setText(expandText());
    }
    m_expandButton->setVisible(shown);
    return shown;
}

QString LimitGuidePane::expandText() const
{
    if (m_expandRetries)
        return tr("retry now");
    if (KNubodlgVeskErMgr *tips = KNubodlgVeskErMgr::instance(); tips->canShowSpaceFullTip())
        return tips->getSpaceFullTipInfo().buttonText;
    // The role is that of an ordinary member until a company says otherwise, also for those who have no company.
    const bool applies =
        KNuboDlgHelper::isCompanyAccount() && KEnterpriseInfoConfig::instance()->roleId() == kOrdinaryMemberRole;
    return applies ? tr("apply expand") : tr("upgrade and expand");
}

void LimitGuidePane::updateEnterpriseTexts()
{
    // The company's answer may come when the strip is about another document.
    if (m_kind != EnterpriseSpace)
        return;
    const KEnterpriseInfoConfig *config = KEnterpriseInfoConfig::instance();
    const KCloudTagPanelPolicy policy = config->cloudTagPanelPolicy();
    const bool member = config->roleId() == kOrdinaryMemberRole;

    if (m_expandRetries)
        m_expandButton->setText(tr("retry now"));
    else if (!policy.rightBtnContent.isEmpty())
        m_expandButton->setText(policy.rightBtnContent);
    else
        m_expandButton->setText(member ? tr("apply expand") : tr("purchase and expand"));

    if (!policy.leftBtnContent.isEmpty())
        m_enterpriseSubLink->setText(policy.leftBtnContent);
    else
        m_enterpriseSubLink->setText(member ? tr("more cloud services") : tr("clear space"));
}

} // namespace knubodlg
