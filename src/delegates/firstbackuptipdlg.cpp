/*
 * Builds the dialog around a path row that is filled in two steps. The constructor asks the sync
 * process for this device's backup folder and shows a path made from the host name meanwhile; the
 * reply replaces that path and fills m_folder. A click on the path opens the folder in the start
 * page and closes the dialog if that worked. Accepting and rejecting are left to the base class.
 */
#include "delegates/firstbackuptipdlg.h"

#include "config/log.h"
#include "controls/helper.h"
#include "controls/navigatepathwidget.h"
#include "core/requests.h"
#include "runtime/devicesettings.h"
#include "widgets/litecontentlabel.h"
#include "widgets/litestyle.h"
#include "widgets/theme.h"

#include <QBoxLayout>
#include <QDir>
#include <QHostInfo>
#include <QUuid>

namespace knubodlg {

namespace {

// Unscaled units, turned into pixels where they are used. In the path row, the caption takes 94
// and the icon 24, which leaves 274 of the 392 for the path.
constexpr int kContentWidth = 392;
constexpr int kRowHeight = 22;

/// What the cloud knows this computer by; made up on first use.
QString deviceUuid()
{
    // Computed once per process, so the settings are read on the first call only and later changes
    // to them go unnoticed until a restart.
    static const QString uuid = [] {
        nxl::KRoamingDeviceSettings settings;
        if (settings.value("deviceid").toString().isEmpty())
            settings.setValue("deviceid", "UUID-" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper());
        // Reads the setting back, so the cloud is told the value that the settings really return.
        return settings.value("deviceid").toString();
    }();
    return uuid;
}

KLiteContentLabel *createTip(const QString &themeClass, const QString &text)
{
    auto *tip = new KLiteContentLabel;
    tip->applyThemeClass(themeClass);
    tip->setText(text);
    tip->setMinimumHeight(KLiteStyle::px(kRowHeight));
    return tip;
}

} // namespace

KFirstBackupTipDlg::KFirstBackupTipDlg(QWidget *parent)
    : KLiteContentDlg(parent)
{
    // The reply writes to m_pathWidget, which setupUi creates, so it has to be delivered after the
    // constructor has finished.
    requestBackupFolder();
    setupUi();
}

void KFirstBackupTipDlg::requestBackupFolder()
{
    // Without a proxy, the path made from the host name stays and m_folder remains empty.
    if (!cloudProxy())
        return;
    tyx::nubo::GetCloudFileInfoArg arg;
    arg.__set_extraParam({{"type", "device"}, {"deviceUuid", deviceUuid().toStdString()}});
    request::send("getCloudFileInfo", arg, this, "onGetCloudFileInfo");
}

void KFirstBackupTipDlg::setupUi()
{
    // The dialog grows for a language in which the explanation takes two lines.
    setCustomFrameSize(KLiteStyle::dpiScaledSize(440, 192));
    setTitle(tr("Backup to TYX cloud drive"));

    KLiteContentLabel *explanation = createTip(
        "KFirstBackupTipDlg::ContentBottomTip",
        tr("Backing up to cloud drive can preserve historical versions, access them across devices, and prevent loss"));
    explanation->setWordWrap(true);
    // Word wrap needs a known width to work out the height that the text takes.
    explanation->setFixedWidth(KLiteStyle::px(kContentWidth));

    auto *content = new QWidget(this);
    auto *layout = new QVBoxLayout(content);
    layout->setSpacing(KLiteStyle::px(8));
    layout->setContentsMargins(KLiteStyle::dpiScaledMargins(0, 20, 0, 20));
    layout->addWidget(createPathRow());
    layout->addWidget(explanation);
    setCustomContentWidget(content);

    setButtonText(AcceptButton, tr("Backup"));
    setButtonText(RejectButton, tr("Cancel"));
    // Has to follow createPathRow, which creates the icon label.
    refreshIcon();
}

QWidget *KFirstBackupTipDlg::createPathRow()
{
    KLiteContentLabel *caption = createTip("KFirstBackupTipDlg::ContentTopTip", tr("Backup to: "));
    caption->setFixedSize(KLiteStyle::dpiScaledSize(94, kRowHeight));

    m_iconLabel = new KLiteLabel;
    m_iconLabel->setFixedSize(KLiteStyle::dpiScaledSize(24, kRowHeight));
    // The margins take 2 + 6 of the 24 units across and 3 + 3 of the 22 down, leaving exactly the
    // 16 by 16 of the pixmap.
    m_iconLabel->setContentsMargins(KLiteStyle::dpiScaledMargins(2, 3, 6, 3));

    m_pathWidget = new NavigatePathWidget;
    m_pathWidget->applyThemeClass("KFirstBackupTipDlg::NavigatePathWidget");
    m_pathWidget->setLayoutMargins({});
    m_pathWidget->setFillFromLeft(true);
    m_pathWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Stands in until the reply names the real folder, and stays if the request fails.
    m_pathWidget->setPath(QDir::separator() + tr("my device") + QDir::separator() + QHostInfo::localHostName());
    connect(m_pathWidget, &NavigatePathWidget::clicked, this, &KFirstBackupTipDlg::onOpenLocationPath);

    auto *row = new QWidget;
    row->setFixedWidth(KLiteStyle::px(kContentWidth));
    auto *layout = new QHBoxLayout(row);
    KDrawHelper::resetLayout(layout);
    layout->addWidget(caption);
    layout->addWidget(m_iconLabel);
    layout->addWidget(m_pathWidget);
    return row;
}

void KFirstBackupTipDlg::refreshIcon()
{
    const char *name = KDrawHelper::isDarkSkin() ? "cloud-backup-dark" : "cloud-backup";
    m_iconLabel->setPixmap(KDrawHelper::loadPixmap(name, 16, 16));
}

bool KFirstBackupTipDlg::event(QEvent *event)
{
    // The pixmap is chosen by skin and does not follow a change by itself. The event still goes on
    // to the base class, which has its own handling.
    if (event->type() == KTheme::SkinChangeEvent)
        refreshIcon();
    return KLiteContentDlg::event(event);
}

void KFirstBackupTipDlg::onGetCloudFileInfo(bool ok, const QString &, const GetCloudFileInfoResult &result)
{
    if (!ok)
        return;
    // Kept even when its path is empty, since the ids also go into the click command; only the
    // shown path needs a text.
    m_folder = result.fileInfo;
    if (!m_folder.path.empty())
        m_pathWidget->setPath(QString::fromStdString(m_folder.path));
}

void KFirstBackupTipDlg::onOpenLocationPath()
{
    emit dataReport(kBackupDriveEvent, {{"action", "click_path"}});
    m_pathWidget->setHovered(false);
    const QString command = formatText("showDevicesFile&%1&%2&%3", m_folder.path, m_folder.idPath, m_folder.id);
    // Stays open when the start page could not be reached, so the user can still choose to back
    // up.
    if (helper::navigateStartPage(nullptr, command, true))
        close();
}

} // namespace knubodlg
