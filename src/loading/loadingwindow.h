#pragma once

#include "config/telemetry.h"
#include "loading/progress.h"
#include "messages/ipc.h"
#include "opening/downloadrecords.h"
#include "opening/loadinginfo.h"
#include "shell/downloadtask.h"

#include <QHash>
#include <QLabel>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class INetworkDownloadReply;
class INetworkManager;
class KDriveLocalFileCloudInfoGetter;
class KLiteButton;
class KLoadingReport;
class KLoadingtipsDefaultWidgetV2;
class KRelatedLocalFileChecker;
class KZephMainWindow;
class KZephSubPage;
class KZephTyxPage;
class KZephTyxSubPage;
class QBoxLayout;
class QPropertyAnimation;
class QScrollArea;
class QSpacerItem;
class QStackedLayout;
class QStackedWidget;
class QTimer;
class QVBoxLayout;
struct OpenFileInfo;

namespace gaussianblur {
class IGaussianBlurSupport;
}
namespace loading {
struct RelayFileInfo;
}
namespace knubodlg {
class KZephCloudFileDownload;
}

/// The window that stands in a document's tab while the document is fetched, and hands it to the host at the end.
///
/// One window serves all documents of a host page. Each has a record in `m_mapInfo`, its "page", and the widgets show
/// the page of `m_curDocID`. Only what the user clicks acts on the page on show; every other step is given its
/// document. The host may end a page inside any signal or dialog, so a record is looked up again after one.
///
/// The light window of the second constructor has no pages: it shows one file name in the style its owner asks for.
///
/// Each section below is one source file.
class KZephWindowLoadingWidgetV2 : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int index READ index WRITE setIndex)

public:
    using StringMap = QMap<QString, QString>;

    enum class OpenKind { Web = 1, Component = 2 };
    /// What the light window's button reads.
    enum class OptionState { None = 0, Cancel = 1, Retry = 2 };
    enum class LoadingStyle { Loading = 0, ComponentFailure = 1, NetworkError = 2, PageError = 3 };

    /// How a relay ends. The numbers of the failures are their reasons in the report.
    enum class RelayOutcome {
        Downloading = 0,
        Refused = 1,
        SpaceFull = 2,
        OverFreeLimit = 3,
        OverMemberLimit = 4,
        Cancelled = 5,
        TimedOut = 6,
    };

    /// What is to be opened once a document's loading tab has gone.
    struct ReopenEntry
    {
        QString filePath;
        QVariantMap openArgs;
    };

signals:
    void retryStatusChanged(bool retry);
    void sig_diagnosticToolButtonShow(bool shown, const QString &fileId);
    /// Hosts connect to it, but the open request is always signalDownFinishedV2().
    void signalDownFinished(const QString &docPath, const QString &fileId, const QString &fileName,
                            const QString &historyId, const QString &permission, int docId, qint64 fileVersion,
                            bool readingModeTag, const QString &shmId = QString());
    void signalDownFinishedV2(const QVariantMap &openMap);
    void signalEnforceEditFlag(const QString &fileId, const QString &fileName, const QString &historyId);
    void signalDocInCooperation(int docId);
    void signalDownloadFinished(const QString &filePath, int docId);
    void signalOpenDocInCooperation(int docId, const QString &clientCoopInfo, bool clientCoopFlag, bool enforceEdit);
    void signalCancelLoading();
    void signalRetryLoading();
    /// The document's page shows why it did not open and waits for the user: no repair or new try of the window's
    /// own is on its way. Comes again each time such a page is shown.
    void signalLoadingFailed(int docId);

    // ---- The object, and finding a document: loadingwindow.cpp

public:
    KZephWindowLoadingWidgetV2(QWidget *page, int widgetType, bool bNewCreate);
    /// The light window. It has no parent, and belongs to the caller.
    KZephWindowLoadingWidgetV2(QWidget *owner, const QString &fileName, const QString &suffix,
                               const QVariantMap &options);
    ~KZephWindowLoadingWidgetV2() override;

    /// Whether the page on show waits for another device.
    bool isLabelRelaying() const;

public slots:
    void onGetSource(QString &source);

