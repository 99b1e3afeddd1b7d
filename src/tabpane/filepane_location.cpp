#include "tabpane/filepane.h"

#include "config/log.h"
#include "controls/helper.h"
#include "core/cloudfolders.h"
#include "core/helper.h"
#include "core/requests.h"
#include "runtime/dirs.h"
#include "runtime/switches.h"
#include "runtime/zullite.h"
#include "shell/application.h"
#include "shell/cloudsvrproxy.h"
#include "shell/tyxpage.h"
#include "shell/tyxsubpage.h"
#include "widgets/litelabel.h"
#include "widgets/litestyle.h"
#include "widgets/processlauncher.h"

#include <QBoxLayout>

namespace knubodlg {

namespace {

constexpr int kLocationWidth = 232;
constexpr char kLauncher[] = "zullaunch.exe";

void showLocation(QLabel *label, const QString &path)
{
    label->setText(
        label->fontMetrics().elidedText(displayLocation(path), Qt::ElideMiddle, KLiteStyle::px(kLocationWidth)));
}

/// The file behind the page: for a recovered document, its backup.
QString fileOf(const KZephTyxSubPage *page)
{
    if (!page)
        return {};
    return page->isBackupFile() ? page->getRecoverFileId() : page->getDocPath();
}

/// Sends the start page of the document's window somewhere, without its asking for the whole workspace on the way.
bool navigateStartPage(const KZephTyxSubPage *page, const QString &command)
{
    KZephApplication *application = KZephApplication::instance();
    if (!page || !application)
        return false;
    application->addRequestWorkspaceStatusBlock();
    const KNuboDlgHelper::KDestructProcess unblock([application] { application->removeRequestWorkspaceStatusBlock(); });
    return helper::navigateStartPage(page->page(), command, false);
}

QString radarArguments(RadarGuide guide)
{
    switch (guide) {
    case RadarGuide::WeChatBackup:
        return "/nubodesk /tyxbox /tab:FileRadar /radarid:2 /source:labelpanel /showsetting:1";
    case RadarGuide::QQBackup:
        return "/nubodesk /tyxbox /tab:FileRadar /radarid:1 /source:labelpanel /showsetting:1";
    case RadarGuide::DesktopSync:
        return "/nubodesk /desktopsync /open /source:labelpanel";
    case RadarGuide::None:
        break;
    }
    return "/nubodesk /tyxbox /tab:FileRadar /radarid:3 /source:labelpanel /showsetting:1";
}

} // namespace

void KZephTabFilePane::initLocationRow()
{
    m_locationRow = new QWidget(this);
    m_locationWarning = m_style.makeIcon("label_panel_warning", {22, 16}, {0, 0, 6, 0}, m_locationRow);
    m_locationWarning->hide();
    m_location = makeLocationValue(m_locationRow);

    QBoxLayout *line = FilePaneStyle::makeBox(Qt::Horizontal);
    line->addWidget(m_locationWarning, 0, Qt::AlignVCenter);
    line->addWidget(m_location, 1);
    if (!zullite::isSupported(zullite::CollaborationService)) {
        m_openLocation = m_style.makeLink(tr("open location"), m_locationRow);
        connect(m_openLocation, &KLiteClickableLabel::labelClicked, this, &KZephTabFilePane::onOpenLocationClicked);
        line->addWidget(m_openLocation);
    }

    QBoxLayout *column = FilePaneStyle::makeBox(Qt::Vertical, m_locationRow);
    column->addWidget(m_style.makeTitle(tr("location"), m_locationRow));
    column->addSpacing(KLiteStyle::px(2));
    column->addLayout(line);
}

KLiteLabel *KZephTabFilePane::makeLocationValue(QWidget *row)
{
    KLiteLabel *label = m_style.makeValue(row);
    label->setMinimumWidth(KLiteStyle::px(kLocationWidth));
    return label;
}

void KZephTabFilePane::initFileRadarRow()
{
    m_radarRow = new QWidget(this);
    m_radarRow->hide();
    m_style.setFill(m_radarRow, "file_radar_blackground");

    m_radarPrompt = new KLiteLabel(m_radarRow);
    m_radarPrompt->setFont(m_style.titleFont());
    m_radarPrompt->setWordWrap(true);
    FilePaneStyle::takeRemainingWidth(m_radarPrompt);
    m_style.setTextColor(m_radarPrompt, "file_radar_message");
    KLiteClickableLabel *open = m_style.makeLink(
        tr("Open now"), m_radarRow, {"file_radar_click_normal", "file_radar_click_hover", "file_radar_click_click"});
    open->setFont(m_style.titleFont());
    connect(open, &KLiteClickableLabel::labelClicked, this, &KZephTabFilePane::onOpenFileRadarClicked);

    QBoxLayout *line = FilePaneStyle::makeBox(Qt::Horizontal, m_radarRow, {10, 5, 6, 4});
    line->addWidget(m_radarPrompt, 1);
    line->addWidget(open);
    m_radarPrompts = panesettings::radarPrompts();
}

void KZephTabFilePane::updateLocationType(const QString &path)
{
    m_state.location = locationTypeFor(path, m_document.isLocal, m_document.item.isRoaming());
}

void KZephTabFilePane::setFileDirPath(const QString &path)
{
    logInfo("labelpanel KZephTabFilePane::setFileDirPath");
    showLocation(m_location, path);
}

void KZephTabFilePane::setCloudLocationText(const QString &text)
{
    showLocation(m_cloudLocation, text);
}

void KZephTabFilePane::leaveForLocation(bool fromLocalLink)
{
    m_locationFromLocalLink = fromLocalLink;
    if (helper::isOpenFolderByExplorer())
        _activateTab();
    hideOwnerPane();
}

void KZephTabFilePane::onOpenLocationClicked()
{
    leaveForLocation(true);
    if (isOwnedByOtherAccount()) {
        sendOwnerToAccountService();
        return;
    }

    const CloudItemData &item = m_document.item;
    const QString path = fileOf(page());
    const bool noCloudIds =
        !nxl::kcmc::support("DocumentUploadFailToCloud") && (item.groupId().isEmpty() || item.fileId().isEmpty());
    if (!m_document.isLocal && !item.isRoaming() && !isItemInSyncFolder(path) && !noCloudIds)
        queryFileInfo();
    else if (helper::isOpenFolderByExplorer()
             || !navigateStartPage(page(), QStringLiteral("locateLocalFile&%1").arg(path)))
        helper::exploreToPath(path);
    dataReport("filetagattribute_location_click", {{"location_type", "local"}});
}

void KZephTabFilePane::onCloudFileOpenLocationClicked()
{
    leaveForLocation(false);
    if (isItemInSyncFolder(m_document.item.filePath()) || m_document.item.isRoaming())
        queryFileInfo();
    dataReport("filetagattribute_location_click", {{"location_type", "cloud"}});
}

bool KZephTabFilePane::isItemInSyncFolder(const QString &path) const
{
    const QString itemPath = m_document.item.filePath();
    return zullite::toNativeSeparators(itemPath) == zullite::toNativeSeparators(path)
           && KNuboDlgHelper::isInLocalSyncFolder(itemPath);
}

void KZephTabFilePane::queryFileInfo()
{
    const CloudItemData &item = m_document.item;
    if (item.groupId().isEmpty() || item.fileId().isEmpty())
        return;
    tyx::nubo::GetCloudFileInfoArg argument;
    argument.groudId = item.groupId().toStdString();
    argument.fileId = item.fileId().toStdString();
    argument.cacheOnly =
        !panesettings::customOption("queryFileInfo") && !zullite::isSupported(zullite::PrivateDeployment);
    expectReply(request::send("getCloudFileInfo", argument, this, "onGetCloudFileInfo"), m_document);
}

void KZephTabFilePane::onGetCloudFileInfo(bool ok, const QString &callId, const GetCloudFileInfoResult &result)
{
    const auto document = takeDocument(callId);
    if (!document)
        return;
    const tyx::nubo::CloudFileRecord &file = result.fileInfo;
    if (!reply::succeeded(ok, result) || file.path.empty() || file.idPath.empty()) {
        openVirtualCloudDisk(*document);
        return;
    }
    if (nxl::kcmc::support("PrivateCloudDisk")) {
        if (KZephCloudSvrProxy *proxy = cloudProxy())
            proxy->openNewVirtualCloudDisk(QString::fromStdString(file.path + '\\' + file.name));
        return;
    }

    const bool inExplorer = helper::isOpenFolderByExplorer() && nxl::kcmc::support("FileDialogSupportNSE");
    const QString command = formatText("loadCloudFiles&%1&%2&%3", file.path, file.idPath, file.id);
    if (inExplorer || !navigateStartPage(document->page, command))
        openVirtualCloudDisk(*document);
}

void KZephTabFilePane::openVirtualCloudDisk(const Document &document)
{
    KZephCloudSvrProxy *proxy = cloudProxy();
    if (!document.page || !proxy)
        return;

    QString path = document.item.virtualPath();
    const QString target = document.item.value(itemkey::kTargetFilePath);
    const QString myDevice = helper::KNuboGlobalResource::translate(helper::label::kMyDevice);
    if (m_locationFromLocalLink)
        path = fileOf(document.page);
    else if (!target.isEmpty() && helper::startsWithNative(path, myDevice))
        path = target;
    proxy->openVirtualCloudDisk(helper::currentUserId(), document.item.fileId(), path, "KZephTabHover", false);
}

void KZephTabFilePane::updateFileRadarPrompt(const QString &path)
{
    const KZephCloudSvrProxy *proxy = cloudProxy();
    const bool mayPrompt = !m_state.upgradeNotice && m_state.location != FileSrcType::Unsaved && proxy
                           && proxy->isLoggedIn() && !proxy->isCloudRestricted();
    const RadarGuide guide = mayPrompt ? radarGuideFor(path, m_radarPrompts) : RadarGuide::None;
    m_radarPrompt->setText(guide == RadarGuide::DesktopSync ? tr("Automatically sync desktop files")
                                                            : tr("Back up WeChat and QQ received files"));
    setFileRadarRowVisible(guide != RadarGuide::None);
}

void KZephTabFilePane::setFileRadarRowVisible(bool visible)
{
    if (visible != m_radarRow->isHidden())
        return;
    m_radarRow->setVisible(visible);
    queueAdjustSize();
}

void KZephTabFilePane::onOpenFileRadarClicked()
{
    _activateTab();
    hideOwnerPane();
    const QString path = m_document.pagePath();
    const RadarGuide guide = radarGuideFor(path, m_radarPrompts);
    KProcessLauncher(radarArguments(guide), nxl::dirs::frameworks(kLauncher), true).run();
    if (!path.isEmpty())
        reportPathGuide("filetagattribute_pathguidefunction_click", guide, path);
}

} // namespace knubodlg
