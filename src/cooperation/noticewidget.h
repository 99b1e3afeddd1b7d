#pragma once

#include "cooperation/cooperationlogic.h"
#include "cooperation/infowidget.h"

#include <QWidget>

class KLiteButton;
class QLabel;

/// Stands in for a document that is being edited elsewhere: says by whom, and offers to join them, to open it
/// read-only or to edit it here. The buttons only emit signals.
class KZephCooperationNoticeWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KZephCooperationNoticeWidget(QWidget *parent = nullptr);

    /// Chooses texts and buttons, and fetches the editors' names and pictures.
    void setCooperativeUserInfos(const coediting::CoEditors &users);
    void setFileId(const QString &fileId) { m_fileId = fileId; }
    void setFilePath(const QString &filePath);
    void setDocId(int docId) { m_docId = docId; }
    int docId() const { return m_docId; }

signals:
    void openDocDirect(int docId, const QString &fileId);
    void joinDocCooperation();
    void openDocReadOnly(int docId, const QString &fileId);

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onJoinDocCooperation();
    void onOpenDocDirect();
    void onOpenDocReadOnly();
    void onGetUserInfoFinished(const KCloudMemberItemInfoList &members);
    void onGetThumbnailInfoFinished(const KCloudThumbnailInfoList &thumbnails);
    void onDelayRetryThumbnails();
    void onSkinChanged();

private:
    using AvatarRequests = QList<KCloudAvatarRequestInfo>;

    void initUi();
    QLayout *createButtonRow();
    void initLogic();
    void showState();
    void fitHints();
    static KUserAvatarInfoList transToAvatarInfos(const coediting::CoEditors &users);
    void retryThumbnails(const AvatarRequests &requests);
    void report(const QString &field, const QString &value) const;

    QString m_fileId;
    int m_docId = -1;
    coediting::NoticeState m_state = coediting::NoticeState::MultiPerson;
    KUserAvatarInfoList m_avatars;

    QLabel *m_titleLabel;
    KZephCooperationInfoWidget *m_infoCard;
    QLabel *m_hintTopLabel;
    QLabel *m_hintBottomLabel;
    KLiteButton *m_joinButton;
    KLiteButton *m_readOnlyButton;
    KLiteButton *m_editButton;

    KZephCooperationLogic *m_logic;
    AvatarRequests m_lastRequest;
    AvatarRequests m_pendingRetry;
    int m_retriesLeft = 5;
};
