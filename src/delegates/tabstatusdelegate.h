#pragma once

#include "controls/documenttypes.h"
#include "controls/limitguide.h"
#include "delegates/delegatetypes.h"
#include "messages/ipc.h"
#include "shell/clouditemdata.h"

#include <QHash>
#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

#include <functional>
#include <memory>

class KNuboDlgToast;
class KZephSubPage;
class KZephTab;
class KZephTyxSubPage;

namespace knubodlg {

class DocumentStarTargetHandler;

/// The types of a delegate's toasts.
inline constexpr char kToastSuccess[] = "Success";
inline constexpr char kToastError[] = "Error";
inline constexpr char kToastWait[] = "Wait";

/// What stands behind a detail pane: holds the state of one tab as texts by key, announces the keys that change, and
/// carries out the pane's actions. This base does next to nothing; each kind of page has its subclass.
///
/// One delegate serves every tab of its kind in turn, so whatever it waits for must remember its own document.
class TabStatusDelegate : public QObject
{
    Q_OBJECT

public:
    using ToastCallback = std::function<void(QPointer<KNuboDlgToast>)>;

    TabStatusDelegate();
    ~TabStatusDelegate() override;

    /// Forgets the previous tab and attaches to this one. The state is read by the next `onRefreshData`.
    void setTab(KZephTab *tab);
    QPointer<KZephTab> tab() const;
    KZephSubPage *subPage() const;
    /// A `KZephPluginWidget::WidgetType`.
    int widgetType() const { return m_widgetType; }
    bool isTabChecked() const;

    const CloudItemData &itemData() const { return m_itemData; }
    QString itemValue(const QString &key) const { return m_itemData.value(key); }
    QString itemFilePath() const { return m_itemData.filePath(); }
    /// Announces the key even when its value stays the same.
    void setValue(const QString &key, const QString &value);
    void setItemData(const StringMap &map, bool replace);
    /// Nothing is announced inside a batch. The end of the outermost one announces `changes`, or every key.
    void beginUpdate();
    void endUpdate(const StringMap &changes = {});

    QString title() const { return m_title; }
    /// The file of a local document; for others the folder or the text that is shown as the location.
    QString localFilePath() const { return m_localFilePath; }
    qint64 fileSize() const { return m_fileSize; }
    FileSrcType fileSrc() const { return m_fileSrc; }

    void setTitle(const QString &title);
    void setFilePath(const QString &path);
    void setLocalFilePath(const QString &path);
    void setFileSize(qint64 size);
    void setFileSrc(FileSrcType src);
    void setRecentDataTime(const QString &time);

    bool isLogin() const;
    /// True when the document belongs to another account, which the user is then offered to switch to.
    bool checkOwnerAccount();
    /// Asks for a sign-in, and resumes the action that `source` names if the same document is still bound then.
    void loginWithSource(const QString &source);

    /// The document's page shows the toast; without one the toast manager does.
    void showToast(const QString &filePath, const QString &toastType, const QString &text, int msec, bool showCloseBtn);
    /// A page reports a click on the link as a notice of type `callBackStr`; the toast manager calls `callback`.
    void showLinkToast(const QString &filePath, const QString &toastType, const QString &text, int msec,
                       const QString &linkText, const QString &callBackStr, const ToastCallback &callback,
                       bool showCloseBtn);

    bool setStarWithIds(bool star, const QString &fileId, const QString &groupId);
    bool queryStarState(const QString &fileId);