protected:
    bool event(QEvent *event) override;

private slots:
    /// Looks through the whole main window.
    KZephTyxSubPage *findSubPageByDocId(int docId) const;

private:
    void _connectHost();
    void _createRelatedFileChecker();

    /// Null when the document has no page.
    LoadingInfoV2 *_page(int docId);
    const LoadingInfoV2 *_page(int docId) const;
    /// The first document that is this cloud file; of several, one that is downloading.
    /// With a `historyId`, which is empty for the newest version, only that version counts.
    std::optional<int> _docIdOfFile(const QString &fileId, const std::optional<QString> &historyId = {}) const;
    /// The parent; null when that is no document page.
    KZephTyxPage *_hostPage() const;
    /// The document on the parent page; null when it is not there.
    KZephTyxSubPage *_subPage(int docId) const;
    static KZephTyxSubPage *_findDocument(const KZephMainWindow *window, int docId);
    /// Whether the ring also shows the host's own progress, after the download's share.
    bool _isRingStyle() const;
    static bool _isInProcessRendering();

    QMap<int, LoadingInfoV2> m_mapInfo;
    int m_curDocID = 0;
    int m_widgetType = 0;
    bool m_bNewCreate = false;
    OpenKind m_openKind = OpenKind::Component;
    QString m_source;

    // ---- The widgets: loadingwindow_ui.cpp

public:
    /// Puts a question about the page on show beside what the page shows. In a window too short for both, the page
    /// gives the question room under it while it is open, as it gives room to itself: its free space first, then
    /// the tips; where even that is too little, the question leaves at least the ring and the name in sight.
    void placeQuestion(QWidget *dialog);

public slots:
    void onStopLoadingTips();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void onSkinChanged();

