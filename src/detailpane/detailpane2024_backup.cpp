// The backup row: the first button of the local card, which follows the delegate's backup status.

#include "detailpane/detailpane2024.h"

#include "config/dvxmgr.h"
#include "controls/helper.h"
#include "core/currentuser.h"
#include "core/featureswitches.h"
#include "detailpane/limitguidepane.h"
#include "detailpane/panegroup.h"
#include "widgets/litebutton.h"
#include "widgets/litecontentlabel.h"
#include "widgets/litestyle.h"

#include <QBoxLayout>

namespace knubodlg {

namespace {

// Lengths here are in unscaled units and go through KLiteStyle::px or dpiScaledMargins before they
// reach a widget.
constexpr int kTitleHeight = 18;
constexpr int kTimeLineHeight = 24;
// The title's icon is 16 wide with a left margin of 1 and a gap of 8: 16 + 1 + 8 = 25. If the icon
// settings in createBackupTitleLine change, this has to follow, or the time no longer starts under
// the title's text.
constexpr int kTextIndent = 25; ///< the title's icon and the gap after it
constexpr int kVersionCommentWidth = 112;
constexpr int kToastMs = 5000;
constexpr char kBackupEvent[] = "filetagattribute_backupdrive";

QString configuredText(const char *key, const QString &fallback = {})
{
    return KNubodlgDvxMgr::instance()->textValue(key, fallback);
}

// Used both at rest and while an existing backup is being updated, so the title does not change
// when the update starts.
QString updateBackupText()
{
    return configuredText(KNubodlgDvxMgr::kBackedUpText,
                          KTabDetailPane2024::tr("Update the backup file of TYX cloud drive"));
}

/// Whether the report of a showing describes the backup row.
bool reportsBackup(FileSrcType fileSrc)
{
    // Depends on the order of the enumerators: everything from MyCloud to RoamingLocal, both
    // included, is left out, as is Unsaved. A new source placed between those two would be left
    // out as well.
    return fileSrc != FileSrcType::Unsaved && (fileSrc < FileSrcType::MyCloud || fileSrc > FileSrcType::RoamingLocal);
}

} // namespace

void KTabDetailPane2024::createBackupButton()
{
    m_backupButton = makeCardButton("tyx_tab_detail_pane_btn_backup", m_localCard);
    // The top margin of 6, the title's 18 and the 8 added below make 32 units, and 56 with the
    // time line in view. A hidden time line takes no room in the column.
    m_backupButton->setContentsMargins(KLiteStyle::dpiScaledMargins(7, 6, 8, 0));
    connect(m_backupButton, &QAbstractButton::clicked, this, &KTabDetailPane2024::onBackupClicked);

    QBoxLayout *column = makeColumn(m_backupButton, {}, Qt::AlignTop);
    column->addWidget(createBackupTitleLine());
    column->addWidget(createBackupTimeLine());
    column->addSpacing(KLiteStyle::px(8));
    // Comes last because it writes to the labels, the View button and the time line made above.
    resetBackupRow();
}

QWidget *KTabDetailPane2024::createBackupTitleLine()
{
    auto *line = new QWidget(m_backupButton);
    line->setFixedHeight(KLiteStyle::px(kTitleHeight));
    QBoxLayout *row = makeRow(line);

    m_backupLabel = makeNamed<KLiteContentLabel>("tyx_tab_detail_pane_lbl_backup", line);
    m_backupLabel->setFixedHeight(KLiteStyle::px(kTitleHeight));
    setLabelIcon(m_backupLabel, "panel_backup", 16, 8);
    m_backupLabel->setIconMargins(KLiteStyle::dpiScaledMargins(1, 1, 0, 0));
    m_backupLabel->textLabel()->applyThemeClass("TabDetailPane::backupTipLabel");
    m_backupLabel->textLabel()->setTextAutoElide(true);
    row->addWidget(m_backupLabel);

    m_versionComment = configuredText(KNubodlgDvxMgr::kVersionCommentText);
    // Without a configured comment the label is never made, and other code has to test the pointer
    // or the text before using it.
    if (!m_versionComment.isEmpty()) {
        m_versionCommentLabel = new KLiteContentLabel(line);
        m_versionCommentLabel->setFixedHeight(KLiteStyle::px(kTitleHeight));
        m_versionCommentLabel->textLabel()->applyThemeClass(kSubTitleTheme);
        row->addSpacing(KLiteStyle::px(5));
        row->addWidget(m_versionCommentLabel);
        elideVersionComment();
    }
    row->addStretch(1);
    return line;
}

QWidget *KTabDetailPane2024::createBackupTimeLine()
{
    m_backupTimeLine = makeNamed("tab_detail_pane_widget_backup_info", m_backupButton);
    m_backupTimeLine->setFixedHeight(KLiteStyle::px(kTimeLineHeight));

    m_backupTimeLabel =
        makeNamed<KLiteContentLabel>("tyx_tab_detail_pane_lbl_backup_time", m_backupTimeLine, kRecentTimeTheme);
    m_backupTimeLabel->setFixedHeight(KLiteStyle::px(kTimeLineHeight));
    m_backupTimeLabel->textLabel()->setTextAutoElide(true);

    // This button lies inside the backup button. It takes its own clicks, so View does not also
    // start a backup.
    m_viewBackupButton = makeNamed<KLiteButton>("tyx_tab_detail_pane_lbl_view", m_backupTimeLine, kViewButtonTheme);
    m_viewBackupButton->setFixedHeight(KLiteStyle::px(kTimeLineHeight));
    m_viewBackupButton->setContentsMargins(KLiteStyle::dpiScaledMargins(4, 0, 4, 0));
    m_viewBackupButton->setText(configuredText(KNubodlgDvxMgr::kBackedUpViewText, tr("View")));
    connect(m_viewBackupButton, &QAbstractButton::clicked, this, &KTabDetailPane2024::onViewBackupClicked);

    QBoxLayout *row = makeRow(m_backupTimeLine, {kTextIndent, 0, 0, 0});
    row->addWidget(m_backupTimeLabel);
    row->addSpacing(KLiteStyle::px(4));
    row->addWidget(m_viewBackupButton);
    row->addStretch(1);
    return m_backupTimeLine;
}

void KTabDetailPane2024::elideVersionComment()
{
    if (!m_versionCommentLabel)
        return;
    // Always cuts from the full text in m_versionComment, never from what the label shows, so
    // repeated calls do not shorten it further. The result depends on the label's font at the time
    // of the call.
    const QFontMetrics metrics = m_versionCommentLabel->textLabel()->fontMetrics();
    m_versionCommentLabel->setText(
        metrics.elidedText(m_versionComment, Qt::ElideRight, KLiteStyle::px(kVersionCommentWidth)));
}

/// The row of a document whose backup status has not been heard.
void KTabDetailPane2024::resetBackupRow()
{
    // Cleared first, because showBackupIdle copies it into the time label.
    m_recentBackupText.clear();
    showBackupIdle(false);
    const NuboUserInfo user = KNuboDlgHelper::getNuboUserInfo();
    // Replaces the title that showBackupIdle has just set, so it has to come after that call. Only
    // a signed-in company user is offered cloud documents as the fallback text; everyone else gets
    // the cloud drive.
    m_backupLabel->setText(configuredText(KNubodlgDvxMgr::kBackupText, user.signedIn && user.isCompanyUser
                                                                           ? tr("Upload to cloud documents")
                                                                           : tr("Upload to TYX cloud drive")));
}

void KTabDetailPane2024::showBackupIdle(bool hasBackup)
{
    m_backupLabel->setText(hasBackup ? updateBackupText()
                                     : configuredText(KNubodlgDvxMgr::kBackupText, tr("Backup to TYX cloud drive")));
    m_backupLabel->setIconLoading(false);
    m_backupLabel->setIcon(KDrawHelper::loadIcon(hasBackup ? "panel_backuped" : "panel_backup", this));
    m_backupTimeLabel->setText(m_recentBackupText);
    // Undoes the hiding done by showBackingUp, so the button is there again whenever the time line
    // is shown.
    m_viewBackupButton->show();
    showBackupTimeLine(hasBackup);
    // Lets clicks through again after a backup has run. Every way out of the running state has to
    // pass here, or the row stays dead to the mouse.
    m_backupButton->setAttribute(Qt::WA_TransparentForMouseEvents, false);
}

void KTabDetailPane2024::showBackingUp(bool updating)
{
    m_backupLabel->setText(updating ? updateBackupText() : tr("Backing up to TYX cloud drive..."));
    // Only an existing backup gets the progress text in its time line. A first backup says so in
    // the title.
    if (updating) {
        m_backupTimeLabel->setText(tr("Updating backup..."));
        m_viewBackupButton->hide();
        showBackupTimeLine(true);
    }
    m_backupLabel->setIconLoading(true);
    // Mouse events now pass by the button and its children, so a second backup cannot be started
    // by clicking while one runs. The button is not disabled, so it does not take on a disabled
    // look.
    m_backupButton->setAttribute(Qt::WA_TransparentForMouseEvents, true);
}

void KTabDetailPane2024::showBackupTimeLine(bool shown)
{
    m_backupTimeLine->setVisible(shown);
    // The height is fixed, so it has to grow by 24 units together with the line, or the line would
    // be squeezed.
    m_backupButton->setFixedHeight(KLiteStyle::px(KPaneGroupWidget::kButtonHeight + (shown ? kTimeLineHeight : 0)));
}

void KTabDetailPane2024::onQueryBackupComplete(const QString &, const QMap<QString, QString> &result)
{
    if (!delegate())
        return;
    const CloudItemData status = result;
    const bool hasBackup = status.flag(itemkey::kBackupRecordExist);
    // Results that answer a query only refresh the row. A toast is due when the result came
    // without that mark and the document's tab is the checked one, so a backup that finishes in a
    // background tab stays quiet.
    const bool announce = !status.contains(itemkey::kBackupFromQuery) && delegate()->isTabChecked();
    switch (status.backupState()) {
    case BackupState::None:
        showBackupIdle(hasBackup);
        break;
    case BackupState::Running:
    // Waiting looks the same as running, and both block further clicks on the row.
    case BackupState::Waiting:
        showBackingUp(hasBackup);
        break;
    case BackupState::Failed:
        onBackupFailed(status, announce);
        break;
    case BackupState::Done:
        onBackupDone(status, announce);
        break;
    }
    // The row may have changed its height and the warning may have come or gone, so the host is
    // asked to fit the pane again.
    emit sigNotifyAction(NotifyActionType::Refit);
}

void KTabDetailPane2024::onBackupFailed(const CloudItemData &status, bool announce)
{
    // The title goes back to the offer to back up and the time line is hidden, whatever the record
    // flag in the status says. The row can be clicked again for another try.
    showBackupIdle(false);
    m_limitGuide->onCustomDataChanged({itemkey::kUploadFailHandleType});
    updateError();
    if (!announce)
        return;

    // An error about space hides the pane and shows no toast. For other errors a toast appears
    // only if the status brings a message.
    if (delegate()->isSpaceError(int(status.backupError())))
        hidePane();
    else if (const QString message = status.value(itemkey::kBackupErrorMessage); !message.isEmpty())
        showBackupFailToast(message);
}

void KTabDetailPane2024::onBackupDone(const CloudItemData &status, bool announce)
{
    // Has to be set before showBackupIdle copies it into the label. A missing or invalid time
    // keeps the text of the previous backup.
    if (const QDateTime time = status.time(itemkey::kBackupCloudTime); time.isValid())
        m_recentBackupText = tr("Recently backup: %1").arg(helper::cutCurrentYear(time.toString(kPaneTimeFormat)));
    showBackupIdle(status.flag(itemkey::kBackupRecordExist));
    if (announce)
        showBackupSuccessToast();
}

void KTabDetailPane2024::showBackupFailToast(const QString &message)
{
    // Uses the delegate without a check: onQueryBackupComplete, from which both toasts are
    // reached, returns early if there is none.
    delegate()->showToast({}, kToastError, message, kToastMs, true);
    dataReport(kBackupEvent, {{"action", "show_fail_toast"}});
}

void KTabDetailPane2024::showBackupSuccessToast()
{
    delegate()->showLinkToast({}, kToastSuccess, tr("Backup Success"), kToastMs, tr("View backup file"), "viewBackup",
                              {}, true);
    dataReport(kBackupEvent, {{"action", "show_success_toast"}});
}

void KTabDetailPane2024::onBackupClicked()
{
    if (!delegate())
        return;
    // The two cases are reported as different events: with backup enabled, the title and whether a
    // backup exists; otherwise an upload with the full comment, if one is configured. The
    // visibility of the time line stands for the existence of a backup.
    if (KNuboDlgHelper::isBackupToCloudDriveEnabled()) {
        dataReport(kBackupEvent, {{"action", "click_filetagattribute_backup"},
                                  {"backup_name", m_backupLabel->text()},
                                  {"backup_type", m_backupTimeLine->isVisible() ? "backup_on" : "backup_none"}});
    } else {
        dataReport("filetagattribute_upload_click",
                   m_versionComment.isEmpty() ? StringMap() : StringMap{{"upload_subtext", m_versionComment}});
    }
    activateTabIfNotCurrent();
    // Clears the hover state of the pane itself, not of the button. The pane is not hidden here,
    // unlike for the other actions, so the row can go on to show the progress.
    setAttribute(Qt::WA_UnderMouse, false);
    delegate()->backup();
}

void KTabDetailPane2024::onViewBackupClicked()
{
    // The pane closes even if there is no delegate left to open the backup.
    hidePane();
    if (!delegate())
        return;
    dataReport(kBackupEvent, {{"action", "click_toast_viewfile"}});
    delegate()->openBackupInCloud();
}

void KTabDetailPane2024::onReportEvent(const QString &event, QMap<QString, QString> &params)
{
    // Only the report of a showing is extended; other events keep their parameters as they are.
    if (!delegate() || event != "filetagattribute_show")
        return;
    const CloudItemData &item = delegate()->itemData();
    const FileSrcType fileSrc = delegate()->fileSrc();
    if (reportsBackup(fileSrc)) {
        // Waiting wins over the record flag. A running backup is reported by its record: backup_on
        // if one exists, backup_none if not.
        params["backup_type"] = item.backupState() == BackupState::Waiting ? "backup_loading"
                                : item.flag(itemkey::kBackupRecordExist)   ? "backup_on"
                                                                           : "backup_none";
        params["backup_name"] = m_backupLabel->text();
        if (!m_versionComment.isEmpty())
            params["upload_subtext"] = m_versionComment;
    }
    // A document without a saved source counts as not saved even if its dirty flag is not set.
    const bool unsaved = fileSrc == FileSrcType::Unsaved || item.flag(itemkey::kIsDirty);
    params["save_status"] = unsaved ? "update_notsaved" : "saved";
}

} // namespace knubodlg
