#pragma once

#include "config/telemetry.h"
#include "controls/documenttypes.h"
#include "messages/nubo.h"
#include "shell/clouditemdata.h"
#include "tabpane/filepanestyle.h"
#include "tabpane/location.h"

#include <QPointer>
#include <QSharedPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

class KLiteButton;
class KxGroundInfo;
class KZephTyxSubPage;
struct VeskErTipConfig;

namespace knubodlg {

class KAutoWrapLabel;
class KBigErrorTipWidget;
class KCloudFileInfoIconLabel;
class KCloudFileTipInfoWidget;
class KDriveDataProgressingWidget;
class KNubodlgRenamingEditor;
class KNubodlgRotatableIconButton;
struct RowFacts;
struct UploadFailure;

/// The show mode in which the pane opens with the name ready for editing.
inline constexpr char kRenameShowMode[] = "rename";

/// The content of the classic status pane: a column of rows about one document, with the actions that go with them.
/// Its parent is a KZephDocTabStatusPane or a KZephDocStandaloneInfoPane. Each section below is one source file.
///
/// One pane serves every tab, so a request carries its document along, and its reply never reads the current one.
class KZephTabFilePane : public QWidget
{
    Q_OBJECT

public:
    using StringMap = QMap<QString, QString>;

    // ---- Construction, owner and document: filepane.cpp

    explicit KZephTabFilePane(QWidget *parent = nullptr);
    ~KZephTabFilePane() override;

    /// Forgets everything about the previous document. A refresh follows.
    void setDocument(KZephTyxSubPage *page, const QIcon &icon);
    KZephTyxSubPage *page() const;
    /// What the host knows of the page's file now.
    CloudItemData hostItemData() const;
    bool isUploading() const;
    bool isPageWithoutId() const { return m_state.pageWithoutId; }

    void setWidgetType(int type) { m_widgetType = type; }
    void setShowMode(const QString &mode) { m_showMode = mode; }
    void setAutoShow(bool autoShow) { m_autoShow = autoShow; }

    /// As in "12 KB" or "1.50 MB".
    static QString formatFileSize(qint64 bytes);

signals:
    void contentChanged();
    /// Asks the owner for a refresh.
    void sigInitData();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onSkinChanged();
    void onAdjustSizeTimeout();

private:
    static constexpr char kTimeFormat[] = "yyyy-MM-dd hh:mm";
    static constexpr int kUploadButtonWidth = 80;

    /// What a request needs to know of its document.
    struct Document
    {
        QPointer<KZephTyxSubPage> page;
        CloudItemData item;
        QString localPath; ///< of a document that is shown as a local one
        bool isLocal = true;
        bool noCloudInfo = false;

        /// The page's own path; empty when the page is gone.
        QString pagePath() const;
        QString filePath() const { return isLocal ? localPath : item.filePath(); }
    };

    /// The rest of what is known about the shown document.
    struct State
    {
        FileSrcType location = FileSrcType::None;
        QString fileSizeText;
        QString versionText; ///< the version that the open document is
        // Read with the record, as the host sends them; nothing in the pane depends on them.
        int downCode = 0;
        int isModify = 0;
        QString newVersionFilePath;
        bool loading = false;
        bool pathUnknown = false; ///< not a new document, yet without a file so far
        bool pageWithoutId = false;
        bool upgradeNotice = false;
        std::optional<bool> starred = false; ///< none when the sync process could not say
    };

    void initUI();
    void connectHost();
    void queueAdjustSize(int delayMs = 0);
    void announceContent();

    /// The document of the owner, which is where the user's clicks go.
    KZephTyxSubPage *documentPage() const;
    void hideOwnerPane();
    void _activateTab();

    /// Keeps `document` for the reply to this call.
    void expectReply(const QString &callId, const Document &document);
    std::optional<Document> takeDocument(const QString &callId);
    bool isShown(const Document &document) const;

    bool isItemOfPage() const;
    bool isItemUploading() const;
    bool isItemUploadFailed() const;
    bool hasCloudIdentity() const;
    bool isOwnedByOtherAccount() const;

    FilePaneStyle m_style;
    Document m_document;
    State m_state;
    QHash<QString, Document> m_awaitedReplies; ///< by call id
    int m_widgetType = 0;
    QString m_showMode;
    bool m_autoShow = false;