private:
    void setupFirstUi();
    void setupUi(QWidget *owner, const QString &fileName, const QString &suffix, const QVariantMap &options);
    void _initLoadingtipsUi(QVBoxLayout *mainLayout);
    void _initLocalUI();
    void _initCloudFileUI();
    QWidget *_initButtonColumn();
    // The buttons that only some states show are made when one of them first shows: most openings never need them.
    // Each returns null where its feature is off.
    QPushButton *_diagnosticButton();
    QPushButton *_openOnlineButton();
    QWidget *_createApprovalRow();
    KLiteButton *_openCloudCacheButton();
    void _orderButtonFocus();
    QVBoxLayout *_createMainLayout();
    QVBoxLayout *_createCenterLayout(QWidget *&center);
    /// Makes a hidden button beside the cancel button, at `index` of their layout, and puts it in the focus order.
    QPushButton *_addSideButton(const QString &text, void (KZephWindowLoadingWidgetV2::*onClick)(), int index);
    void _initTextLabel(QLabel *label, const QString &property);
    QWidget *_createNameRow(QLabel *iconLabel, QLabel *nameLabel);
    QWidget *_createStatusRow(QLabel *textLabel);
    void _fitButtonColumn();
    /// Gives a short window's room to the page on show: the space above it first, then the tips.
    void _fitWindow();
    void _fitTips();
    /// Room under the page for the question, while it is open.
    void _giveRoomTo(QWidget *dialog);
    void _setButtonStyle(QPushButton *button, bool cancelStyle);
    /// Gives the label the window's colour for the theme property.
    void _setLabelColor(QLabel *label, const QString &property);
    void _updateOptionButton(OptionState mode);
    void setLocalFileInfo(const QString &path, bool bNewCreate);
    void setCloudFileName(const QString &path);
    void addLoadingtips(const LoadingInfoV2 &record, bool bNewCreate);

    QScrollArea *m_scrollArea = nullptr;     ///< Holds everything, and scrolls only in a window too short for the page.
    QSpacerItem *m_spaceAbovePage = nullptr; ///< Owned by the layout.
    QSpacerItem *m_questionRoom = nullptr;   ///< Under everything; as tall as the open question needs it.
    QPointer<QWidget> m_roomedQuestion;
    QStackedLayout *m_stackedLayout = nullptr;
    std::unique_ptr<gaussianblur::IGaussianBlurSupport> m_blurSupport;

    QLabel m_localTextLabel;
    QLabel m_localFileNameLabel;
    QLabel m_localFileIconLabel;
    QLabel m_localAnimLabel;
    QWidget *m_localCenterWidget = nullptr; ///< Null until a local document needs it.

    QLabel m_cloudTextLabel;
    QLabel m_cloudFileNameLabel;
    QLabel m_cloudFileIconLabel;
    QLabel m_cloudAnimLabel;
    QWidget *m_cloudCenterWidget = nullptr; ///< Null, like all pointers to its widgets, until it is needed.
    QLabel *m_loadingTextLabel = nullptr;   ///< Balances the dots, so that the status stays centred.
    QLabel *m_loadingDotsLabel = nullptr;
    QWidget *m_buttonColumn = nullptr;
    QPushButton m_cancelButton;

    // Each of these exists only where its feature is switched on, and from the first time that it shows.
    bool m_offersDiagnosis = false;
    bool m_offersApproval = false;
    bool m_offersCloudCache = false;
    bool m_buttonsStacked = false; ///< Under each other, with the online button; otherwise side by side.
    QBoxLayout *m_sideButtonLayout = nullptr;
    QBoxLayout *m_cloudCenterLayout = nullptr;
    QPushButton *m_diagnosticButton = nullptr;
    QPushButton *m_openOnlineButton = nullptr;
    QWidget *m_approvalRow = nullptr;
    KLiteButton *m_applyDownloadButton = nullptr;
    KLiteButton *m_approvalRetryButton = nullptr;
    KLiteButton *m_openCloudCacheButton = nullptr;

    QWidget *m_tipsArea = nullptr; ///< The tips with the room under them; hidden where the page needs the room.
    QStackedWidget *m_tipsStack = nullptr;
    KLoadingtipsDefaultWidgetV2 *m_tipsDefaultWidget = nullptr;
    QWidget *m_tipsPluginWidget = nullptr;

    // The light window's.
    bool m_secondUi = false;
    QLabel *m_styleTextLabel = nullptr;
    QPushButton *m_styleButton = nullptr;
    KLiteButton *m_viewLocalButton = nullptr;
    QStackedWidget *m_styleStack = nullptr;
    KZephRingsProgressBarV2 *m_styleRing = nullptr;
    OptionState m_optionState = OptionState::None;
    QString m_filePath;
    QPointer<QWidget> m_ownerWidget;

    // ---- The ring and the animations: loadingwindow_progress.cpp

public:
    int index() const { return m_index; }
    void setIndex(int index);

private slots:
    void receiveLoadingMessage(int docId, int progress, const QString &text);
    void onRefreshLoadingText();

private:
    void _readProgressConfig();
    double getDownloadStageRatio() const;
    /// Where the ring stands when the download is at `value` percent.
    int getProgressPercent(int value) const;
    void initProgressStack();
    void _createProgressRing(int docId);
    /// The document's ring while its page is on show; else null.
    KZephRingsProgressBarV2 *_ringOnShow(int docId) const;
    void _showRing(KZephRingsProgressBarV2 *ring);
    void _showWaitingPictures(bool local, bool cloud);
    void tryShowRingProgress(int percent, int docId, bool *shown);
    void _showProgressArea(int docId);
    void _hideProgressArea(int docId);
    bool showWaitingAnimation(int docId);

    void startAnimation();
    void stopAnimation();
    void startLocalAnimation();
    void stopLocalAnimation();
    /// Hiding the window stops them, and no page is switched to when a minimised or covered one comes back.
    void _resumeAnimations();
    std::unique_ptr<QPropertyAnimation> _createFrameAnimation();
    void _initAnimationFrames();
    void _initLocalAnimationFrames();
    /// The dots after the status.
    void _startLoadingAnimation();
    void _stopLoadingAnimation();
    /// Notes whether the document's status has the dots, and shows that while its page is on show.
    void _setLoadingDots(int docId, bool running);

    loading::StageRatioMap m_stageRatioMap;
    QStackedWidget *m_progressStack = nullptr; ///< Holds the ring of every page.
    int m_index = 0;
    std::unique_ptr<QPropertyAnimation> m_cloudAnimation;
    std::unique_ptr<QPropertyAnimation> m_localAnimation;
    QList<QPixmap> m_cloudAnimFrames;
    QList<QPixmap> m_localAnimFrames;
    QTimer *m_loadingTextTimer = nullptr;

    // ---- Adding a page, and choosing its first step: loadingwindow_add.cpp

