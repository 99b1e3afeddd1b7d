#include "tabpane/filepane.h"

#include "config/domainurl.h"
#include "controls/statuswidgets.h"
#include "core/cloudfolders.h"
#include "opening/launchlink.h"
#include "runtime/switches.h"
#include "runtime/zullite.h"
#include "widgets/litelabel.h"
#include "widgets/litestyle.h"

#include <QBoxLayout>

namespace knubodlg {

namespace {

/// The launcher's arguments for one of its commands, as a signed link.
QString launchLinkArguments(const QByteArray &command, const QString &token, const QString &origin)
{
    const QString link = QStringLiteral("zulnubo://type=zullaunch&source=docLabel&cmd=%1&token=%2")
                             .arg(QLatin1String(command.toBase64(QByteArray::OmitTrailingEquals)), token);
    return appendLaunchLinkCertToken(QStringLiteral("/nubodesk %1").arg(link), 0)
           + QStringLiteral("&business_from=%1").arg(origin);
}

} // namespace

void KZephTabFilePane::initCloudLocationRow()
{
    m_cloudLocationRow = new QWidget(this);
    m_cloudLocationRow->hide();
    QBoxLayout *column = FilePaneStyle::makeBox(Qt::Vertical, m_cloudLocationRow);
    m_cloudLocationInfo = addTitleWithInfoIcon(column, tr("cloud location"));
    connect(m_cloudLocationInfo, &KCloudFileInfoIconLabel::sigEnterEvent, this,
            &KZephTabFilePane::onCloudFileTipInfoEnterEvent);
    connect(m_cloudLocationInfo, &KCloudFileInfoIconLabel::sigLeaveEvent, this,
            &KZephTabFilePane::onCloudFileTipInfoLeaveEvent);

    m_cloudLocation = makeLocationValue(m_cloudLocationRow);
    KLiteClickableLabel *open = m_style.makeLink(tr("open location"), m_cloudLocationRow);
    open->setHidden(zullite::isSupported(zullite::CollaborationService));
    connect(open, &KLiteClickableLabel::labelClicked, this, &KZephTabFilePane::onCloudFileOpenLocationClicked);

    QBoxLayout *line = FilePaneStyle::makeBox(Qt::Horizontal);
    line->addWidget(m_cloudLocation, 1);
    line->addWidget(open);
    column->addLayout(line);
}

void KZephTabFilePane::initCloudVersionRow()
{
    m_cloudVersionRow = new QWidget(this);
    m_cloudVersionRow->hide();
    QBoxLayout *column = FilePaneStyle::makeBox(Qt::Vertical, m_cloudVersionRow);
    m_cloudVersionInfo = addTitleWithInfoIcon(column, tr("cloud version"));
    connect(m_cloudVersionInfo, &KCloudFileInfoIconLabel::sigEnterEvent, this,
            &KZephTabFilePane::onCloudFileVersionTipInfoEnterEvent);
    connect(m_cloudVersionInfo, &KCloudFileInfoIconLabel::sigLeaveEvent, this,
            &KZephTabFilePane::onCloudFileVersionTipInfoLeaveEvent);

    QBoxLayout *line = makeTimeAndSize(m_cloudVersionTime, m_cloudVersionSize, m_cloudVersionRow);
    m_cloudVersionsLink = makeViewAllLink(m_cloudVersionRow);
    line->addWidget(m_cloudVersionsLink);
    column->addLayout(line);
}

KCloudFileInfoIconLabel *KZephTabFilePane::addTitleWithInfoIcon(QBoxLayout *column, const QString &title)
{
    QWidget *row = column->parentWidget();
    auto *icon = new KCloudFileInfoIconLabel(row);
    icon->setFixedSize(KLiteStyle::dpiScaledSize(16, 16));
    icon->setContentsMargins(KLiteStyle::dpiScaledMargins(1, 1, 1, 1));
    icon->setVisible(panesettings::customOption("cloudPathAndVersionIcon")
                     && nxl::kcmc::support("KNuboDlgCloudFileInfoIcon"));
    m_style.followSkin([icon] { icon->setPixmap(KDrawHelper::loadPixmap("label_panel_tip", 14, 14)); });

    QBoxLayout *line = FilePaneStyle::makeBox(Qt::Horizontal, nullptr, {0, 0, 0, 2});
    line->addWidget(m_style.makeTitle(title, row));
    line->addSpacing(KLiteStyle::px(4));
    line->addWidget(icon);
    line->addStretch();
    column->addLayout(line);
    return icon;
}

void KZephTabFilePane::onCloudFileTipInfoEnterEvent()
{
    showCloudFileTip(m_cloudLocationInfo);
}

void KZephTabFilePane::onCloudFileVersionTipInfoEnterEvent()
{
    showCloudFileTip(m_cloudVersionInfo);
}

void KZephTabFilePane::onCloudFileTipInfoLeaveEvent()
{
    if (m_cloudFileTip)
        m_cloudFileTip->delayHide();
}

void KZephTabFilePane::onCloudFileVersionTipInfoLeaveEvent()
{
    onCloudFileTipInfoLeaveEvent();
}

void KZephTabFilePane::showCloudFileTip(const QWidget *icon)
{
    if (!m_cloudFileTip) {
        m_cloudFileTip = new KCloudFileTipInfoWidget(this);
        connect(m_cloudFileTip, &KCloudFileTipInfoWidget::sigSyncClicked, this, &KZephTabFilePane::onSyncClicked);
    }
    m_cloudFileTip->show();
    m_cloudFileTip->move(icon->mapToGlobal({-KLiteStyle::px(10), icon->height() - KLiteStyle::px(6)}));
    updateCloudFileTipInfo();
}

void KZephTabFilePane::updateCloudFileTipInfo()
{
    const QString path = m_document.item.filePath();
    if (m_document.item.isRoaming()) {
        m_cloudFileTip->setTexts(tr("Cloud copy by \""), tr("Document cloud synchronization"), tr("\" Build, always"),
                                 tr("Synchronize with local files"));
    } else if (KNuboDlgHelper::isInLocalSyncFolder(path)) {
        const bool desktop = KNuboDlgHelper::isInDesktopSyncFolder(path);
        m_cloudFileTip->setTexts(tr("File from \""),
                                 desktop ? tr("Desktop cloud synchronization") : tr("Synchronize folder"),
                                 tr("\" , cloud file start"), tr("Finally keep in sync with local files"));
    }
}

void KZephTabFilePane::onSyncClicked()
{
    hideOwnerPane();
    if (!hasLauncher())
        return;

    const QString path = m_document.item.filePath();
    if (m_document.item.isRoaming()) {
        startLauncher(pageBrowserArguments(
            domainUrlWithPath("img1pcfgcache", "/tyx_statics/tyx_cloud_apps/tyx_cloudsync_notes/index.html")));
    } else if (KNuboDlgHelper::isInDesktopSyncFolder(path)) {
        startLauncher(launchLinkArguments("/nubodesk /desktopsync", panesettings::desktopSyncToken(),
                                          "knubodlg::KZephTabFilePane::onSyncClicked::DesktopSyncFolder"));
    } else if (KNuboDlgHelper::isInLocalSyncFolder(path)) {
        startLauncher(launchLinkArguments("/nubodesk /showsyncfolder", panesettings::showSyncFolderToken(),
                                          "knubodlg::KZephTabFilePane::onSyncClicked::LocalSyncFolder"));
    }
}

} // namespace knubodlg
