#pragma once

// Reading a document's list of co-editors, and what that list means for this client.

#include "messages/nubo.h"

#include <QString>

#include <optional>
#include <vector>

class KCloudSvrProxy;

namespace coediting {

using CoEditor = tyx::nubo::CollaborativeUserInfo;
using CoEditors = std::vector<CoEditor>;

/// The values in a co-editor's `status`.
enum Status { OtherStatus = -1, Subscribed = 0, Editing = 1 };

/// From this version on, replies have the newer format and a browser does not lock the document.
inline constexpr int kDocTeamVersion = 2;

bool isEditing(const CoEditor &user);
/// The device's id and name travel in Base64.
QString fromBase64(const std::string &text);

/// The running client, as it would appear among the co-editors.
struct Client
{
    QString userId;
    QString hardwareId;
    QString deviceUuid;

    /// This user on this machine.
    static Client here(const QString &userId);

    bool isSameUser(const CoEditor &user) const;
    bool isSelf(const CoEditor &user) const;
};

struct DocumentStatus
{
    QString fileId;
    CoEditors users;
};

/// No value when the text names no document.
std::optional<DocumentStatus> parseCooperativeStatusJson(const std::string &text, int version);

/// Who edits the document elsewhere.
struct Editors
{
    bool someoneEditing = false;
    bool sameUserEditing = false;
};

struct FullStatus : Editors
{
    bool present = false; ///< another client is in the document, editing or not
    bool noSameUserEditor = true;
    QString label; ///< "same_<client type>", "other_user" or empty
};

/// Reads the list up to the first editor who is another user.
FullStatus evaluateFullStatus(const CoEditors &users, const Client &client);
Editors evaluateLockStatus(const CoEditors &users, const Client &client, bool includeWebClients);
/// Whether another client edits, so that the document opens in reading mode; false while that mode is not enabled.
bool hasOtherEditor(const CoEditors &users, const Client &client);

/// What the notice and its card say.
enum class NoticeState { MultiPerson = 0, SelfOnOtherDevice = 1, OtherUser = 2 };

/// A browser among the editors decides, or else the last of them. No value when no other client edits.
std::optional<NoticeState> noticeStateFor(const CoEditors &users, const Client &client);

/// The collaboration service's channel; null when co-editing queries go to the sync process.
KCloudSvrProxy *collaborationChannel();
/// The user by the collaboration service where there is one, or else by the sync process.
QString collaboratingUserId();

} // namespace coediting