public slots:
    void onAddLoadingPage(int docId, const QString &fileName, const QString &filePath, const QString &loadingText,
                          bool bCloudFile, const KZephCloudFileInfo &cloudFileInfo, bool bNewCreate = false,
                          int docWidgetType = 0, const QString &openCommand = QString(), bool readingModeTag = false,
                          bool bSkipOnlineModeTagCheck = false, bool bDownloadFile = false,
                          const QVariantMap &downloadArgs = QVariantMap(), bool bSkipFinalFileTagCheck = false,
                          int fileState = 0, const QString &coopLocalPath = QString(),
                          const QVariantMap &relayInfo = QVariantMap());

private slots:
    void onRelateLocalFileCheckFinished();
    void onGetCloudInfoFinished(int docId, const QString &fileId, const QString &groupId, const QString &fileName);

private:
    void addLoadingPage(int docId, LoadingInfoV2 record);
    /// True when the document has to wait for the outcome.
    bool _checkRelatedLocalFile(int docId, const LoadingInfoV2 &record);
    void _takeFirstStep(int docId);
    void _updatePageInfoByUuid(const OpenFileInfo &info);
    void _updateCenterWidget(KZephTyxSubPage *subPage, int docId);

    KRelatedLocalFileChecker *m_relatedLocalFileChecker = nullptr;
    std::optional<int> m_docIdInRelatedCheck; ///< The document that waits for the checker.
    std::unique_ptr<KDriveLocalFileCloudInfoGetter> m_cloudInfoGetter;

    // ---- Showing and ending a page: loadingwindow_pages.cpp

public slots:
    void onSwitchLoadingPage(int docId, bool bShowCloud = false, bool bNewCreate = false);
    void onStopLoading(int docId);
    void onUpdateLoadingProcess(int docId);

private:
    /// Puts the document's page on show.
    void switchLoadingPage(int docId, bool bShowCloud, bool bNewCreate);
    /// What an answer calls in place of switchLoadingPage(), since it must not bring a page to the front: draws the
    /// page anew when it is on show, and in any case moves it on into co-editing when that has been decided.
    void _refreshPage(int docId);
    void _showLocalPage(int docId, bool bNewCreate);
    void _showCloudPage(int docId, bool report);
    void _showCloudState(int docId, bool report);
    static QString _loadingStatus(const LoadingInfoV2 &page);
    void _enterClientCoopIfDecided(int docId);
    void stopLoading(int docId);
    void _forgetPage(int docId);

    bool m_isCloudShown = false;

    // ---- Closing a loading tab to open something else: loadingwindow_reopen.cpp

private slots:
    void on_subPages_subPageRemoved(KZephSubPage *subPage);
    void on_page_loadingChanged(bool loading);

private:
    static void _closeSubPages(const QList<QPointer<KZephSubPage>> &subPages);

    QMap<int, ReopenEntry> m_pendingReopen;

    // ---- The download of a cloud document: loadingwindow_download.cpp

private slots:
    /// Ends the document's wait for another device, and fetches it. False when it has no page.
    bool startDownloadCloudFile(int docId);
    void onStartDownFinished(const knubodlg::StartDownParams &params);
    void onUpdateProgress(const knubodlg::TaskProgressInfo &progress);
    void onRecordDownloadDetail(const QString &detail);

