#pragma once

#include "cooperation/preopencheck.h"
#include "core/addin.h"
#include "messages/nubo.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <memory>

class IKZephBrowserMenuFiller;
class KCloudFilePermissionChecker;
class KCooperateInfoCollectCloudToLocal;
class KNuboLoginProtocolObj;
class KTempLoginCloseMainWindowRemindObj;
class KTriggerDotMonitor;
class KZephDocCooperation;
class KZephDocFinalFileTag;
class KZephDocOnlineModeTag;
class KZephItemQuickAccess;
class KZephLoginMonitor;
class KZephLoginTipWidget;
class KZephLoginTipWidgetXa;
class KZephTab;
class QJsonObject;
class QSharedMemory;

namespace knubodlg {
class IZephTabStatusPane;
}

/// The add-in's state inside the host: made by NuboDlgInit, destroyed by NuboDlgFree, used on the user-interface
/// thread. It only creates and wires; each section below is one source file, which also holds its exports.
///
/// The host and the loading window connect to the signals by their signature strings. Widgets belong to the host's
/// windows and may outlive this object, which holds only guarded pointers to them.
class KNuboDlg final : public QObject, public IAddIn
{
    Q_OBJECT

public:
    using StringMap = QMap<QString, QString>;

    // ---- Life cycle: nubodlg.cpp

    KNuboDlg();
    ~KNuboDlg() override;

    static KNuboDlg *instance() { return static_cast<KNuboDlg *>(IAddIn::instance()); }
    QObject *object() override { return this; }

private slots:
    void onAppAboutToQuit();

    // ---- The entry in a tab's menu: tabmenu.cpp

private:
    void registerTabMenuFiller();
    /// A freed add-in leaves no entry behind that would do nothing.
    static void unregisterTabMenuFiller();
    QJsonObject fillTabMenu(IKZephBrowserMenuFiller *filler, const QJsonObject &input);

    // ---- The pane under a tab: statuspane.cpp

public:
    /// The classic pane or the status panel, as the switches stand now; null while that one does not exist.
    knubodlg::IZephTabStatusPane *statusPane() const;
    void setStatusPaneVisible(bool visible, bool delayed, const QString &mode, int widgetType, KZephTab *tab,
                              bool autoShow);
    /// Whether the notice found somebody to take it.
    bool officeSpaceNotify(const StringMap &notice);

private slots:
    void onJumpToFileLocation(bool ok, const QString &callId, const GetCloudFileInfoResult &result);

private:
    static bool useStatusPanel2024();
    void ensureStatusPane();
    bool jumpToCurFileLocation(const StringMap &notice);

    QPointer<QObject> m_classicPane;
    QPointer<QObject> m_panel2024;

    // ---- Version and features of the sync process: syncfeatures.cpp

public:
    bool isFeatureSupported(const QString &name) const override;

signals:
    void featureSupportDataReached();

private slots:
    void onLoginStatusChanged();
    void onGetNuboVersionFinished(bool ok, const QString &callId, const NuboIpcResult &result);
    void onGetFeatureSupports(bool ok, const QString &callId, const NuboIpcResult &result);

private:
    void watchSyncProcess();
    void requestNuboVersion();
    void requestFeatureSupports();

    QString m_nuboVersion;
    QStringList m_featureSupports; ///< in lower case

    // ---- Service clients: services.cpp

public:
    KNuboDlgQuon::KNubodlgQuonApiProxy *quonApiProxy() override;

private:
    void startServices();
    void stopServices();

    std::unique_ptr<KNuboDlgQuon::KNubodlgQuonApiProxy> m_quonApi;

    // ---- The login watch and its tips: loginwatch.cpp

public:
    /// Starts watching a sign-in, or with `showTipNow` shows the failure tip.
    void showNuboErrNotice(QWidget *parent, bool showTipNow, const QString &source);

private slots:
    void onShowTipWidget(QWidget *widget);
    void onHideTipWidget();

private:
    void stopLoginWatch();

    QPointer<KZephLoginMonitor> m_loginMonitor;
    KTriggerDotMonitor *m_triggerDotMonitor = nullptr; ///< owned
    QPointer<KZephLoginTipWidget> m_loginTip;
    QPointer<KZephLoginTipWidgetXa> m_loginTipXa;

    // ---- The logout reminder, agreements and the roaming notice: reminders.cpp

public:
    void registerCloseReminder();
    void checkAgreements();
    /// True when the notice will be shown, at once or with a later document. That happens once per process.
    bool showAutoRoamingModeNotice(QWidget *parent);

private slots:
    void onShowAutoRoamingModeNotice(QWidget *parent);
    bool onTabAddFinished(KZephTab *tab);
    void onAutoRoamingModeChangeResultByNotice(bool ok, const QString &callId, const KRpcResponse &response);

private:
    void queueRoamingNotice(QWidget *parent);

    KTempLoginCloseMainWindowRemindObj *m_closeRemind = nullptr;
    KNuboLoginProtocolObj *m_loginProtocol = nullptr;
    bool m_roamingNoticeShown = false;

