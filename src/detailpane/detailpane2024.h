/*
 * Builds a pane of cards out of plain Qt widgets and keeps pointers to the ones whose text, icon
 * or visibility changes later. The create functions make the widget tree and fill in those
 * pointers, and the layOut functions can refill the cards of that tree afterwards. Click slots
 * bring the tab forward or hide the pane and hand the work to the delegate. Backup results come
 * back through a slot and are turned into the look of the backup row by the show functions. A
 * pointer is null until its create function has run, so the tree has to stand before state is
 * shown in it.
 */
#pragma once

#include "detailpane/basedetailpane.h"
#include "detailpane/panecontent.h"

#include <QTimer>

#include <optional>

class KLiteButton;
class KLiteClickableContentLabel;
class KLiteContentLabel;
class KLiteLabel;
class KLiteToolTip;

namespace knubodlg {

class KTabPaneRenameWidget;
class LimitGuidePane;
class NavigatePathWidget;

/// The detail pane in its 2024 layout: a card that describes the document, a card of what can be done with it on the
/// disk or in the cloud, and below them why an upload failed and the way out.
class KTabDetailPane2024 : public KBaseTabDetailPane
{
    Q_OBJECT

public:
    explicit KTabDetailPane2024(QWidget *parent = nullptr);
    ~KTabDetailPane2024() override;

    bool canHideOnLeave() override { return true; }
    void resetContent() override;
    bool isRenameBlocked() override;
    void officeSpaceNotify(const QMap<QString, QString> &notice) override;
    bool canRename() override;
    void tryFinishRename() override;

protected:
    void onReportEvent(const QString &event, QMap<QString, QString> &params) override;
    void updateState(const QList<QString> &changedKeys) override;
    void disconnectDelegate() override;
    void connectDelegate(TabStatusDelegate *newDelegate) override;

    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private slots:
    void onSaveClicked();
    void onShareClicked();
    void onStarClicked();
    void onOpenLocationPath();
    void onHistoryClicked();
    void onMoveToClicked();
    void onBackupClicked();
    void onDownloadClicked();
    void onConvertToWebClicked();
    void onEditWithLocalClicked();
    void onReturnToCollaborationClicked();
    void onAssociateClicked();
    // Takes the backup status as a string map and chooses the look of the backup row from it. The
    // path is ignored, so the result is taken to belong to the document shown.
    void onQueryBackupComplete(const QString &path, const QMap<QString, QString> &result);
    void onMenuRenameTimeout() override;
    void onOpenGeneralSetting() {}
    void onRetryUploadClicked();
    void onShareUnifiedTooltipTimeout();

private:
    // detailpane2024_layout.cpp
    QWidget *createDocumentCard();
    QWidget *createLocationRow(QWidget *card);
    QWidget *createMoveToContainer(QWidget *row);
    QWidget *createSaveInfo(QWidget *card);
    QWidget *createStarShareRow(QWidget *card);
    QWidget *createDiskGroups();
    QWidget *createLocalCard();
    QWidget *createCloudCard();
    KLiteButton *createConvertButton(const char *spyName, QWidget *card);
    void createAssociationButton();
    void createLocalEditButton();
    QWidget *createWarningBlock();
    void createWarningLabel(QWidget *row);
    // Can be called again at will: it empties the card's layout first and keeps the widgets.
    void layOutLocalCard(bool withConversion);
    void layOutCloudCard(bool withModes);
    // Chooses between one and two lines by measuring the labels, so it has to run again when their
    // texts change.
    void layOutAssociation();

    // detailpane2024.cpp
    void registerUpdaters();
    void updatePath();
    void updateLocationIcon();
    void updateFileSrc();
    void updateRecentSave();
    void updateDirty();
    void updateError();
    void updateStar();
    void updateCloudDisk();
    void updateAssociationTexts();
    void showSaveTime(const QString &text, PaneElement element);
    void showNotSaved(const QString &text);
    void showStar(std::optional<bool> starred);
    void showHoverTip(QWidget *anchor);

    // detailpane2024_actions.cpp
    void activateTabIfNotCurrent();
    void reportOtherOperation(const QString &action);