private:
    void _startDownload(int docId, bool cooperationFlag = false);
    void downloadCloudFile(int docId);
    void _ensureCloudFileDownload();
    void _requestCloudFile(int docId, bool retry);
    bool _isSupportNoLand(int docId) const;
    void _handleProgressError(int docId, const knubodlg::TaskProgressInfo &progress);
    void _showDownloadProgress(int docId, const knubodlg::TaskProgressInfo &progress);
    void handleProgressZoreToPercent(int docId, bool usePathFromArgs);
    /// The document's file is there: the ring gets the download's whole share.
    void _finishRing(int docId);
    static bool _ringNeverMoved(const LoadingInfoV2 &page);
    void _cancelDownload(int docId);
    /// What a page whose download the user has cancelled shows: no loading, and Retry.
    void _showCancelled(int docId);
    /// Takes the page back to the start of a download.
    void _restartPage(int docId, const QString &status);
    void _retryDownload(int docId);
    /// Shows or hides the option button, or the approval row in its place. Only for the page on show.
    void _tryShowFileSizeExceeded(int docId, bool show);

    knubodlg::KZephCloudFileDownload *m_cloudFileDownload = nullptr; ///< Null until the first cloud download.
    QSet<int> m_cancelledDocs;                                       ///< Until they are tried again.

    // ---- The download of a plain address: loadingwindow_plaindownload.cpp

private slots:
    void onNetProcess(INetworkDownloadReply *reply, double speed, qlonglong received, qlonglong total);
    void onNetFinished(INetworkDownloadReply *reply);
    void onUpdateDownloadProgress(TASKID id, qlonglong total, qlonglong received);
    void onDownloadFinish(TASKID id, const QString &path);
    void onDownloadError(TASKID id, const KDownloadErrorInfo &info);
    void confirmOpenDownloadFile(const QString &filePath, int docId);

private:
    void downloadFile(int docId);
    bool _ensureNetworkManager();
    void _showPlainProgress(int docId, int percent);
    void _openPlainDownload(int docId, const QString &path);
    void _failPlainDownload(int docId, const QString &text);
    /// The document whose host download task sent the signal that is being handled.
    std::optional<int> _docIdOfSenderTask() const;
    std::optional<int> _releaseSenderTask();

    void (*m_networkManagerDeleter)(INetworkManager *) = nullptr;
    INetworkManager *m_networkManager = nullptr;

    // ---- Handing the document to the host: loadingwindow_open.cpp

private slots:
    void onDelayOpen(int docId);
    void onOpenCloudCacheVersion();

private:
    /// False when the host has deleted the window meanwhile.
    bool _announceEnforcedEdit(const LoadingInfoV2 &page);
    /// Marks the page and runs `open`, in the order that the host needs; `marked` tells which came first.
    void _handOver(int docId, bool hideProgress, const std::function<void(bool marked)> &open);
    void _markHandedOver(int docId, bool hideProgress);
    void _setCenterErrorState(int docId, const QString &text, bool isError, bool report, const QString &ipcError);
    /// A plain status: no error, no report, no offer of the cached version.
    void _showStatus(int docId, const QString &text);
    bool _isSilentlyRepairing() const;
    void _updateOpenCloudCacheState(int docId, bool isError);
    void _setOpenCloudCacheVisible(bool visible);
    static void reportOpenCacheButton(const QString &action);
    void _callGoToDocumentPage(int docId, const LoadingInfoV2 &record);
    void _onLabelFileIdReceived(int docId, const QString &fileId);

    int m_openingDocId = 0;

    // ---- Details, stage times and reports: loadingwindow_report.cpp

private slots:
    void onHandleReportData(int docId, const QString &relatedLocalPath, const QString &cachePath,
                            const QString &fileType, bool createdFlag, bool directOpen);
    void onDownCloudFileFinished(const QString &docPath, const QString &fileId, const QString &fileName,
                                 const QString &historyId, const QString &permission, int docId, qint64 fileVersion,
                                 bool readingModeTag, const QString &shmId);

