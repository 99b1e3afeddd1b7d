/*
 * Sends batch requests for names and thumbnails on behalf of the account set beforehand, and turns
 * each successful answer into a list of Qt values for a signal. Replies come back to the slot
 * whose name is passed as a string to request::send, so renaming a slot means changing that string
 * too.
 */
#include "cooperation/cooperationlogic.h"

#include "core/requests.h"

namespace {

constexpr int kThumbnailSize = 48;
constexpr int kThumbnailAvailable = 1;

} // namespace

void KZephCooperationLogic::requestUserInfos(const QStringList &userIds)
{
    if (m_userId.isEmpty())
        return;
    tyx::nubo::BatchQueryUserDataArg arg;
    arg.userId = m_userId.toStdString();
    arg.userIds = messages::toStdList(userIds);
    request::send("batchQueryUserData", arg, this, "onGetUserInfos");
}

void KZephCooperationLogic::onGetUserInfos(bool ok, const QString &, const BatchQueryUserDataResult &result)
{
    // An answer without users is treated like a failure, so the signal never carries an empty
    // list.
    if (!reply::succeeded(ok, result) || result.users.empty())
        return;
    KCloudMemberItemInfoList members;
    for (const tyx::nubo::UserDataRecord &user : result.users) {
        members.append({QString::fromStdString(user.userId), QString::fromStdString(user.name),
                        QString::fromStdString(user.avatarUrl)});
    }
    emit getUserInfoFinished(members);
}

void KZephCooperationLogic::requestThumbnails(const QList<KCloudAvatarRequestInfo> &requests)
{
    tyx::nubo::GetUserThumbnailArg arg;
    arg.userId = m_userId.toStdString();
    for (const KCloudAvatarRequestInfo &wanted : requests) {
        // The user id and the address are both needed; an incomplete entry is dropped without
        // holding up the others.
        if (wanted.userId.isEmpty() || wanted.avatarUrl.isEmpty())
            continue;
        tyx::nubo::GetUserThumbnailArgEntry &entry = arg.thumbnailItems.emplace_back();
        entry.url = wanted.avatarUrl.toStdString();
        entry.userId = wanted.userId.toStdString();
        entry.size = kThumbnailSize;
    }
    // Checked after the loop, because dropping incomplete entries can leave nothing to ask for.
    if (!m_userId.isEmpty() && !arg.thumbnailItems.empty())
        request::send("getUserThumbnail", arg, this, "onGetUserThumbnails");
}

void KZephCooperationLogic::onGetUserThumbnails(bool ok, const QString &, const GetUserThumbnailResult &result)
{
    if (!reply::succeeded(ok, result))
        return;
    KCloudThumbnailInfoList thumbnails;
    for (const tyx::nubo::UserThumbnailEntry &entry : result.entries) {
        // A picture that is not available yet is left out, so the list can be shorter than the
        // request.
        if (entry.state == kThumbnailAvailable && !entry.userId.empty() && !entry.url.empty()) {
            thumbnails.append({QString::fromStdString(entry.userId), QString::fromStdString(entry.url),
                               QString::fromStdString(entry.thumbnailPath)});
        }
    }
    emit getThumbnailInfoFinished(thumbnails);
}