    // detailpane2024_backup.cpp
    void createBackupButton();
    QWidget *createBackupTitleLine();
    QWidget *createBackupTimeLine();
    void resetBackupRow();
    void showBackupIdle(bool hasBackup);
    void showBackingUp(bool updating);
    // `updating` means that a backup already exists, in which case the time line stays in view
    // with a progress text.
    void showBackupTimeLine(bool shown);
    // `announce` governs only the toast or the hiding of the pane. The row and the warning are
    // brought up to date either way.
    void onBackupFailed(const CloudItemData &status, bool announce);
    void onBackupDone(const CloudItemData &status, bool announce);
    void onViewBackupClicked();
    void showBackupFailToast(const QString &message);
    void showBackupSuccessToast();
    void elideVersionComment();

    // detailpane2024_sharetip.cpp
    void offerShareTooltip();
    void showShareUnifiedTooltip();
    void startShareTooltipCountdown();
    void closeShareTooltip();
    void stopShareTooltipTimer();
    QString shareTooltipText() const;

    KeyUpdaters m_updaters;
    KLiteToolTip *m_hoverTip = nullptr; ///< made on the first hover

    KTabPaneRenameWidget *m_renameWidget = nullptr;
    QWidget *m_locationRow = nullptr;
    KLiteLabel *m_locationIcon = nullptr;
    NavigatePathWidget *m_pathWidget = nullptr;
    QWidget *m_moveToContainer = nullptr;
    KLiteButton *m_moveToButton = nullptr;
    // Holds the two rows below, which both start hidden and take no room while they are.
    QWidget *m_saveInfo = nullptr;
    QWidget *m_saveTimeRow = nullptr;
    KLiteClickableContentLabel *m_saveTimeLabel = nullptr;
    QWidget *m_notSavedRow = nullptr;
    KLiteContentLabel *m_notSavedLabel = nullptr;
    QWidget *m_starShareRow = nullptr;
    KLiteButton *m_starButton = nullptr;
    KLiteButton *m_shareButton = nullptr;
    bool m_cloudLocation = false;
    // Flipped by a click on the star at once, before the delegate is asked, so the next click
    // always asks for the opposite.
    bool m_starred = false;

    QWidget *m_diskGroups = nullptr;
    QWidget *m_localCard = nullptr;
    QWidget *m_localSeparator = nullptr;
    // Shares its slot with m_cloudConvertButton. There are two buttons because a widget can sit in
    // only one card.
    KLiteButton *m_localConvertButton = nullptr;
    QWidget *m_cloudCard = nullptr;
    KLiteButton *m_downloadButton = nullptr;
    KLiteButton *m_associationButton = nullptr;
    KLiteContentLabel *m_associationLabel = nullptr;
    KLiteContentLabel *m_associationSubLabel = nullptr;
    QWidget *m_cloudSeparator = nullptr;
    KLiteButton *m_cloudConvertButton = nullptr;
    KLiteButton *m_localEditButton = nullptr;
    KLiteButton *m_returnButton = nullptr;

    QWidget *m_warningBlock = nullptr;
    KLiteContentLabel *m_warningLabel = nullptr;
    KLiteButton *m_retryButton = nullptr;
    LimitGuidePane *m_limitGuide = nullptr;

    KLiteButton *m_backupButton = nullptr;
    KLiteContentLabel *m_backupLabel = nullptr;
    KLiteContentLabel *m_versionCommentLabel = nullptr; ///< null unless a comment is configured
    QWidget *m_backupTimeLine = nullptr;
    KLiteContentLabel *m_backupTimeLabel = nullptr;
    KLiteButton *m_viewBackupButton = nullptr;
    // The full text, as reported. The label shows a copy cut to a fixed width.
    QString m_versionComment;
    // Outlives a change of state, so that showBackupIdle can put the time back after a progress
    // text has replaced it.
    QString m_recentBackupText;

    // Guarded pointers: they turn null by themselves if the tooltip is destroyed elsewhere, for
    // instance along with its parent.
    QPointer<KLiteToolTip> m_shareTooltip;
    QPointer<KLiteLabel> m_shareTooltipLabel;
    QTimer m_shareTooltipTimer;
    int m_shareTooltipSeconds = 0; ///< since the countdown started
};

} // namespace knubodlg