private:
    void _recordDetail(int docId, const QString &detail);
    void _setLoadingStage(int docId, LoadingStage stage, const QString &detail);
    void _recordStageCost(int docId);
    /// Keeps the time since the last change as that of `closed`, and goes on to `next`.
    void _closeStage(int docId, LoadingStage closed, LoadingStage next);
    void _reportEntryStatus(int docId);
    void _reportFileLoading(int docId, bool success, const QString &error);
    /// Reports how the page ends, and answers whether its document opened.
    bool _reportOutcome(int docId);
    void _reportFinished(int docId, bool success);
    void _reportClickOutcome(int docId, bool success);
    void _setRelateFileReportInfo(int docId, const QString &relatedLocalPath, const QString &comparePath,
                                  bool isCloudFile, bool directOpen);

    KLoadingReport *m_loadingReport = nullptr; ///< Null in the light window.
    QMap<int, StringMap> m_reportData;         ///< What is known of a document's related local file.

    // ---- Checks around a download, and what follows a failure: loadingwindow_checks.cpp

private slots:
    void onGetFileLocalEditCheck(bool ok, const QString &requestId, const NuboIpcResult &result);
    void onOpenFileToShareMemory(bool ok, const QString &requestId, const NuboIpcResult &result);
    void onCheckCloudFileIsCreatorOpen(bool ok, const QString &requestId, const NuboIpcResult &result);
    void onCheckCloudFileIsLowRisk(bool ok, const QString &requestId, const NuboIpcResult &result);

private:
    void _checkFileLocalEdit(int docId, const QString &fileId);
    void _openFileToShareMemory(const QString &filePath, int docId);
    void _keepRequestId(const char *sender, const QString &requestId, int docId);
    /// The request's document; 0 for an unknown request.
    int _removeRequestId(const QString &requestId);
    void getCloudFileCreator(int docId, const QString &fileId);
    void checkCloudFileIsLowRisk(int docId, const QString &fileId);
    /// Where every failure of a download or an open goes.
    void _handleDownError(int docId, const QString &descript, const QString &stateInfo = {},
                          const QString &ipcErrorRet = {});
    void _showFailure(int docId, const QString &descript, const QString &ipcErrorRet);
    /// Fails with the text that the service gave for the download, if it gave one.
    void _failCheck(int docId, const QString &openErrMsg);
    void _reportOpenExamine(int docId, const QString &errCode);

    QHash<QString, int> m_requestIds;

    // ---- Applying for the right to download: loadingwindow_approval.cpp

private slots:
    void onShowDownloadApprovalDialog();
    void onGetFileInfoForPermApproval(bool ok, const QString &requestId, const NuboIpcResult &result);
    void onGetFilePermissionApproval(bool ok, const QString &requestId, const NuboIpcResult &result);
    void onDownloadApprovalResult(const QString &result);

private:
    void _showToast(const QString &text, bool success);
    void _showServiceErrorToast(const QString &logText);

    // ---- Co-editing decisions: loadingwindow_cooperation.cpp

public:
    void checkAndShowReadOnlyMsg(const QString &path);

public slots:
    void slot_cooperationStatusOpenCloudFile(int docId, bool, const QMap<QString, QString> &result);
    void slot_recordRequstDetail(const QString &detail);

private slots:
    void onCooperationCheckResult(int docId, bool inCooperation, bool, bool onlineModeTag, bool needRecheckOnlineMode,
                                  bool finalFileTag, bool readingMode);
    void onCooperationProxyCheckResult(int docId, bool ok);
    void onCheckCoopFileStatusResult(int docId, bool ok);
    void onUpdateClientCoopInfo(int docId, bool clientCoop, bool flag, const QString &info);
    void onOpenDocDirect(int docId);
    void onOpenDocReadOnly(int docId);
    void onOpenDocForEdit(int docId);
    void onRecordCooperationDetail(const QString &detail);

