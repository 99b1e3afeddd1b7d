#pragma once

#include "delegates/commondelegate.h"
#include "delegates/documentsnapshot.h"
#include "delegates/elementstates.h"

#include <optional>

class KNuboDlgFileTaskMgr;

namespace knubodlg {

class DocumentBackupHandler;
class DocumentRecentHistoryHandler;
class DocumentRenameHandler;
class DocumentTagsHandler;
class NuboProcessRepairHandler;
class VirtualCloudDiskHandler;
struct Failure;

/// The delegate of office documents. Its state is the host's cloud record of the document or, when there is none,
/// what the disk and the page know; its handlers carry out the cloud operations.
class DocumentTabStatusDelegate : public CommonTabStatusDelegate
{
    Q_OBJECT

public:
    explicit DocumentTabStatusDelegate(const QPointer<KNuboDlgFileTaskMgr> &fileTaskMgr);
    ~DocumentTabStatusDelegate() override;

    DocumentSnapshot snapshot();
    /// Whether that document is still open, at the same page, and bound.
    bool isBoundTo(const DocumentSnapshot &document) const { return m_docPage && m_docPage == document.page; }

    /// Merges a cloud record and derives the state from it. To be called inside a batch.
    void applyItemData(const CloudItemData &data);
    /// Whether the document has no cloud identity.
    bool isLocalOnly() const { return m_localOnly; }
    bool hasNoCloudCopy() const { return m_noCloudCopy; }
    /// Whether the item data belongs to the open file and names a copy in the cloud.
    bool isCloudCopyCurrent();
    void notifyAction(NotifyActionType type) { emit sigNotifyAction(type); }

    // What the document is.
    LocationInfo locationInfo() override;
    QString filePath() override;
    QString documentPath() override;
    QString fileName(const QString &fallback) override;
    QString suffix() override;
    QString fileType() override { return suffix(); }
    QString baseName() override;
    QStringList labelTags() override { return m_labelTagList; }
    KZephTyxSubPage *tyxSubPage() override { return m_docPage; }
    bool isDocument() override { return true; }

    // How it stands.
    virtual bool isPageLoading() { return m_pageLoading || m_gettingInfo; }
    bool isUnactivated() override { return m_unactivated; }
    bool isRoaming() override { return itemData().isRoaming(); }
    bool isHistoryVersion() override;
    bool isCloudActionAvailable() override;
    bool isFileStateOne() override;
    LocalStateKind localStateKind() override;
    bool hasLocalState() override;
    bool isSyncedLocalFile() override;
    bool isSpaceError(int errorCode) override;
    bool isShareUnifiedSupported() override;
    bool canRename(const QString &name, RenameNotSupportType *reason) override;
    int elementState(PaneElement element) override;
    QString repairStatusText() override;
    void uploadFailureTexts(bool isFileSizeLimit, QString *text, qint64 *fileSize,
                            UploadFailHandleType *handleType) override;