    // ---- From item data to rows: filepane_refresh.cpp

public:
    void setCloudItemData(const CloudItemData &item);
    void showLocalDocument(const QString &title, const QString &path);
    void showUnsavedDocument(const QString &title, bool isNewCreate);
    void openFilesFinished();

public slots:
    void onItemDataChanged(const QString &path, const QMap<QString, QString> &itemData);

private:
    void beginLocalLayout(const QString &path);
    void finishLocalLayout();
    void showUpgradeNotice();
    void showUploadFailure(FileState state);
    void showCloudLocation();
    void showCloudVersion(FileState state);
    void showSavedState(const QDateTime &time, const QString &sizeText);
    RowFacts facts() const;
    void updateVisibility();

    KDriveDataProgressingWidget *m_progress;
    KBigErrorTipWidget *m_upgradeNotice;

    // ---- The cloud copy of a synced or roaming file: filepane_cloudcopy.cpp

private slots:
    void onCloudFileTipInfoEnterEvent();
    void onCloudFileTipInfoLeaveEvent();
    void onCloudFileVersionTipInfoEnterEvent();
    void onCloudFileVersionTipInfoLeaveEvent();
    void onSyncClicked();

private:
    void initCloudLocationRow();
    void initCloudVersionRow();
    KCloudFileInfoIconLabel *addTitleWithInfoIcon(QBoxLayout *column, const QString &title);
    void showCloudFileTip(const QWidget *icon);
    void updateCloudFileTipInfo();

    QWidget *m_cloudLocationRow;
    KCloudFileInfoIconLabel *m_cloudLocationInfo;
    KLiteLabel *m_cloudLocation;
    QWidget *m_cloudVersionRow;
    KCloudFileInfoIconLabel *m_cloudVersionInfo;
    KLiteLabel *m_cloudVersionTime;
    KLiteLabel *m_cloudVersionSize;
    KLiteClickableLabel *m_cloudVersionsLink;
    KCloudFileTipInfoWidget *m_cloudFileTip = nullptr;

    // ---- The name and its editor: filepane_name.cpp

public:
    bool isRenameSupported() const;
    /// Whether a name is being edited or applied.
    bool isBusy() const { return m_modal; }
    /// Leaves the editor or the rename row. Requests that are under way go on.
    void abandonRename();
    /// After a mouse press anywhere.
    void finishEditingUnlessPointedAt();

private slots:
    void onFileNameClicked();
    void onMenuRenameTimeout();
    void onRenamingComplete(const QString &folder, const QString &newName);
    void onRenamingCompleteEmptyName(const QString &folder, const QString &name);
    void onCancel(const QString &folder);
    void onEditHide();
    void onEditShowMenu();
    void onRenamingEditorLineCountChange(int lineCount);
    void onRenameRetryClicked();
    void onRenameCancelClicked();
    void onSetModalOutTimer();
    void onWaitRefreshDataAfterRenameTimeout();

private:
    void initFileNameRow();
    void initRenameStateRow();
    void setFileName(const QString &name);
    void wrapFileName();
    QString fileNameText() const;
    QString _getFileName() const;
    bool _editFileName();
    bool _checkRenameSupport(RenameNotSupportType *reason) const;
    void _showRenameNotSupportTip(RenameNotSupportType reason);
    void showRenaming();
    void showRenameFailure(const QString &text);
    void _setModal(bool modal);

    QWidget *m_fileNameRow;
    QLabel *m_fileIcon;
    KAutoWrapLabel *m_fileName;
    KNubodlgRenamingEditor *m_editor;
    QWidget *m_renameStateRow;
    KNubodlgRotatableIconButton *m_renameSpinner;
    QLabel *m_renameWarning;
    KLiteLabel *m_renameStatus;
    KLiteClickableLabel *m_renameRetry;
    QTimer m_modalOutTimer;
    QTimer m_renameWaitTimer;
    bool m_modal = false;
    bool m_skipNextFinish = false; ///< the next press belongs to the editor's context menu

    // ---- The steps of a rename, and the host's notices: filepane_rename.cpp

public:
    void officeSpaceNotify(const StringMap &notice);

private slots:
    void onGetFileInfo(bool ok, const QString &callId, const GetCloudFileInfoResult &result);
    void onCloudFileRenameFinished(bool ok, const QString &callId, const RenameResult &result);
    void onAddWhiteList(bool ok, const QString &callId, const NuboIpcResult &result);
    void onUpdateCacheAfterRename(bool ok, const QString &callId, const NuboIpcResult &result);

private:
    struct Rename
    {
        int serial = 0;
        Document document; ///< as it was when the name was confirmed
        FileSrcType location = FileSrcType::None;
        QString newName;
        bool rollback = false; ///< gives the cloud's copy its old name back

