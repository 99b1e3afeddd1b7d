#pragma once

#include "cooperation/coeditors.h"

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

/// Finds out whether somebody else is working on a cloud document that is being opened, covers the document's window
/// with the co-editing notice when that is called for, and passes the user's choice on. One object serves the add-in.
///
/// The notice goes into a QStackedLayout that lies directly inside the layout of the widget given for it.
class KZephDocCooperation : public QObject
{
    Q_OBJECT

public:
    explicit KZephDocCooperation(QObject *parent = nullptr);

    /// True when the query was sent. cooperationCheckResult() follows then, unless `noticeParent` goes first; a query
    /// that fails or expires reads as "nobody edits". Without `fullStatus` it only asks who locks the document.
    bool queryDocCooperativeStatus(QWidget *noticeParent, QWidget *page, int docId, const QString &fileId,
                                   const QString &filePath, bool fullStatus);

    /// Forgets the file's co-editors. False for an empty id, and when no file's are known at all.
    bool clearCooperativeDoc(const QString &fileId);
    /// Whether the file's co-editors are known.
    bool cooperativeDocHasOpened(const QString &fileId) const;
    /// Shows the notice again, if the file's co-editors are known.
    void showDocCooperativeStatus(QWidget *parent, const QString &fileId, int docId);
    /// Shows the notice that was kept back for the reading-mode decision.
    void showCachedCooperationNotice(int docId);

signals:
    void cooperationCheckResult(bool shownNow, bool keptBackSameUser, bool someoneEditing, bool otherEditorForReading,
                                int docId);
    void updateClientCoopInfo(int docId, bool present, bool editing, const QString &label);
    void openDocDirect(int docId);
    /// Joining is carried out here, so this is only relayed.
    void joinDocCooperation();
    void openDocReadOnly(int docId);
    /// In place of openDocDirect() once the service has answered in its newer version.
    void openDocForEdit(int docId);
    void sigRecordDetail(const QString &detail);

private slots:
    void onCheckExpiredTimeout();
    void onDocAfterSave(bool ok, const QString &path);
    void onDocDestroyed();
    void onTabWannaClose();
    void onLoginStatusChanged();
    void onSubscribeDocCooperativeStatus(bool ok, const QString &callId,
                                         const SubscribeDocCollaborativeStatusResult &result);
    void onQueryDocCooperativeStatus(bool ok, const QString &callId, const NuboIpcResult &result);
    void onDcxQueryDocCooperativeStatus(bool ok, const QString &callId, const std::string &bytes);
    void onDcxSubscribeDocCooperativeStatus(bool ok, const QString &callId, const std::string &bytes);
    void onOpenDocDirect(int docId, const QString &fileId);
    void onJoinDocCooperation();
    void onOpenDocReadOnly(int docId, const QString &fileId);

private:
    struct PendingRequest
    {
        int docId = 0;
        QPointer<QWidget> parent;
        QString fileId; ///< empty when there is no such request
        bool fullStatus = false;
        qint64 sentAt = 0;
    };

    struct Notice
    {
        int docId = 0;
        QString fileId;
        QString filePath;
        QPointer<QWidget> parent;
        coediting::CoEditors users;
    };

    // ---- Queries and their replies: doccooperation.cpp
    void addCooperativeRequest(const QString &callId, PendingRequest request);
    PendingRequest removeCooperativeRequest(const QString &callId);
    void subscribe(const PendingRequest &request);
    /// False when the reply was a failure, which is left to the caller to report.
    bool takeStatusReply(const PendingRequest &request, bool ok, int state, const messages::StringMap &values);
    void reportFailure(int docId);
    Notice noticeFor(const PendingRequest &request, const coediting::DocumentStatus &document) const;
    void actOnFullStatus(const Notice &notice);
    void actOnLockStatus(const Notice &notice, int version);
    void announce(const Notice &notice, const coediting::Editors &editors, bool keepBack, bool show);

    // ---- The document's window: doccooperation_notice.cpp
    void connectDocSignals(QWidget *page);
    void forgetDocument(const QObject *subPage);
    void showCooperationNotice(const Notice &notice);
    QWidget *createNoticeContainer(QWidget *parent);

    QTimer m_expiryTimer;
    int m_replyVersion = 0;
    QMap<QString, coediting::CoEditors> m_coEditors; ///< by file id
    QMap<QString, QString> m_filePaths;              ///< by file id
    QMap<QString, PendingRequest> m_requests;        ///< by call id
    QList<QPointer<QWidget>> m_noticeContainers;     ///< one in each window that has shown a notice
    QMap<int, Notice> m_keptBackNotices;             ///< by document id
    QMap<int, Notice> m_unansweredNotices;           ///< by document id; they outlast the list of co-editors
};
