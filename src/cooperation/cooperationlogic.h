#pragma once

#include "messages/nubo.h"

#include <QObject>

struct KCloudMemberItemInfo
{
    QString userId;
    QString name;
    QString avatarUrl;
};

struct KCloudThumbnailInfo
{
    QString userId;
    QString avatarUrl;
    QString thumbnailPath;
};

struct KCloudAvatarRequestInfo
{
    QString userId;
    QString avatarUrl;
};

using KCloudMemberItemInfoList = QList<KCloudMemberItemInfo>;
using KCloudThumbnailInfoList = QList<KCloudThumbnailInfo>;
Q_DECLARE_METATYPE(KCloudMemberItemInfo)
Q_DECLARE_METATYPE(KCloudThumbnailInfo)

/// Fetches the names and pictures of co-editors from the sync process. A request that fails gives no signal.
class KZephCooperationLogic : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    /// The account on whose behalf it asks; without one nothing is sent.
    void setUserId(const QString &userId) { m_userId = userId; }

    void requestUserInfos(const QStringList &userIds);
    void requestThumbnails(const QList<KCloudAvatarRequestInfo> &requests);

signals:
    void getUserInfoFinished(const KCloudMemberItemInfoList &members);
    /// The pictures that are there by now, which may be none.
    void getThumbnailInfoFinished(const KCloudThumbnailInfoList &thumbnails);

private slots:
    void onGetUserInfos(bool ok, const QString &callId, const BatchQueryUserDataResult &result);
    void onGetUserThumbnails(bool ok, const QString &callId, const GetUserThumbnailResult &result);

private:
    QString m_userId;
};
