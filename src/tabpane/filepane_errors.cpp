#include "tabpane/filepane.h"

#include "controls/buttons.h"
#include "controls/easyflatbutton.h"
#include "controls/failurecauses.h"
#include "controls/helper.h"
#include "controls/statuswidgets.h"
#include "controls/upgrade.h"
#include "core/currentuser.h"
#include "core/pagebrowser.h"
#include "core/requests.h"
#include "runtime/dirs.h"
#include "runtime/switches.h"
#include "services/veskermgr.h"
#include "shell/cloudsvrproxy.h"
#include "shell/tyxsubpage.h"
#include "tabpane/uploadfailure.h"
#include "widgets/litelabel.h"
#include "widgets/litestyle.h"
#include "widgets/processlauncher.h"

#include <QBoxLayout>
#include <QFileInfo>
#include <QThreadPool>

namespace knubodlg {

namespace {

constexpr int kUpgradeButtonWidth = 94;
constexpr int kButtonRowHeight = 50;
constexpr int kEmptyButtonRowHeight = 10;

/// A paying member is offered no upgrade.
bool isMember()
{
    const KZephCloudSvrProxy *proxy = cloudProxy();
    return proxy && !nxl::kcmc::support("DocumentUploadFailToCloud")
           && KZephCloudSvrProxy::isVipTypeTyxVip(proxy->getVipType());
}

} // namespace

void KZephTabFilePane::initErrorRow()
{
    m_errorRow = new QWidget(this);
    m_errorRow->hide();
    FilePaneStyle::makeBox(Qt::Vertical, m_errorRow);
}

/// Most documents never fail to upload, so what the row says is made with the first failure.
void KZephTabFilePane::makeErrorContent()
{
    auto *column = static_cast<QBoxLayout *>(m_errorRow->layout());
    column->addWidget(createErrorTip());

    m_errorButtons = new QWidget(m_errorRow);
    m_errorButtons->setFixedHeight(KLiteStyle::px(kButtonRowHeight));
    if (nxl::kcmc::support("UploadErrorVIPInfo"))
        createErrorButtons();
    column->addWidget(m_errorButtons);
}

QWidget *KZephTabFilePane::createErrorTip()
{
    auto *tip = new KErrorTipWidget(m_errorRow);
    m_errorText = m_style.makeValue(tip);
    m_errorText->setFont(m_style.titleFont());
    m_errorText->setWordWrap(true);
    FilePaneStyle::takeRemainingWidth(m_errorText);

    QBoxLayout *line = FilePaneStyle::makeBox(Qt::Horizontal, tip, {10, 9, 12, 5});
    line->addWidget(m_style.makeIcon("label_panel_error", {16, 17}, {0, 1, 0, 0}, tip), 0, Qt::AlignVCenter);
    line->addSpacing(KLiteStyle::px(4));
    line->addWidget(m_errorText, 1);
    if (isRepairEnabled()) {
        m_repairLink = m_style.makeLink(tr("Repair"), tip);
        m_repairLink->setContentsMargins(KLiteStyle::dpiScaledMargins(8, 0, 0, 1));
        connect(m_repairLink, &KLiteClickableLabel::labelClicked, this, &KZephTabFilePane::onErrorTipRepairBtnClicked);
        line->addWidget(m_repairLink, 0, Qt::AlignVCenter);
    }
    return tip;
}

void KZephTabFilePane::createErrorButtons()
{
    QBoxLayout *line = FilePaneStyle::makeBox(Qt::Horizontal, m_errorButtons, {0, 20, 0, 0});
    line->addSpacing(KLiteStyle::px(12));
    line->addStretch();

    m_upgradeAndUpload = m_style.makeButton(tr("upgrade and upload"), kUpgradeButtonWidth, m_errorButtons);
    connect(m_upgradeAndUpload, &QAbstractButton::clicked, this, &KZephTabFilePane::onUpgradeAndUploadClicked);
    line->addWidget(m_upgradeAndUpload);
    m_upgradeAndExpand = m_style.makeButton(tr("upgrade and expand"), kUpgradeButtonWidth, m_errorButtons);
    connect(m_upgradeAndExpand, &QAbstractButton::clicked, this, &KZephTabFilePane::onUpgradeAndExpandClicked);
    line->addWidget(m_upgradeAndExpand);

    if (!panesettings::customOption("cloudManageStorage"))
        return;
    m_manageStorageLink = FilePaneStyle::makeIconLink("manage_storage", tr("manage storage"), 90, m_errorButtons);
    connect(m_manageStorageLink, &QAbstractButton::clicked, this, &KZephTabFilePane::onManageStorageClicked);
    line->insertWidget(0, m_manageStorageLink);
    m_manageStorageButton = m_style.makeButton(tr("manage storage"), 108, m_errorButtons);
    connect(m_manageStorageButton, &QAbstractButton::clicked, this, &KZephTabFilePane::onManageStorageClicked);
    line->addWidget(m_manageStorageButton);
}

void KZephTabFilePane::updateErrorTip(const UploadFailure &failure)
{
    if (m_state.upgradeNotice || (m_repairing && isRepairEnabled())) {
        m_errorRow->hide();
        return;
    }

    if (!m_errorText)
        makeErrorContent();
    m_errorRow->show();
    m_errorText->setTextFormat(failure.format);
    m_errorText->setText(failure.subText.isEmpty() ? failure.text : failure.text + '\n' + failure.subText);
    updateErrorButtons(failure);
    if (m_repairLink)
        m_repairLink->setVisible(isSyncProcessDown());

    dataReport("filetagattribute_error_show", {{"error", failure.text}});
    if (!helper::getLimitTypeName(m_document.item.error()).isEmpty())
        reportExceedLimit("filetagattribute_exceedlimit_show");
}

void KZephTabFilePane::updateErrorButtons(const UploadFailure &failure)
{
    using enum UploadFailHandleType;
    const UploadFailHandleType kind = failure.kind;
    const bool member = isMember();
    KNubodlgVeskErMgr *tips = KNubodlgVeskErMgr::instance();

    if (m_upgradeAndUpload) {
        const bool sizeGuide = tips->canShowFileSizeTip() && !isCompanyFile(m_document.item);
        FilePaneStyle::setButtonText(m_upgradeAndUpload,
                                     sizeGuide ? tips->getFileSizeTipInfo().buttonText : tr("upgrade and upload"),
                                     kUpgradeButtonWidth);
        m_upgradeAndUpload->setVisible(kind == UpgradeFileSize && !member);

        const bool spaceGuide = tips->canShowSpaceFullTip();
        FilePaneStyle::setButtonText(m_upgradeAndExpand,
                                     spaceGuide ? tips->getSpaceFullTipInfo().buttonText : tr("upgrade and expand"),
                                     kUpgradeButtonWidth);
        m_upgradeAndExpand->setVisible(kind == ExpandSpace && !member);
    }
    if (m_manageStorageLink) {
        m_manageStorageLink->setVisible(kind == ExpandSpace);
        m_manageStorageButton->setVisible(kind == ManageStorage);
    }

    const bool spaceFull = kind == ExpandSpace || kind == ManageStorage;
    const bool empty = member && !(spaceFull && m_manageStorageLink);
    m_errorButtons->setFixedHeight(KLiteStyle::px(empty ? kEmptyButtonRowHeight : kButtonRowHeight));
    m_errorButtons->setVisible(spaceFull || kind == UpgradeFileSize);
}

void KZephTabFilePane::onUpgradeAndUploadClicked()
{
    if (!isCompanyFile(m_document.item)) {
        onUpgradeAndExpandClicked();
        return;
    }
    _activateTab();
    requestCompanyUpgrade();
    reportExceedLimit("filetagattribute_exceedlimit_click", {{"button", "upgrade"}});
}

void KZephTabFilePane::onUpgradeAndExpandClicked()
{
    _activateTab();
    if (documentPage())
        hideOwnerPane();
    reportExceedLimit("filetagattribute_exceedlimit_click", {{"button", "upgrade"}});
    offerUpgrade(m_document.item.error(), m_document.item.fileSize(), m_widgetType, documentPage(), nullptr);
}

VeskErTipConfig KZephTabFilePane::limitGuide() const
{
    const KNubodlgVeskErMgr *tips = KNubodlgVeskErMgr::instance();
    return m_document.item.error() == UploadError::FileSizeLimit ? tips->getFileSizeTipInfo()
                                                                 : tips->getSpaceFullTipInfo();
}

void KZephTabFilePane::onManageStorageClicked()
{
    _activateTab();
    hideOwnerPane();
    if (!hasLauncher())
        return;
    startLauncher(pageBrowserArguments(manageStorageUrl(m_widgetType)));
    reportExceedLimit("filetagattribute_exceedlimit_click", {{"button", "cloud_space"}});
}

bool KZephTabFilePane::hasLauncher()
{
    return QFileInfo::exists(nxl::dirs::compactLaunchExePath());
}

void KZephTabFilePane::startLauncher(const QString &arguments)
{
    QThreadPool::globalInstance()->start(new KProcessLauncher(arguments, nxl::dirs::compactLaunchExePath(), true));
}

QString KZephTabFilePane::pageBrowserArguments(const QString &url)
{
    return QStringLiteral("/zephcore %1 /:showtofront").arg(KNuboDlgHelper::pageBrowserLink(url));
}

void KZephTabFilePane::onBigErrorTipButtonClicked()
{
    KZephTyxSubPage *document = documentPage();
    if (document && m_state.upgradeNotice && m_document.item.uploadCode() == kUploadCodeServiceUpgrade)
        document->docSaveAs();
}

void KZephTabFilePane::onErrorTipRepairBtnClicked()
{
    if (!isRepairEnabled())
        return;
    hideOwnerPane();
    setRepairState(true, false);
    if (KZephCloudSvrProxy *proxy = cloudProxy(); proxy && !proxy->checkNuboRunning())
        proxy->startNuboProcess({}, false);
    dataReport("filetagattribute_repair_click", {{"error", m_errorText->text()}});
}

void KZephTabFilePane::onNotifyNuboProcessRepairStatusChanged(bool status, const QMap<QString, QString> &)
{
    const KZephCloudSvrProxy *proxy = cloudProxy();
    if (status && proxy && !proxy->isLoggedIn() && KNuboDlgHelper::isAccountLoggedIn())
        setRepairState(true, true);
}

void KZephTabFilePane::onNuboDisConnected()
{
    setRepairState(false, true);
}

void KZephTabFilePane::setRepairState(bool repairing, bool quiet)
{
    if (!isRepairEnabled())
        return;

    const bool wasRepairing = std::exchange(m_repairing, repairing);
    if (!repairing) {
        reportRepairResult();
        m_repairStart = 0;
        m_repairReportPending = false;
    } else if (!wasRepairing) {
        m_repairStart = QDateTime::currentSecsSinceEpoch();
        m_repairReportPending = !quiet;
    }

    KZephTyxSubPage *document = documentPage();
    if (document && !quiet && (repairing || wasRepairing))
        document->knubodlgCall("notifyNuboProcessRepairing", {{"repairing", repairing ? "true" : "false"}});
}

bool KZephTabFilePane::sendOwnerToAccountService()
{
    return helper::notifyOwnerAccount(m_document.item.value(itemkey::kOwnerUserId),
                                      m_document.item.value(itemkey::kOwnerCompanyId));
}

} // namespace knubodlg
