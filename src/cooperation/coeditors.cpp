/*
 * Reads two JSON formats of a co-editor list into one common form and judges the list from the
 * point of view of this client. The reply's version picks the parser, and each parser reads the
 * users through its own table of field names. The evaluating functions then walk the list and
 * leave out this client itself. They recognise an editor only by the Editing value in a user's
 * status, so a parser has to put it there.
 */
#include "cooperation/coeditors.h"

#include "config/log.h"
#include "core/currentuser.h"
#include "core/featureswitches.h"
#include "core/textcompare.h"
#include "runtime/zullite.h"
#include "shell/application.h"
#include "shell/cloudsvrproxy.h"
#include "widgets/infocollector.h"
#include "widgets/jsonhelper.h"

#include <algorithm>

namespace coediting {
namespace {

/// What one format calls the fields of a co-editor.
struct FieldNames
{
    const char *joinTime, *userId, *clientType, *clientVersion, *clientChannel, *deviceId, *accountDeviceId,
        *accountDeviceName;
};

// Names are matched to FieldNames by position, so a field added there needs its name at the same
// place in both tables.
constexpr FieldNames kMemberFields{"jointime",      "userid",   "clienttype",       "clientversion",
                                   "clientchannel", "deviceid", "account-deviceid", "account-devicename"};
constexpr FieldNames kDocTeamFields{"joinTime",      "userId",   "clientType",   "clientVersion",
                                    "clientChannel", "deviceId", "nuboDeviceId", "nuboDeviceName"};

CoEditor readCoEditor(const QJsonObject &record, const FieldNames &names)
{
    const auto text = [&record](const char *name) { return record[name].toString().toStdString(); };
    CoEditor user;
    // The time is expected as a JSON string; a missing field, a JSON number or text that is not a
    // number gives 0.
    user.joinTime = record[names.joinTime].toString().toLongLong();
    user.userId = text(names.userId);
    user.clientType = text(names.clientType);
    user.clientVersion = text(names.clientVersion);
    user.clientChannel = text(names.clientChannel);
    user.deviceId = text(names.deviceId);
    user.accountDeviceId = text(names.accountDeviceId);
    user.accountDeviceName = text(names.accountDeviceName);
    return user;
}

DocumentStatus parseMembers(const QJsonObject &root)
{
    DocumentStatus document{root["fileid"].toString(), {}};
    for (const QJsonValue member : root["members"].toArray()) {
        // An entry that is not an object converts to an empty one and is skipped here too.
        if (member.toObject().isEmpty())
            continue;
        // The reference stays valid while the status is read, because the list grows again only
        // with the next member.
        CoEditor &user = document.users.emplace_back(readCoEditor(member.toObject(), kMemberFields));
        for (const QJsonValue status : member["status"].toArray()) {
            // ["edit", "subscribe", "view"] becomes 1, 0, -1; an empty word adds nothing.
            if (const QString word = status.toString(); !word.isEmpty())
                user.status.push_back(word == "edit" ? Editing : word == "subscribe" ? Subscribed : OtherStatus);
        }
    }
    return document;
}

/// Returns what was read, for the log.
QString readSubscribeTypes(const QJsonArray &types, CoEditor &user)
{
    QString log = formatText("|statusCnt=%1[", types.size());
    for (int index = 0; index < types.size(); ++index) {
        const QString type = types[index].toString();
        if (type.isEmpty())
            continue;
        log += index == 0 ? type : ',' + type;
        // Reading stops at the first match, so Subscribed is added at most once and later types do
        // not reach the log.
        if (equalsAnyCase(type, "docteam")) {
            user.status.push_back(Subscribed);
            break;
        }
    }
    return log + ']';
}

CoEditor readDocTeamUser(const QJsonObject &record, bool fromService, QString &log)
{
    CoEditor user = readCoEditor(record, kDocTeamFields);
    const QJsonValue status = record["docteamStatus"];
    // From the service the status is read as a list that must contain "edit" in exactly this
    // spelling; otherwise it is a single word, compared without regard to case.
    if (fromService ? status.toArray().contains("edit") : equalsAnyCase(status.toString(), "edit"))
        user.status.push_back(Editing);
    log += formatText("{userid=%1|docteamStatus=%2|clientType=%3", user.userId, status.toString(), user.clientType);
    if (const QJsonValue types = record["subscribeTypes"]; types.isArray())
        log += readSubscribeTypes(types.toArray(), user);
    log += '}';
    return user;
}

std::optional<DocumentStatus> parseDocTeam(const QJsonObject &root)
{
    const bool fromService = zullite::isSupported(zullite::CollaborationService);
    // Only the first file is read. If the array is missing or empty, this is an undefined value
    // whose id reads as empty, and the check below returns no value.
    const QJsonValue file = (fromService ? root["data"]["files"] : root["files"])[0];
    DocumentStatus document{file[fromService ? "fileId" : "file_id"].toString(), {}};
    if (document.fileId.isEmpty())
        return std::nullopt;

    QString log = formatText("[ReadingMode] QueryDocCollabStatus: fileId=%1 ", document.fileId);
    const QJsonValue team = file["docteam_users"];
    if (team.isArray())
        log += formatText("memberCnt=%1 ", team.toArray().size());
    for (const QJsonValue member : team.toArray()) {
        if (!member.toObject().isEmpty())
            document.users.push_back(readDocTeamUser(member.toObject(), fromService, log));
    }
    logInfo(log);
    return document;
}

bool isWebClient(const CoEditor &user)
{
    return equalsAnyCase(QString::fromStdString(user.clientType), "web");
}

} // namespace

bool isEditing(const CoEditor &user)
{
    return std::ranges::count(user.status, int(Editing)) > 0;
}

QString fromBase64(const std::string &text)
{
    return QString::fromUtf8(QByteArray::fromBase64(QByteArray::fromStdString(text)));
}

Client Client::here(const QString &userId)
{
    return {userId, DUdInfoCDetail::getHdid2(), DUdInfoCDetail::getUuid()};
}

bool Client::isSameUser(const CoEditor &user) const
{
    // An empty id matches nobody, not even an entry whose id is empty too, so without a user
    // isSelf is false as well.
    return !userId.isEmpty() && user.userId == userId.toStdString();
}

bool Client::isSelf(const CoEditor &user) const
{
    // The same user is not enough, since one account can be open on several devices. An account
    // device id, once given, decides alone by the hardware id; the device's UUID counts only in
    // its absence.
    return isSameUser(user)
           && (user.accountDeviceId.empty() ? user.deviceId == deviceUuid.toStdString()
                                            : fromBase64(user.accountDeviceId) == hardwareId);
}

std::optional<DocumentStatus> parseCooperativeStatusJson(const std::string &text, int version)
{
    const QJsonObject root = JsonHelper::convertStringToQJson(QString::fromStdString(text));
    if (root.isEmpty())
        return std::nullopt;
    // Versions 0 and 1 are read in the older format, 2 and above in the newer one.
    return version < kDocTeamVersion ? parseMembers(root) : parseDocTeam(root);
}

// Presence, editing and label are gathered in one pass. If this user edits on another device with
// client type "pc" and a second user only reads, the label is first "same_pc" and then
// "other_user", while sameUserEditing stays true. The reverse order gives the same result, because
// a label that is already set is not replaced by "same_...".
FullStatus evaluateFullStatus(const CoEditors &users, const Client &client)
{
    FullStatus status;
    for (const CoEditor &user : users) {
        if (client.isSelf(user))
            continue;
        status.present = true;
        const bool same = client.isSameUser(user);
        // A browser makes the document count as present, but its editing is not counted here.
        if (isEditing(user) && !isWebClient(user)) {
            status.someoneEditing = true;
            status.noSameUserEditor = status.noSameUserEditor && !same;
        }
        if (!same) {
            status.label = "other_user";
            if (status.someoneEditing)
                break;
            continue;
        }
        if (status.label.isEmpty())
            status.label = formatText("same_%1", user.clientType);
        // If the flag is set here, this user's own editor set it, since an entry of another user
        // leaves the loop as soon as it is set. It therefore stays right for a later entry of the
        // same user that only reads.
        status.sameUserEditing = status.someoneEditing;
    }
    // Debug information can force presence when nobody else was found; the label and the editing
    // flags then stay unset.
    if (!status.present)
        status.present = JsonHelper::convertStringToQJson(zullite::coopGetDebugInfo()).value("force_coop").toBool();
    return status;
}

Editors evaluateLockStatus(const CoEditors &users, const Client &client, bool includeWebClients)
{
    Editors editors;
    for (const CoEditor &user : users) {
        // Users who only read hold no lock, so they are passed over like this client itself.
        if (client.isSelf(user) || !isEditing(user) || (isWebClient(user) && !includeWebClients))
            continue;
        editors.someoneEditing = true;
        editors.sameUserEditing = editors.sameUserEditing || client.isSameUser(user);
    }
    return editors;
}

bool hasOtherEditor(const CoEditors &users, const Client &client)
{
    // Browsers are included whatever the version of the reply, unlike in the lock status that
    // drives the notice.
    return KNuboDlgHelper::isCloudDocReadingModeEnabled() && evaluateLockStatus(users, client, true).someoneEditing;
}

std::optional<NoticeState> noticeStateFor(const CoEditors &users, const Client &client)
{
    std::optional<NoticeState> state;
    for (const CoEditor &user : users) {
        if (!isEditing(user))
            continue;
        // This ends the search and overrides what earlier entries had set. Without such an entry
        // the last other editor wins: another user followed by this user's second device gives
        // SelfOnOtherDevice.
        if (user.clientType == "web")
            return NoticeState::MultiPerson;
        if (!client.isSelf(user))
            state = client.isSameUser(user) ? NoticeState::SelfOnOtherDevice : NoticeState::OtherUser;
    }
    return state;
}

KCloudSvrProxy *collaborationChannel()
{
    const KZephApplication *app = KZephApplication::instance();
    return app && zullite::isSupported(zullite::CollaborationService) ? app->collaborationChannel() : nullptr;
}

QString collaboratingUserId()
{
    const KCloudSvrProxy *channel = collaborationChannel();
    return (channel ? channel->currentUser() : KNuboDlgHelper::getNuboUserInfo()).userId;
}

} // namespace coediting