    // What can be done with it.
    void handleNotice(const StringMap &notice) override;
    void rename(const QString &newName) override;
    bool openFileLocation() override;
    bool openCloudLocation() override;
    bool openLocationPath(bool *isLocal) override;
    bool openRelatedLocalFile() override;
    void save() override;
    void saveAs() override;
    void moveToFolder() override;
    bool setStar(bool star) override;
    bool shareLink(const QString &source) override;
    bool shareLocalFile() override;
    bool backup() override;
    bool queryBackupStatus() override;
    bool openBackupInCloud() override;
    void backupAfterLogin() override;
    void download() override;
    void openLabelTagsDialog() override;
    void uploadLocalFile() override;
    void uploadNewFile() override;
    void retryCloudSync() override;
    void reportPaneShow(const StringMap &fields) override;
    void restoreHistoryVersion(const QVariantMap &version) override;
    void saveHistoryVersionAs(const QVariantMap &version) override;
    void showHistory() override;

public slots:
    bool onRefreshData() override { return refresh(true, false); }

protected:
    void bindTab(KZephTab *tab) override;
    void reset() override;

protected slots:
    void onItemDataChanged(const QString &path, const QMap<QString, QString> &data);
    void onItemBackupStatusChanged(const QString &path, const QMap<QString, QString> &data);
    void onFileOpenFinished();
    void onDocInfoUpdated(const QMap<QString, QString> &info);
    void onItemFileSizeCalculateFinished(const QString &path, qlonglong size);
    QString getFailTextByKcaStateMgrInfo(const QMap<QString, QString> &data);
    void onSubpageTitleChange(const QString &title);
    void onDirtyChange();
    void onGetRelateLocalPath(bool ok, const QString &callId, const NuboIpcResult &result);
    /// The page has uploaded a local document that is to be starred.
    void slot_starTagUploadFinished(const QString &base64Json);

private:
    // documentdelegate_itemdata.cpp
    void applyFailure(const CloudItemData &data);
    void storeFailure(const Failure &failure);
    void backupFailureText(const CloudItemData &data);
    void applyLocation(const CloudItemData &data);
    void queryHistoryVersion();

    // documentdelegate_refresh.cpp
    bool refresh(bool queryDocInfo, bool resetFlags);
    void readDocument();
    CloudItemData hostRecord();
    CloudItemData currentRecord();
    void applyPathlessDocument();
    void measureFile(const QString &path);
    void queryTagsAndStar();
    void requestFileInfo(const QString &title, const QString &path, bool afterSave);
    void applyLocalFileInfo(const QVariantMap &result, const QString &title);
    void setLocalLocation(const QString &location);

    // documentdelegate_signals.cpp
    bool isPagePath(const QString &path) const;
    void applyAndPublish(const CloudItemData &data);
    void onEnterpriseConfigUpdated();
    void onFileInfoTaskFinished(int taskId, const QVariantMap &info, const QVariantMap &extra);

    // documentdelegate_state.cpp
    bool isItemOfPage();
    DocumentFacts facts();
    DocumentFacts currentFacts();
    void announceChange(const QList<QString> &keys) override;

    // documentdelegate_actions.cpp
    /// False when the user declines, and when the document or this delegate has gone meanwhile.
    bool confirmSave(const Subject &document);
    void downloadDocument(const Subject &document);

    // documentdelegate_locations.cpp
    void locateLocalFile(const QString &nativePath, const QString &path);

    QPointer<KZephTyxSubPage> m_docPage;
    std::unique_ptr<DocumentRenameHandler> m_renameHandler;
    std::unique_ptr<VirtualCloudDiskHandler> m_virtualCloudDiskHandler;
    std::unique_ptr<NuboProcessRepairHandler> m_repairHandler;
    std::unique_ptr<DocumentTagsHandler> m_tagsHandler;
    std::unique_ptr<DocumentRecentHistoryHandler> m_recentHistoryHandler;
    std::unique_ptr<DocumentBackupHandler> m_backupHandler;
    int m_announcing = 0;                          ///< changes being announced, one inside the other
    std::optional<DocumentFacts> m_announcedFacts; ///< while one is, the facts at the first question since it began

    bool m_unactivated = false;
    bool m_gettingInfo = false; ///< an existing document that has no path yet
    bool m_pageLoading = false;
    bool m_localOnly = true;
    bool m_noCloudCopy = false;
    QString m_relatedPathCallId;
    Subject m_relatedPathSubject;
    QHash<QString, Subject> m_starUploads; ///< by task id
    QStringList m_labelTagList;
    QPointer<KNuboDlgFileTaskMgr> m_fileTaskMgr;
    int m_fileInfoTaskId = 0;
    /// A record with a full enterprise space, whose text depends on a configuration that is still on its way.
    CloudItemData m_deferredRecord;
    QString m_deferredPath;
};

} // namespace knubodlg
