#pragma once

#include "shell/backupcenterhelper.h"
#include "shell/subpage.h"

#include <QMap>
#include <QPointer>
#include <QVariantMap>

#include <functional>

class KZephDocumentView;
class KZephTyxPage;
class QJsonObject;

/// One office document in a tab.
class KZephTyxSubPage : public KZephSubPage
{
    Q_OBJECT

public:
    using StringMap = QMap<QString, QString>;
    using CallReply = std::function<void(const StringMap &)>;
    using CallHandler = std::function<void(KZephTyxSubPage &document, const StringMap &args, const CallReply &reply)>;

    enum OpenDocMode { NewDocument = 1, LocalDocument = 3, CloudDocument = 5 };

    explicit KZephTyxSubPage(KZephTyxPage *page);
    ~KZephTyxSubPage() override;

    KZephTyxPage *tyxPage() const;
    KZephDocumentView *view() const;

    /// Known from the start, never 0 and never used twice.
    int documentID() const { return m_documentId; }
    /// The id of the document's window: 0 until the document has been loaded.
    int getID() const { return m_windowId; }

    QString getDocPath() const { return m_docPath; }
    /// With `updateTitle`, a path that is not empty also names the tab.
    void setDocPath(const QString &path, bool updateTitle = true);

    /// The page's own copy of what the cloud knows: "fileId", "groupId", "fileName" and so on.
    StringMap getClouldFileInfo() const { return m_cloudFileInfo; }
    void setCloudFileInfo(const StringMap &info) { m_cloudFileInfo = info; }
    /// The options the document was opened with.
    QVariantMap getFileInfoMap() const { return m_fileInfoMap; }
    void setFileInfoMap(const QVariantMap &info) { m_fileInfoMap = info; }
    /// Empty unless the document is being fetched from an address; "fullpath" is where it will land.
    QVariantMap getDownloadInfo() const { return m_downloadInfo; }
    void setDownloadInfo(const QVariantMap &info) { m_downloadInfo = info; }
    /// The download has landed, perhaps under another name than it asked for.
    void setDownloadedFilePath(const QString &path) { setDocPath(path); }
    void setOpenDocMode(OpenDocMode mode) { m_openDocMode = mode; }