    virtual QString displayName();
    virtual LocationInfo locationInfo() { return {}; }
    /// Rebuilds the item data from the bound tab.
    virtual bool onRefreshData();
    virtual QString filePath() { return {}; }
    virtual bool isStarSupported();
    virtual bool isCloudActionAvailable() { return false; }
    /// Acts on a notice of the document page, whose "type" says what it is about.
    virtual void handleNotice(const StringMap & /*notice*/) {}
    virtual void rename(const QString & /*newName*/) {}
    virtual bool openFileLocation() { return false; }
    virtual bool openCloudLocation() { return false; }
    virtual bool openLocationPath(bool * /*isLocal*/) { return false; }
    virtual bool openRelatedLocalFile() { return false; }
    virtual void save() {}
    virtual void saveAs() {}
    virtual void moveToFolder() {}
    virtual bool setStar(bool star);
    virtual bool shareLink(const QString & /*source*/) { return false; }
    virtual bool shareLocalFile() { return false; }
    virtual bool backup() { return false; }
    virtual bool queryBackupStatus() { return false; }
    virtual bool openBackupInCloud() { return false; }
    virtual void backupAfterLogin() {}
    /// Checks the right to download, then lets the user choose a folder.
    virtual void download();
    virtual void convertToOnlineDocument();
    virtual bool canRename(const QString &name, RenameNotSupportType *reason);
    virtual bool isDocument() { return false; }
    virtual QIcon tabIcon();
    virtual QString documentPath() { return {}; }
    virtual void openLabelTagsDialog() {}
    virtual void uploadLocalFile() {}
    virtual void uploadNewFile() {}
    virtual QStringList labelTags() { return {}; }
    /// Whether the host reports the document as uploading.
    virtual bool isFileStateOne() { return false; }
    virtual LocalStateKind localStateKind() { return LocalStateKind::None; }
    virtual bool isLoading();
    virtual void restoreHistoryVersion(const QVariantMap & /*version*/) {}
    virtual void saveHistoryVersionAs(const QVariantMap & /*version*/) {}
    virtual void showHistory() {}
    /// Replaces `text`, which is rich text, and `handleType` with those of the quota that an upload has hit.
    virtual void uploadFailureTexts(bool /*isFileSizeLimit*/, QString * /*text*/, qint64 * /*fileSize*/,
                                    UploadFailHandleType * /*handleType*/)
    {
    }
    virtual bool isRoaming() { return false; }
    /// Whether the document's identity is not known yet.
    virtual bool isUnactivated() { return false; }
    virtual bool isSyncedLocalFile() { return false; }
    /// Plain text.
    virtual QString repairStatusText() { return {}; }
    /// A set of the `kElement` bits.
    virtual int elementState(PaneElement /*element*/) { return kElementHidden; }
    /// `fallback` is the name that the caller shows at the moment.
    virtual QString fileName(const QString & /*fallback*/) { return m_title; }
    virtual QString reportTypeName() { return {}; }
    virtual bool isHistoryVersion() { return false; }
    virtual bool hasLocalState() { return false; }
    virtual QString suffix() { return {}; }
    virtual QString fileType() { return {}; }
    virtual QString baseName() { return {}; }
    virtual KZephTyxSubPage *tyxSubPage() { return nullptr; }
    virtual bool isSpaceError(int /*errorCode*/) { return false; }
    virtual void reportPaneShow(const StringMap &fields);
    virtual bool isOnlineFile() { return false; }
    virtual void retryCloudSync() {}
    virtual bool isShareUnifiedSupported() { return false; }

signals:
    void sigStateChange(const QList<QString> &keys);
    void sigRenameError(const QString &text);
    void sigGetHistoryVersionStatus(bool ok, const QVariantMap &status);
    void sigRenameState(RenameState state, RenameNotSupportType reason);
    void sigNotifyAction(NotifyActionType type);
    void sigQueryBackupComplete(const QString &path, const QMap<QString, QString> &status);
    void sigDataReport(const QString &event, const QMap<QString, QString> &fields);

protected:
    static constexpr char kLoginSourceBackup[] = "LoginSourceFromBackup";
    static constexpr char kLoginSourceStar[] = "LoginSourceFromMarkStar";
    static constexpr char kLoginSourceCollaboration[] = "LoginSourceFromStartCollaboration";
    /// The notice that a click on the star toast's link comes back as, and the start page's command for it.
    static constexpr char kShowStarFolder[] = "navigateToStarFolderLocation";

    /// The document that a request is about, as it was when the request was made.
    struct Subject
    {
        QString fileId;
        QString localFilePath;
        QPointer<QObject> tab;
        QPointer<QObject> page; ///< the KZephTyxSubPage, which shows the document's toasts
    };

    virtual void bindTab(KZephTab *tab);
    virtual void reset();
    /// Tells the pane which values changed; it asks its questions about the state while it hears this.
    virtual void announceChange(const QList<QString> &keys) { emit sigStateChange(keys); }

    /// Changes the item data without announcing it.
    void storeValue(const QString &key, const QString &value) { m_itemData.insert(key, value); }
    void storeValues(const StringMap &values) { mergeItemData(values, m_itemData); }

    /// Hides the pane, which would cover the login window, and asks for a sign-in.
    void hideAndLogin(const QString &source);

    Subject subject();
    bool sendStar(const Subject &document, bool star, const QString &groupId);
    void checkDownloadPermission(const Subject &document);

private slots:
    void onCheckFilePermissionFinished(bool ok, const QString &callId, const NuboIpcResult &result);
    void onLoginStatusChanged();

private:
    struct PendingLogin
    {
        QString path;
        QString source;
        QPointer<QObject> subPage; ///< unsaved documents share their path, as do those of one cloud folder
    };

    static void mergeItemData(const StringMap &source, StringMap &target);
    bool isShowing(const Subject &document);
    static void showStarResultToast(const Subject &document, bool star, bool success);
    static void startDownload(const Subject &document);

    CloudItemData m_itemData;
    PendingLogin m_pendingLogin;
    QPointer<QObject> m_tab;
    FileSrcType m_fileSrc = FileSrcType::None;
    qint64 m_fileSize = 0;
    QString m_localFilePath;
    QString m_title;
    int m_widgetType = -1;
    int m_updateDepth = 0;
    QHash<QString, Subject> m_permissionChecks; ///< by call id
    std::unique_ptr<DocumentStarTargetHandler> m_starHandler;
};

} // namespace knubodlg