    // ---- Commands of the host's pages: commands.cpp

public:
    /// True when the command was accepted; its answer comes later, in commandResultNotify().
    bool respondToCommand(const QString &command, const QObject *requester);

signals:
    void commandResultNotify(bool ok, const QString &command, const QObject *requester);

private slots:
    void onQuickAccessPinResult(bool ok, const QObject *requester, const QString &message, const QString &fileId,
                                const QString &groupId, const QString &url, const QString &appId);
    void onQuickAccessVertifyResult(bool result, const QObject *requester, const QString &text);

private:
    enum class CommandRate { Allowed, Repeated, TooFrequent };

    void ensureQuickAccess();
    CommandRate checkCommandRate(const QString &command);
    bool cmdParse_pinToQuickAccess(const QStringList &parts, const QString &command, const QObject *requester);
    bool cmdParse_vertifyToQuickAccess(const QStringList &parts, const QString &command, const QObject *requester);
    bool pinItem(const QStringList &parts, const QString &command, const QObject *requester);
    /// Answers, and forgets, the requester's first command that `matches`.
    void answerCommand(bool ok, const QObject *requester, const std::function<bool(const QString &)> &matches);
    /// `rest` is the separator and the payload.
    static QStringList splitCommandPayload(const QStringList &rest);
    static void logPinCommand(const QString &message, const QString &command);
    static void logVerifyCommand(const QString &message, const QString &command);

    KZephItemQuickAccess *m_quickAccess = nullptr;
    QMap<QString, QPointer<const QObject>> m_requesters; ///< by the whole text of each accepted command
    QString m_lastQuickAccessCommand;

    // ---- Co-editing and the checks before a cloud document opens: cooperation.cpp

public:
    /// True when at least one check started; both forms of cooperationCheckResult() follow then.
    bool checkDocCooperativeStatus(QWidget *noticeParent, QWidget *page, int docId, const QString &fileId,
                                   const QString &filePath, const QString &source, qint64 historyVersion,
                                   bool checkCooperation, bool checkOnlineMode, bool checkFinalFile, bool fullStatus);
    bool clearCooperativeDoc(const QString &fileId) override;
    KZephDocCooperation &ensureDocCooperation();

public slots:
    void initCooperateInfoCollect();

signals:
    void cooperationCheckResult(int docId, bool noticeShown, bool clientLocked, bool inOnlineMode,
                                bool onlineNotAnswered, bool isFinalFile);
    void cooperationCheckResult(int docId, bool noticeShown, bool clientLocked, bool inOnlineMode,
                                bool onlineNotAnswered, bool isFinalFile, bool readingMode);
    void updateClientCoopInfo(int docId, bool present, bool editing, const QString &label);
    void openDocDirect(int docId);
    void joinDocCooperation();
    void openDocReadOnly(int docId);
    void openDocForEdit(int docId);
    void sigRecordDetail(const QString &detail);

private slots:
    void onCooperationCheckResult(bool noticeShown, bool noticeKeptBack, bool clientLocked, bool userEditing,
                                  int docId);
    void onOnlineModeTagCheckResult(int docId, bool replied, bool inOnlineMode);
    void onOnlineModeGroupTagCheckResult(int docId, bool replied, bool inOnlineMode);
    void onFinalFileTagCheckResult(int docId, bool replied, bool isFinal);
    void onCloudFilePermissionCheckResult(int docId, bool replied, bool editable);
    void onUpdateClientCoopInfo(int docId, bool present, bool editing, const QString &label);
    void checkItemStatus(int docId);

private:
    void ensureDocumentCheckers();
    /// Lets `store` write into the document's record, if it has one, and answers when nothing is pending any more.
    void takeCheckAnswer(int docId, const std::function<void(CheckState &)> &store);

    KZephDocCooperation *m_docCooperation = nullptr;
    KZephDocOnlineModeTag *m_onlineModeTag = nullptr;
    KZephDocFinalFileTag *m_finalFileTag = nullptr;
    KCloudFilePermissionChecker *m_permissionChecker = nullptr;
    KCooperateInfoCollectCloudToLocal *m_cooperateInfoCollect = nullptr;
    QMap<int, CheckState> m_checks; ///< by document id
    int m_checkCount = 0;

    // ---- Loading windows: loading.cpp

public:
    /// The window is a child of `host`, whose signals drive it.
    QWidget *createLoadingWidget(QWidget *host, int widgetType, bool bNewCreate);
    /// Only forgets the window, which goes with its host.
    void deleteLoadingWidget(QWidget *host);
    bool isLabelRelaying(QWidget *host) const;

private:
    bool readOnlyCheck(const StringMap &notice);

    QMap<QWidget *, QPointer<QWidget>> m_loadingWidgets; ///< by their host

    // ---- Reading-mode tags: readingmode.cpp

public:
    /// Tells other processes whether "filePath" is to be shown in "readingMode". Empty when nothing could be written.
    StringMap writeReadingModeTag(const StringMap &args);
    StringMap clearReadingModeTag(const StringMap &args);

private:
    QMap<QString, QPointer<QSharedMemory>> m_readingModeMemories; ///< by their key
};