        QString newPath() const;
    };

    void startRename(const QString &newName);
    void _checkYgoDuplicateName(const Rename &rename);
    void _doRename(const Rename &rename);
    void _getCloudFileInfo(const Rename &rename);
    void _renameCloudFile(const Rename &rename, bool roaming);
    void _uploadWhiteListOperation(const Rename &rename);
    void _renameLocalFile(const Rename &rename, bool cloudDoc);
    void _updateCacheAfterRename(const Rename &rename);
    void handleDuplicateCheck(const StringMap &notice);
    void handleLocalRename(const StringMap &notice);
    void finishLocalRename(const Rename &rename);
    void expectReply(const QString &callId, const Rename &rename);
    /// The rename that this reply belongs to, when it may go on; after a failure it ends with `failureText`.
    std::optional<Rename> continueRename(const QString &callId, bool succeeded, const QString &failureText);
    void failRename(const Rename &rename, const QString &text);

    QHash<QString, Rename> m_renameCalls; ///< by call id
    QList<Rename> m_localRenames;         ///< those that a page has not answered yet
    std::optional<Rename> m_duplicateCheck;
    int m_lastRenameSerial = 0;
    int m_shownRename = 0;    ///< the serial of the one that the rename row is about; 0 for none
    int m_settlingRename = 0; ///< the serial of the last one to reach its final step

    // ---- History versions: filepane_history.cpp

private slots:
    void onGetDocHistoryVersionsStatus(bool ok, const QString &callId, const NuboIpcResult &result);
    void onRestoreHistoryVersionClicked();
    void onSaveAsHistoryVersionClicked();
    void onViewAllVersionsClicked();
    void onCheckCurrentOnSecretFolder(bool ok, const QString &callId, const CheckCurrentOnSecretFolderResult &result);
    void onGetSecretFolderLockInfo(bool ok, const QString &callId, const NuboIpcResult &result);
    void onUploadNowClicked();
    void onLinkActivated();

private:
    /// What the sync process last said about the earlier version in a tab.
    struct HistoryVersion
    {
        QString timeText;
        QString modifier;
        bool canSaveOrRestore = true;
        int limitFreeConfig = -1;
    };

    void initHistoryVersionRow();
    QWidget *createHistoryOperateWidget(QWidget *parent);
    QWidget *createViewAllVersionsWidget(QWidget *parent);
    KLiteClickableLabel *makeViewAllLink(QWidget *parent,
                                         const FilePaneStyle::LinkColors &colors = FilePaneStyle::kLink);
    QBoxLayout *makeTimeAndSize(KLiteLabel *&time, KLiteLabel *&size, QWidget *row);
    void initUploadTipWidget();
    void makeUploadTip();
    void loadKnowCloudLink();
    QString knowCloudLinkText() const;
    void updateUploadTipText();
    bool isHistoryVersion() const;
    void getHistoryVersionsInfo();
    void showHistoryGuide(const QString &type, const QString &entrance);
    void showHistoryVersion(const Document &document);
    static void uploadLocalFile(KZephTyxSubPage &page, const QString &type, const QString &path);

    QWidget *m_recentlySavedRow;
    KLiteLabel *m_savedTitle;
    KLiteLabel *m_savedTime;
    KLiteLabel *m_savedSize;
    KLiteClickableLabel *m_historyLink;
    QWidget *m_historyActions = nullptr;
    QWidget *m_viewAllRow = nullptr;
    QWidget *m_uploadTipRow = nullptr;
    KLiteLabel *m_uploadTip = nullptr;
    KEasyFlatButton *m_uploadButton = nullptr;
    QSharedPointer<KxGroundInfo> m_knowCloudLink;
    HistoryVersion m_history;

