#include "tabpane/filepane.h"

#include "config/log.h"
#include "controls/bigerrortipwidget.h"
#include "controls/documentrules.h"
#include "controls/easyflatbutton.h"
#include "controls/failurecauses.h"
#include "controls/helper.h"
#include "controls/statuswidgets.h"
#include "core/cloudfolders.h"
#include "core/featureswitches.h"
#include "runtime/zullite.h"
#include "services/veskermgr.h"
#include "shell/cloudfilesstatusmgr.h"
#include "shell/tyxsubpage.h"
#include "tabpane/rowvisibility.h"
#include "tabpane/uploadfailure.h"
#include "widgets/litebutton.h"
#include "widgets/litelabel.h"

#include <QFileInfo>

namespace knubodlg {

namespace {

QString notSavedText()
{
    return helper::KNuboGlobalResource::translate(helper::label::kNotSaved);
}

void setShown(QWidget *widget, bool shown)
{
    if (widget)
        widget->setVisible(shown);
}

} // namespace

void KZephTabFilePane::onItemDataChanged(const QString &path, const QMap<QString, QString> &itemData)
{
    if (!page() || KZephCloudFilesStatusMgr::keyOf(path) != KZephCloudFilesStatusMgr::keyOf(m_document.pagePath()))
        return;
    setCloudItemData(itemData);
    if (itemData.isEmpty())
        emit sigInitData();
    if (m_renameWaitTimer.isActive())
        onWaitRefreshDataAfterRenameTimeout();
}

void KZephTabFilePane::setCloudItemData(const CloudItemData &item)
{
    const QString filePath = item.filePath();
    m_document.item = item;
    m_document.isLocal = item.isLocalOnly() && !isOnCloudDrive(filePath);
    m_document.noCloudInfo = lacksCloudCopy(item);
    m_state.downCode = int(item.number(itemkey::kDownCode));
    m_state.isModify = int(item.number(itemkey::kIsModify));
    m_state.newVersionFilePath = item.value(itemkey::kNewVersionFilePath);
    showUpgradeNotice();

    if (m_document.isLocal) {
        const QFileInfo file(filePath);
        m_document.localPath = filePath;
        setFileName(page() ? page()->windowTitle() : QString());
        setFileDirPath(filePath);
        updateLocationType({});
        showSavedState(file.lastModified(), formatFileSize(file.size()));
        finishLocalLayout();
        return;
    }

    const FileState state = isInVersionConflict(item) ? FileState::VersionConflict : item.fileState();
    m_state.versionText = item.value(item.isOldVersion() ? itemkey::kOldFileVersion : itemkey::kFileVersion);
    m_state.fileSizeText = formatFileSize(item.fileSize());
    showCloudLocation();
    showCloudVersion(state);
    showUploadFailure(state);

    const bool synchronizing = state == FileState::Idle && isOnCloudDrive(filePath);
    m_progress->setVisible(synchronizing);
    if (synchronizing)
        m_progress->setText(tr("Synchronizing data, please wait"));

    m_historyLink->setText(tr("View all versions"));
    updateVisibility();
    announceContent();
}

void KZephTabFilePane::showUpgradeNotice()
{
    m_state.upgradeNotice = m_document.item.isBlockedByServiceUpgrade();
    if (m_state.upgradeNotice) {
        m_upgradeNotice->setText(tr("Due to the enterprise service upgrade, the cloud version cannot be updated to "
                                    "avoid data loss, so it is recommended that you save a copy."),
                                 tr("Save a copy"));
    }
}

void KZephTabFilePane::showUploadFailure(FileState state)
{
    const CloudItemData &item = m_document.item;
    const bool cancelled = item.error() == UploadError::Cancelled;
    const bool repairable = isSyncProcessDown();

    if (state == FileState::Failed)
        KNubodlgVeskErMgr::instance()->requestConfigIfNeeded();
    if (repairable) {
        m_lastErrorMessage = item.errorMessage();
        updateErrorTip({m_lastErrorMessage.isEmpty() ? tr("sync failed") : m_lastErrorMessage});
    } else if (state == FileState::Failed) {
        updateErrorTip(uploadFailureOf(item));
    } else if (cancelled && state == FileState::Idle) {
        updateErrorTip(
            {tr("Due to the user's active cancellation,the modification of the document has not been uploaded")});
    } else if (!cancelled) {
        m_errorRow->hide();
    }
}

void KZephTabFilePane::showCloudLocation()
{
    const CloudItemData &item = m_document.item;
    const QString filePath = item.filePath();
    const QString pagePath = m_document.pagePath();
    const QString virtualPath = shownVirtualPath(item, pagePath);

    QString folder;
    QString name;
    helper::splitDisplayPath(virtualPath, pagePath, folder, name);
    const QString title = page() ? page()->windowTitle() : QString();
    setFileName(title.isEmpty() ? name : title);

    const QString syncFolder = KNuboDlgHelper::getLocalSyncFolderOf(filePath);
    if ((!syncFolder.isEmpty() || item.isRoaming()) && filePath != virtualPath) {
        setFileDirPath(syncFolder.isEmpty() ? QFileInfo(filePath).absolutePath() : syncFolder);
        updateLocationType(filePath);
        setCloudLocationText(folder);
    } else {
        setFileDirPath(folder);
        updateLocationType(folder);
        setCloudLocationText({});
    }
}

void KZephTabFilePane::showCloudVersion(FileState state)
{
    const CloudItemData &item = m_document.item;
    const QDateTime localTime = QFileInfo(item.filePath()).lastModified();
    QDateTime time = item.time(itemkey::kFileVersionTime);
    if (!time.isValid())
        time = item.time(itemkey::kLastModify);
    if (!time.isValid())
        time = localTime;

    const bool hasProgress = state == FileState::Uploading && item.uploadPercent() >= 0;
    const QString sizeText = hasProgress ? tr("Uploading...%1%").arg(item.uploadPercent()) : m_state.fileSizeText;
    m_cloudVersionTime->setText(helper::cutCurrentYear(time.toString(kTimeFormat)));
    m_cloudVersionSize->setText(sizeText);
    showSavedState(state == FileState::Failed ? localTime : time, sizeText);
    if (item.hasHistory())
        getHistoryVersionsInfo();
}

void KZephTabFilePane::showSavedState(const QDateTime &time, const QString &sizeText)
{
    m_savedTime->setText(helper::cutCurrentYear(time.toString(kTimeFormat)));
    m_savedSize->setText(sizeText);
}

void KZephTabFilePane::showLocalDocument(const QString &title, const QString &path)
{
    beginLocalLayout(path);
    const QFileInfo file(path);
    const bool isBackup = page() && (page()->isBackupFile() || KBackupCenterHelper::isBackupFileName(path));
    if (isBackup) {
        const KBackupCenterHelper::BKFileInfo_tag backup = page()->getBackupFileInfo();
        setFileName(backup.documentName);
        showSavedState(backup.time, formatFileSize(QFileInfo(backup.fullName).size()));
    } else {
        setFileName(title.isEmpty() || title == path ? file.fileName() : title);
        showSavedState(file.lastModified(), formatFileSize(file.size()));
    }
    m_state.fileSizeText = formatFileSize(file.size());

    const bool located =
        !isProvisionalPath(path) && file.exists() && !(isBackup && page()->widgetType() == KZephPluginWidget::Pdf);
    setFileDirPath(located ? file.absolutePath() : notSavedText());
    updateLocationType(located ? path : notSavedText());
    m_historyLink->setText(tr("Open history version"));
    finishLocalLayout();
}

void KZephTabFilePane::showUnsavedDocument(const QString &title, bool isNewCreate)
{
    beginLocalLayout({});
    m_state.pathUnknown = !isNewCreate;
    setFileName(title);
    setFileDirPath(isNewCreate ? notSavedText() : tr("getting"));
    m_state.location = isNewCreate ? FileSrcType::Unsaved : FileSrcType::Local;
    finishLocalLayout();
}

/// The cloud knows nothing of the document, whatever it knew before.
void KZephTabFilePane::beginLocalLayout(const QString &path)
{
    m_document.item.clear();
    m_document.localPath = path;
    m_document.isLocal = true;
    m_document.noCloudInfo = false;
    m_state.upgradeNotice = false;
    m_state.starred = false;
}

void KZephTabFilePane::finishLocalLayout()
{
    setCloudLocationText({});
    m_errorRow->hide();
    m_progress->hide();
    updateVisibility();
    announceContent();
}

void KZephTabFilePane::openFilesFinished()
{
    logInfo("labelpanel KZephTabFilePane::openFilesFinished()");
    m_state.loading = false;
    m_state.pathUnknown = false;
    m_state.pageWithoutId = false;
    updateVisibility();
}

RowFacts KZephTabFilePane::facts() const
{
    return {
        .location = m_state.location,
        .notReady = m_state.loading || m_state.pageWithoutId,
        .pathUnknown = m_state.pathUnknown,
        .cloudVersion = hasCloudIdentity(),
        .uploadOpen = isItemUploading() || isItemUploadFailed(),
        .hasHistoryId = !m_document.item.historyId().isEmpty(),
        .historyVersion = isHistoryVersion(),
        .cooperated = page() && page()->isCooperated(),
        .starred = m_state.starred,
        .neverInCloud = QFileInfo(m_document.localPath).suffix().toLower() == "ofd",
        .cloudDocuments = zullite::isSupported(zullite::CloudDocuments),
        .historyRevisions = zullite::isSupported(zullite::HistoryRevisions),
        .collaborationService = zullite::isSupported(zullite::CollaborationService),
        .stars = panesettings::isStarEnabled(),
        .historyPrivilege = KNuboDlgHelper::isVipPrivilegeInHistoryVersion(),
    };
}

void KZephTabFilePane::updateVisibility()
{
    // The upgrade notice takes the place of everything but the name.
    const RowVisibility rows = m_state.upgradeNotice ? RowVisibility() : rowsFor(facts());
    m_upgradeNotice->setVisible(m_state.upgradeNotice);
    if (m_state.upgradeNotice) {
        for (QWidget *row : std::initializer_list<QWidget *>{m_renameStateRow, m_radarRow, m_errorRow, m_progress})
            row->hide();
        m_fileNameRow->show();
    }

    setShown(m_shareButton, rows.share);
    setShown(m_hollowStar, rows.hollowStar);
    setShown(m_filledStar, rows.filledStar);
    setShown(m_locationRow, rows.location);
    setShown(m_locationWarning, rows.locationWarning);
    setShown(m_openLocation, rows.openLocation);
    setShown(m_cloudLocationRow, rows.cloudCopy);
    setShown(m_cloudVersionRow, rows.cloudCopy);
    setShown(m_cloudVersionsLink, rows.cloudVersionsLink);
    setShown(m_recentlySavedRow, rows.recentlySaved);
    setShown(m_historyLink, rows.historyLink);
    setShown(m_historyActions, rows.historyActions);
    setShown(m_viewAllRow, rows.historyActions);
    m_savedTitle->setText(rows.revisionTitle ? tr("Revision time") : tr("Recently saved"));

    if (m_uploadTipRow) {
        if (rows.uploadTip && !m_uploadTip)
            makeUploadTip();
        m_uploadTipRow->setVisible(rows.uploadTip);
        if (m_uploadButton) {
            m_uploadButton->setVisible(rows.uploadButton);
            const bool unsaved = m_state.location == FileSrcType::Unsaved;
            FilePaneStyle::setButtonText(m_uploadButton, unsaved ? tr("Save now") : tr("Upload now"),
                                         kUploadButtonWidth);
        }
        if (rows.uploadTipDue)
            reportLearningTip("show");
    }
    queueAdjustSize();
}

} // namespace knubodlg
