/*
 * Turns the signed-in account into what the host is told of it, and copies part of that into the
 * cloud settings. Service::publishSession() calls currentSession() at every publish, compares the
 * encoded result with the last one, and calls storeInSettings() only on a difference, before it
 * sends the frame. Nothing is kept here between calls.
 */
#include "syncprocess/session.h"

#include "messages/ipc.h"
#include "runtime/settings.h"
#include "syncprocess/cloud/localcache.h"

namespace syncprocess {
namespace {

// Amounts may be numbers or text: {"a": 5, "b": "7"} gives 5 and 7. Text that is no number gives 0
// and keeps its key, and a value that is no object gives an empty map.
std::map<std::string, int64_t> toAmounts(const QJsonValue &table)
{
    std::map<std::string, int64_t> amounts;
    const QJsonObject object = table.toObject();
    for (auto entry = object.begin(); entry != object.end(); ++entry)
        amounts.emplace(entry.key().toStdString(), entry->toVariant().toLongLong());
    return amounts;
}

} // namespace

synclink::Session currentSession(const cloud::Folder &cloud)
{
    synclink::Session session;
    const std::optional<cloud::Account> signedIn = cloud.signedInAccount();
    if (!signedIn)
        return session;

    const cloud::Account &account = *signedIn;
    session.userId = account.id.toStdString();
    session.userName = account.name().toStdString();
    session.companyId = account.companyId().toStdString();
    session.companyName = account.text("companyName").toStdString();
    session.appCacheFolder = cloud::LocalCache::appFolder().toStdString();
    session.userCacheFolder = cloud::LocalCache(account.id).folder().toStdString();
    session.localSyncFolders = messages::toStdList(account["localSyncFolders"].toVariant().toStringList());
    session.driveFolders = messages::toStdList(account["driveFolders"].toVariant().toStringList());
    session.roamingMode = account.text("roamingMode").toStdString();
    session.vipType = account["vipType"].toInt();
    session.cloudRestricted = account["cloudRestricted"].toBool();
    session.temporaryLogin = cloud.description().value("session/temporary").toBool();
    session.privileges = toAmounts(account["privileges"]);
    session.superVipPrivileges = toAmounts(cloud.description().value("superVipPrivileges"));
    return session;
}

namespace {

// Signed out, it clears the user id alone and leaves the groups of earlier users as they are.
void storeNow(const synclink::Session &session, qint64 totalSpace)
{
    const QString userId = QString::fromStdString(session.userId);
    // Each start signs the same user in again.
    nxl::KTYXCloudSettings settings;
    settings.setValueIfChanged("userinfo/userid", userId);
    if (userId.isEmpty())
        return;
    // Has to follow the write of the user id, which would otherwise land inside this group.
    settings.beginGroup("usercenter/" + userId);
    settings.setValueIfChanged("totalsize", totalSpace);
    settings.setValueIfChanged("cacheFileRoot", QString::fromStdString(session.userCacheFolder));
    settings.setValueIfChanged("localSyncFolders", messages::toQtList(session.localSyncFolders));
}

} // namespace

void storeInSettings(const synclink::Session &session, qint64 totalSpace)
{
    // The host looks these up as it hears of the session, so they are on the disk before that, unless another process
    // holds the lock of the file's writers, which this one does not wait for.
    const nxl::WaitForOneTry tried;
    // The settings object in there is destroyed before `tried` is, so whatever it does at its end
    // still happens under it.
    storeNow(session, totalSpace);
}

} // namespace syncprocess