    // ---- Star and share: filepane_star.cpp

public:
    void getStarTargetState();

private slots:
    /// Of the button that is shown while there is no star: it sets one.
    void onUnstarTargetClicked();
    /// Of the button that is shown while there is a star: it removes it.
    void onStarTargetClicked();
    void onGetStarItemInfo(bool ok, const QString &callId, const NuboIpcResult &result);
    void onSetStarItem(bool ok, const QString &callId, const SetStarItemResult &result);
    void onCancelStarItem(bool ok, const QString &callId, const CancelStarItemResult &result);
    void onShareFileClicked();

private:
    void addShareAndStarButtons(QBoxLayout *row);
    void getStarItemInfo(int tagId, const QString &fileIds);
    void finishStarCall(const QString &callId, bool succeeded, bool starred);
    void setStarred(std::optional<bool> starred);
    /// The star to show while the sync process cannot say; none where nobody knows.
    std::optional<bool> lastSeenStar(const QString &fileId);
    void shareByWebDialog();
    /// Asks for a sign-in first when there is none.
    void showWebDialog(const QString &actionType);

    KLiteButton *m_shareButton;
    KLiteButton *m_hollowStar;
    KLiteButton *m_filledStar;
    QString m_pendingStarCall;

    // ---- Upload errors, upgrade and repair: filepane_errors.cpp

private slots:
    void onUpgradeAndUploadClicked();
    void onUpgradeAndExpandClicked();
    void onManageStorageClicked();
    void onBigErrorTipButtonClicked();
    void onErrorTipRepairBtnClicked();
    void onNotifyNuboProcessRepairStatusChanged(bool status, const QMap<QString, QString> &details);
    void onNuboDisConnected();

private:
    void initErrorRow();
    void makeErrorContent();
    QWidget *createErrorTip();
    void createErrorButtons();
    void updateErrorTip(const UploadFailure &failure);
    void updateErrorButtons(const UploadFailure &failure);
    /// The tip for the limit that the upload ran into.
    VeskErTipConfig limitGuide() const;
    /// Unless `quiet`, the page is told, and the end of the repair is reported.
    void setRepairState(bool repairing, bool quiet);
    bool sendOwnerToAccountService();
    static bool hasLauncher();
    static void startLauncher(const QString &arguments);
    static QString pageBrowserArguments(const QString &url);

    QWidget *m_errorRow;
    KLiteLabel *m_errorText = nullptr; ///< with the rest of the row's content, from the first failure on
    KLiteClickableLabel *m_repairLink = nullptr;
    QWidget *m_errorButtons = nullptr;
    KEasyFlatButton *m_upgradeAndUpload = nullptr;
    KEasyFlatButton *m_upgradeAndExpand = nullptr;
    KLiteButton *m_manageStorageLink = nullptr;
    KEasyFlatButton *m_manageStorageButton = nullptr;
    QString m_lastErrorMessage;
    bool m_repairing = false;
    bool m_repairReportPending = false;
    qint64 m_repairStart = 0; ///< seconds since the epoch

    // ---- Location and file radar: filepane_location.cpp

public:
    void updateFileRadarPrompt(const QString &path);

private slots:
    void onOpenLocationClicked();
    void onCloudFileOpenLocationClicked();
    void onGetCloudFileInfo(bool ok, const QString &callId, const GetCloudFileInfoResult &result);
    void onOpenFileRadarClicked();

private:
    void initLocationRow();
    void initFileRadarRow();
    KLiteLabel *makeLocationValue(QWidget *row);
    void updateLocationType(const QString &path);
    void setFileDirPath(const QString &path);
    void setCloudLocationText(const QString &text);
    void setFileRadarRowVisible(bool visible);
    void leaveForLocation(bool fromLocalLink);
    bool isItemInSyncFolder(const QString &path) const;
    void queryFileInfo();
    void openVirtualCloudDisk(const Document &document);

    QWidget *m_locationRow;
    QLabel *m_locationWarning;
    KLiteLabel *m_location;
    KLiteClickableLabel *m_openLocation = nullptr;
    QWidget *m_radarRow;
    KLiteLabel *m_radarPrompt;
    panesettings::RadarPrompts m_radarPrompts;
    bool m_locationFromLocalLink = false;

    // ---- Telemetry: filepane_reports.cpp

    /// `params` replace the common fields of the same keys.
    void dataReport(const QString &eventName, const EventFields &params = {}) const;
    void reportShow() const;
    void reportPathGuide(const QString &eventName, RadarGuide guide, const QString &path) const;
    void reportExceedLimit(const QString &eventName, EventFields fields = {}) const;
    void reportHistoryClick(const QString &name) const;
    void reportLearningTip(const QString &action) const;
    void reportRepairResult() const;
};

} // namespace knubodlg