private:
    /// True when the co-editing flow has taken the document over.
    bool _cooperationStatusOpenCloudFile(int docId);
    /// Checks the document as its record describes it. True when the download has to wait for the answer.
    bool checkCooperativeStatus(int docId, int fileState, const QString &coopLocalPath, bool cooperationFlag);
    bool asyncCheckCooperativeStatus(int docId, bool bCheckCoop, bool bCheckOnlineModeTag, bool bCheckFinalFileTag,
                                     int fileState, const QString &coopLocalPath);
    /// The same for a retry, which asks in any case for the online-mode tag.
    bool _recheckCooperativeStatus(int docId);
    bool _qualifiesForClientCoop(const LoadingInfoV2 &page, int fileState, const QString &coopLocalPath) const;
    void _connectCheckAnswers(const QObject *addIn);
    void _connectClientCoopAnswers(const QObject *addIn);
    /// False when the user has cancelled, or taken the cached version, while an answer was on its way.
    bool _isStillWanted(int docId) const;
    /// False too when the document is being fetched already.
    bool _mayEnterClientCoop(int docId) const;
    void _awaitNoticeAnswer(int docId);
    void _downloadAsDecided(int docId, const QString &detail, const QString &permission);
    void enterClientCoop(int docId);
    void _updateSubPageFileId(int docId, const QString &fileId);

    QSet<int> m_docsInOpenFlow; ///< Those whose start waits for the co-editing flow.
    QMap<QString, QPointer<KZephTyxSubPage>> m_readOnlyNoticePages; ///< By the document's path.

    // ---- Leaving for a web page or the local file: loadingwindow_online.cpp

private slots:
    void onDownloadPermissionDenied(const QString &fileId);
    void onOpenOnlineBtnClick();
    void onOpenLocalFileButtonClick();

private:
    void openCloudFileByOnlineMode(int docId, bool isFinal);
    /// False when the link could not take the document's tab.
    bool _openLinkInTab(int docId, const QString &fileId, const QString &link);
    void _openLinkAfterClosing(int docId, const QString &link);
    bool _inheritCloudDocIndex(int docId, const QString &fileId, const QString &url, const QVariantMap &options);
    static bool _switchToOpenedCloudDoc(const QString &fileId);
    /// Opens the file's web page, and closes the document's tab.
    bool openBrowserPage(int docId, const QString &fileId);
    /// Gives the document up. False when it has no tab.
    bool _closeSubPage(int docId);
    void _setOpenOnlineVisible(bool visible);
    void reportOpenOnlineButton(const QString &action);

    // ---- Errors and the option button: loadingwindow_errors.cpp

public slots:
    void onUpdateLoadingStyle(int style);

private slots:
    void onOptionButtonClicked();
    void onOptionButton();
    void onOptionChanged();
    void onRetryStatusChanged(bool retry);
    void onLoginStatusChanged();
    void onMemberInfoChanged();

private:
    /// Shows a status or an error. Nothing happens unless the document's page is on show.
    void _updateErrorUI(int docId, const QString &text, bool isError, bool report, const QString &ipcError);
    void _updateErrorState(int docId, const QString &openErrMsg);
    void _setOptionButtonState(int docId);
    /// Tells the host, once the turn that showed an error has ended, whether the page now waits for the user.
    void _announceFailureLater(int docId);
    void _announceFailure(int docId);
    bool _waitsForUser(int docId) const;
    EventFields getLoadingButtonReportParams(int docId) const;
    void _reportErrorShown(int docId, const QString &shown, const QString &ipcError, bool running);
    /// What the document's status line reads, or would read if its page were on show.
    QString _statusOf(int docId) const;
    QString _openKindName() const;
    static QString _serviceFailureText();
    /// Does what the option button does for this document.
    void _takeOption(int docId);
    void _takeCloudOption(int docId, const LoadingInfoV2 &page);
    void _hideErrorButtons();
    static void _replayErrorRing(const LoadingInfoV2 &page);
    void _onSignedOut();
    /// Ends the document's download with a failure that no network repair can mend.
    void _failOffline(int docId, const QString &openErrMsg, const QString &text);
    void _updateLoadingStyle(LoadingStyle style);

    bool m_diagnosticAllowed = false;
    bool m_retryActive = false;
    LoadingStyle m_loadingStyle = LoadingStyle::Loading;

    // ---- Restarting the sync process: loadingwindow_repair.cpp

private slots:
    void onNuboConnected();
    void onNuboDisConnected();
    void onNotifyNuboProcessRepairStatusChanged(bool status, const QMap<QString, QString> &details);
    void onRepairDocs(const QString &source);