    bool isLoading() const { return m_loading; }
    /// Whether a loading window stands in front of the document.
    bool checkIsShowLoadingWidget() const { return m_showsLoadingWidget; }
    void setShowLoadingWidget(bool shown) { m_showsLoadingWidget = shown; }
    bool isDirty() const { return m_dirty; }
    void setDirty(bool dirty);
    /// Whether the document could not be loaded.
    bool isCrash() const { return m_crashed; }
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly);
    bool isCloudFileOnReadingMode() const { return m_readingMode; }
    void setCloudFileOnReadingMode(bool readingMode);
    /// Whether the document is being co-edited right now.
    bool isInCooperation() const { return m_inCooperation; }
    void setInCooperation(bool inCooperation) { m_inCooperation = inCooperation; }
    /// Whether the document is one that is co-edited.
    bool isCooperated() const { return m_cooperated; }
    void setCooperated(bool cooperated) { m_cooperated = cooperated; }

    /// Whether the document was opened from one of the suite's backups.
    bool isBackupFile() const;
    /// The path of that backup; empty for any other document, as is the record.
    QString getRecoverFileId() const;
    KBackupCenterHelper::BKFileInfo_tag getBackupFileInfo() const;

    /// Reads the document's file, or starts a new document empty. Ends with `openFilesFinished` or `openFailed`.
    bool load();
    /// The same for a document that is handed over in memory.
    void loadContent(const QByteArray &content);
    /// Ends the loading with this reason on the page.
    void failLoading(const QString &reason);

    /// The document as it would be saved now.
    QByteArray content() const;
    /// A checksum of the content.
    QString getFileIcv() const;

    /// Whether the document came in memory, since it may not land on this device: it has no file, and is saved
    /// straight to the cloud, never to a disk.
    bool isHeldInMemory() const { return m_heldInMemory; }
    void setHeldInMemory(bool held) { m_heldInMemory = held; }

    /// Saves to the document's file; a new or read-only one, or an earlier version, under a name the user chooses.
    /// One held in memory goes to the cloud, and the call returns once the cloud has it or has refused it.
    bool docSave();
    bool docSaveAs();
    /// Saves to `path`, which becomes the document's file.
    bool saveTo(const QString &path);

    /// Opens the page on which the document is shared. `source` says where the user asked for it.
    void docShareLink(const QString &source);
    /// Opens the page that sells more space or a higher size limit.
    void docUpgradeVip(int errorCode, quint64 fileSize, const QString &component, const QString &source);
    /// Asks for the document's information, which arrives later in `docInfoUpdated`.
    void queryDocInfo();

    /// A call of the document itself. "gotoDocumentPagePos" goes to "endSelectGcp", in a sheet to "row" and "column".
    void docMethodCall(const QString &method, const StringMap &args, bool focus);

    /// A call from the cloud add-in. A method that has no handler is only announced.
    void knubodlgCall(const QString &method, const StringMap &args, const CallReply &reply = {});
    /// Gives a method of `knubodlgCall` its handler. Returns true, so that it can initialise a file's constant.
    static bool registerCall(const QString &method, CallHandler handler);

    /// Answers a call later, through the add-in's status pane and `knubodlgNotice`.
    void postNotice(const QString &type, const StringMap &values = {}) { postNoticeFor(this, type, values); }
    /// Whoever waits for an answer also needs it when the document has been closed: it may be null.
    static void postNoticeFor(KZephTyxSubPage *document, const QString &type, StringMap values);
    /// When the upload that "localFileSetStarTag" starts has ended, the listener's `slot_starTagUploadFinished` is
    /// invoked once, with the base64 of the JSON {"result", "fileId", "groupId", "taskID", "filePath"}.
    void addStarUploadListener(QObject *listener);
    void reportStarUpload(const QJsonObject &outcome);

    /// A JSON message that starts, stops or frees an export of the content into shared memory; false when it is
    /// refused. The answer comes later, in the page's `sigNotifyGetDcxResult`.
    bool sendGetDcxMessage(const QString &message);

    bool queryClose() override;

public slots:
    /// The loading window has found the document's file on this device.
    void onLoadFile(int docId);

signals:
    void openFilesFinished();
    void loadFinished(const QString &path, KZephPluginWidget::WidgetType type);
    void openFailed(const QString &reason);
    void docInfoUpdated(const QMap<QString, QString> &info);
    void dirtyChanged();
    void afterSave(const bool ok, const QString &path);
    /// The cloud has answered a save from memory, so the save that waits for it may go.
    void cloudSaveLanded();
    /// The document is being closed; it can still be asked for its information.
    void docDestroyed();
    void loadingChanged(bool loading);
    /// Its loading page shows why it did not open and waits for the user. It is still loading: a new try may yet
    /// open it.
    void loadingFailed();
    void knubodlgCalled(const QString &method, const QMap<QString, QString> &args);
    void knubodlgNotice(const QMap<QString, QString> &notice);

private:
    void setLoading(bool loading);
    StringMap docInfo() const;
    /// Makes `path` the one that carries this document's reading-mode tag; none when it is empty.
    void moveReadingModeTag(const QString &path);
    bool saveToCloud();
    /// Returns once no save from memory is on its way; false when the document went meanwhile.
    bool waitForEarlierCloudSave();

    const int m_documentId;
    int m_windowId = 0;
    OpenDocMode m_openDocMode = NewDocument;
    QPointer<QWidget> m_view;
    QString m_docPath;
    QString m_taggedPath;
    StringMap m_cloudFileInfo;
    QVariantMap m_fileInfoMap;
    QVariantMap m_downloadInfo;
    QList<QPointer<QObject>> m_starUploadListeners;
    bool m_loading = true;
    bool m_showsLoadingWidget = false;
    bool m_dirty = false;
    bool m_crashed = false;
    bool m_readOnly = false;
    bool m_readingMode = false;
    bool m_inCooperation = false;
    bool m_cooperated = false;
    bool m_heldInMemory = false;
    bool m_savingToCloud = false;
    /// Counts the saves from memory sent, so that the answer of one that a later save overtook changes nothing.
    quint64 m_cloudSaves = 0;
};