private:
    static bool _checkNuboRunning();
    static bool _isNuboSignedIn();
    /// False when the question could not be asked.
    static bool checkConnectServerState(bool &connected);
    /// Whether the sync process runs and, when that can be asked, whether it is connected.
    static EventFields _syncProcessFields(const QString &runningKey, const QString &connectedKey);
    void startNuboProcess(int docId, bool running, const QString &source);
    void _onNuboRepairFinished(bool status);
    void _delayRepairDocs();
    void _reopenRepaired(int docId);
    void _updateRepairTrigger(int docId, RepairTrigger trigger);

    QMap<int, quint64> m_repairWaitingDocs; ///< With the passes made while the account was signed out.
    int m_nuboReconnectCount = 0;

    // ---- Network diagnosis and silent repair: loadingwindow_diagnosis.cpp

private slots:
    void onDiagnosticToolClick();
    void onAutoSlentRepairTimer();

private:
    void _setDiagnosticButtonVisible(bool show);
    bool _registerDiagnosticNotify();
    /// False for the result of somebody else's diagnosis.
    bool _takeDiagnosis(const QVariantMap &result);
    /// True when a silent repair of the document has been launched now.
    bool _tryAutoSlientRepair(int docId);
    void _launchSilentRepair(int docId, bool skipUac);
    void _showSilentRepair(int docId);
    /// Stops waiting for the tool, if it runs for this document, and gives the page its ring back.
    void _abandonSilentRepair(int docId);
    bool _registerAutoSlientRepairDiagnosticNotify(const QVariantMap &extra);
    void _autoSlientRepairFinished(const QString &source, const QVariantMap &result);

    QTimer *m_autoRepairTimer = nullptr; ///< Runs while a silent repair does.
    int m_silentRepairDocId = 0;
    QString m_silentRepairPending; ///< The random code of the run whose result is awaited.

    // ---- The relay from another device: loadingwindow_relay.cpp

private slots:
    bool onFileLabelMessageNotice(const QString &notice);
    bool softBussRelayDocument(int docId, const QJsonObject &message);
    bool onSoftBussQueryDocumentStatus(bool ok, const QString &callId, const NuboIpcResult &result);
    bool onSoftBussRelayDocument(bool ok, const QString &callId, const NuboIpcResult &result);
    bool onSoftBussCloseDocument(bool ok, const QString &callId, const NuboIpcResult &result);
    void onLabelRelayTimeout(int docId);

private:
    /// Asks the other device for the document's status, and starts the wait for it.
    void _startRelayWait(int docId);
    static int getRelayLabelTimeout();
    void _runRelayTimer(int docId, bool run);
    std::optional<int> _docIdOfRelay(const QString &uuid) const;
    bool _isRelaying(int docId) const;
    // These are false when the message cannot be read.
    bool _takeUploadNotice(int docId, const QString &cmd, const QJsonObject &message,
                           const loading::RelayFileInfo &file);
    bool _takeRelayResponse(int docId, bool toClose, const QJsonObject &message);
    /// After a message that cannot be read no other may come: the timer ends the relay. Always false.
    bool _failRelayLater(int docId);
    void _askOtherDevice(int docId, const QString &cmd, const QJsonObject &extra);
    void _showSaveReminder(int docId);
    void onSaveReminderClosed(int docId, int button);
    void _runUploadReminder(int docId, bool unsaved);
    /// Does what the reminder's button asks for, and answers the button's name in the report.
    QString _followReminder(int docId, int button, const QJsonObject &extra);
    void _reportRelay(int docId, RelayOutcome outcome);
    void _reportRelaySuccess(int docId, const QString &documentState);

    /// One document's wait for the other device. It goes with the document's page.
    struct RelayWait
    {
        std::shared_ptr<QTimer> timer;
        bool timedOut = false;
    };
    QMap<int, RelayWait> m_relayWaits;

    // ---- The dialogs that end a relay: loadingwindow_relaydialogs.cpp

private:
    void showRelayFailedDialog(int docId);
    void showTransferLimitDialog(int docId, const QString &error, const QString &fileName, const QString &sizeText,
                                 int fileType);
    static void _showUploadLimitBubble(const QString &error, const QString &fileName, const QString &sizeText);
    static void openSpaceManagePage();
    void openUpgradePage(const QString &source);

    QString m_upgradeConfirmId;
};
