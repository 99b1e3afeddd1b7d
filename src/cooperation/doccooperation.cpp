/*
 * Finds out who else has a document open, stores the list by file id and decides whether a notice
 * is shown or kept back. A query goes through the collaboration channel if there is one and
 * otherwise through the sync process; its call id leads to the pending request until a reply or
 * the expiry timer takes it out. Both routes meet in takeStatusReply, which stores and evaluates
 * the users or falls back to a subscription. Once a request has been taken out, a later reply with
 * its id is ignored, so a timeout is not followed by a second result.
 */
#include "cooperation/doccooperation.h"

#include "config/funcswitch.h"
#include "config/log.h"
#include "config/telemetry.h"
#include "core/currentuser.h"
#include "core/featureswitches.h"
#include "core/requests.h"
#include "messages/dcx.h"
#include "runtime/settings.h"
#include "shell/cloudsvrproxy.h"

#include <QDateTime>

using namespace coediting;

Q_DECLARE_METATYPE(std::string)

namespace {

constexpr char kQueryMethod[] = "queryDocCooperativeStatus";
constexpr char kSubscribeMethod[] = "subscribeDocCollaborativeStatus";
constexpr int kExpiryCheckMs = 1000;
constexpr int kDefaultExpiryMs = 2000;

int expiryIntervalMs()
{
    // Read once per process, so a changed setting takes effect only after a restart. A missing,
    // unreadable, zero or negative value gives the default of 2000 ms.
    static const int configured =
        nxl::KPluginsSettings().value("officespace/cooperation/DocCooperativeRequestExpiredInterval").toInt();
    return configured > 0 ? configured : kDefaultExpiryMs;
}

/// Then the reading-mode decision says whether a notice is shown.
bool keepsNoticesBack()
{
    return funcSwitch("TyxCloudDocReadingMode", false);
}

Client signedInClient()
{
    return Client::here(KNuboDlgHelper::getNuboUserInfo().userId);
}

int versionIn(const messages::StringMap &values)
{
    return messages::valueOf(values, "version").toInt();
}

template <typename Arg>
Arg subscriptionTo(const QString &fileId)
{
    Arg arg;
    // The Thrift setter also marks an optional field as set; without that mark it would not be
    // sent.
    arg.__set_docFileId(fileId.toStdString());
    return arg;
}

// Copies field by field because the two message types are unrelated. A field added to the
// co-editor has to be added here too, or it gets lost on the channel's route.
CoEditor toCoEditor(const dcx::CollaborativeUserInfo &from)
{
    CoEditor user;
    user.joinTime = from.joinTime;
    user.userId = from.userId;
    user.clientType = from.clientType;
    user.clientVersion = from.clientVersion;
    user.clientChannel = from.clientChannel;
    user.deviceId = from.deviceId;
    user.accountDeviceId = from.accountDeviceId;
    user.accountDeviceName = from.accountDeviceName;
    user.status = from.status;
    user.extraParam = from.extraParam;
    return user;
}

} // namespace

KZephDocCooperation::KZephDocCooperation(QObject *parent)
    : QObject(parent)
{
    // Registers the type under the name "string", so that queued calls can carry a std::string by
    // that name.
    qRegisterMetaType<std::string>("string");
    m_expiryTimer.setInterval(kExpiryCheckMs);
    connect(&m_expiryTimer, &QTimer::timeout, this, &KZephDocCooperation::onCheckExpiredTimeout);
}

bool KZephDocCooperation::queryDocCooperativeStatus(QWidget *noticeParent, QWidget *page, int docId,
                                                    const QString &fileId, const QString &filePath, bool fullStatus)
{
    // On false nothing has been sent, and no result signal will follow.
    if (!noticeParent || !page || fileId.isEmpty() || !cloudProxy())
        return false;
    connectDocSignals(page);
    // The pending request does not hold the path; noticeFor looks it up here by file id when the
    // reply arrives.
    m_filePaths.insert(fileId, filePath);

    KCloudSvrProxy *channel = collaborationChannel();
    request::Arguments arguments{{"fileId", fileId}, {"version", "2"}, {"from", "zephDocCooperation"}};
    // The full list is requested if the caller wants the full status, or if the sync process is
    // asked while reading mode is enabled.
    if (!fullStatus && (channel || !KNuboDlgHelper::isCloudDocReadingModeEnabled()))
        arguments.insert("lockStatusOnly", "true");

    QString callId;
    if (channel) {
        dcx::DcxIpcArg arg;
        arg.method = kQueryMethod;
        arg.argMap = messages::toStdMap(arguments);
        callId = channel->asyncCall(kQueryMethod, arg, this, "onDcxQueryDocCooperativeStatus");
    } else {
        callId = request::call(kQueryMethod, arguments, this, "onQueryDocCooperativeStatus");
    }
    // The id is known only when the call has returned. A reply must not be delivered before this
    // line, since it would find no request to belong to.
    addCooperativeRequest(callId, {docId, noticeParent, fileId, fullStatus});

    logInfo("queryDocCooperativeStatus, fileId:%1", fileId);
    emit sigRecordDetail(kQueryMethod);
    return true;
}

bool KZephDocCooperation::clearCooperativeDoc(const QString &fileId)
{
    // True means that some list was stored, not that this file had one.
    if (fileId.isEmpty() || m_coEditors.isEmpty())
        return false;
    m_coEditors.remove(fileId);
    return true;
}

bool KZephDocCooperation::cooperativeDocHasOpened(const QString &fileId) const
{
    return m_coEditors.contains(fileId);
}

void KZephDocCooperation::onLoginStatusChanged()
{
    if (!KNuboDlgHelper::getNuboUserInfo().signedIn)
        m_coEditors.clear();
}

void KZephDocCooperation::addCooperativeRequest(const QString &callId, PendingRequest request)
{
    // Stamped here and not by the caller, so a subscription that reuses the request of a failed
    // query gets the full waiting time again.
    request.sentAt = QDateTime::currentMSecsSinceEpoch();
    m_requests.insert(callId, request);
    if (!m_expiryTimer.isActive())
        m_expiryTimer.start();
}

KZephDocCooperation::PendingRequest KZephDocCooperation::removeCooperativeRequest(const QString &callId)
{
    // An unknown id gives a default request. Its empty file id tells the callers that there is
    // nothing to do, which is unambiguous because a query with an empty file id is refused.
    return m_requests.take(callId);
}

void KZephDocCooperation::onCheckExpiredTimeout()
{
    // Handling an expired request emits signals, and a receiver may delete this object or change
    // the requests. Hence the guard, the loop over a copy of the keys and the second look at the
    // map for each key.
    const QPointer<QObject> alive(this);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (const QString &callId : m_requests.keys()) {
        // With the default of 2000 ms and a check every 1000 ms, a request expires roughly two to
        // three seconds after it was sent.
        if (!m_requests.contains(callId) || now - m_requests[callId].sentAt <= expiryIntervalMs())
            continue;
        // A timeout takes the path of a failed reply, which also removes the request.
        // Subscriptions and calls over the channel share the map, so they expire through this
        // handler as well.
        onQueryDocCooperativeStatus(false, callId, {});
        postGeneralEvent("cloud_clientfunctions_openfiletip_abnormal", {{"status", "timeout"}});
        if (!alive)
            return;
    }
    // addCooperativeRequest starts the timer again with the next request.
    if (m_requests.isEmpty())
        m_expiryTimer.stop();
}

void KZephDocCooperation::onQueryDocCooperativeStatus(bool ok, const QString &callId, const NuboIpcResult &result)
{
    const PendingRequest request = removeCooperativeRequest(callId);
    if (request.fileId.isEmpty())
        return;
    emit sigRecordDetail(formatText("onQueryDocCooperativeStatus,ok:%1,state:%2", ok, result.state));
    if (takeStatusReply(request, ok, result.state, result.resultMap))
        return;
    logInfo("QueryDocCollabStatus failed");
    reportFailure(request.docId);
}

void KZephDocCooperation::onDcxQueryDocCooperativeStatus(bool ok, const QString &callId, const std::string &bytes)
{
    // The request stays in the map, so the expiry check still reports it as failed.
    if (!collaborationChannel())
        return;
    const PendingRequest request = removeCooperativeRequest(callId);
    if (request.fileId.isEmpty())
        return;
    const std::optional<dcx::DcxIpcResult> result = decodeDcxIpcResult(bytes);
    // A reply that cannot be decoded ends as a failure at once, as its request is already taken
    // out and could no longer expire.
    if (!result || !takeStatusReply(request, ok, result->state, result->resultMap))
        reportFailure(request.docId);
}

bool KZephDocCooperation::takeStatusReply(const PendingRequest &request, bool ok, int state,
                                          const messages::StringMap &values)
{
    // This state is tested before the success flag, so that a call marked as failed can still lead
    // to the subscription. True then means that the request lives on under a new call id and no
    // failure is to be reported.
    if (state == messages::kStateMethodNotFound) {
        logInfo("onQueryDocCooperativeStatus FailedOnMethodNoFound");
        subscribe(request);
        return true;
    }
    if (!ok || state != messages::kStateOk)
        return false;

    const int version = versionIn(values);
    // A reply without a version keeps the last known one in the member, but is itself parsed and
    // judged as version 0.
    if (version > 0)
        m_replyVersion = version;
    const auto document = parseCooperativeStatusJson(messages::valueOf(values, "response").toStdString(), version);
    if (!document)
        return false;

    // The list is stored under the file id from the reply, before the parent is checked. If the
    // parent is gone, the list is still kept, but no result is emitted.
    m_coEditors.insert(document->fileId, document->users);
    if (!request.parent)
        return true;
    if (request.fullStatus)
        actOnFullStatus(noticeFor(request, *document));
    else
        actOnLockStatus(noticeFor(request, *document), version);
    return true;
}

/// For a service that does not know the query yet: the first answer to a subscription says as much.
void KZephDocCooperation::subscribe(const PendingRequest &request)
{
    QString callId;
    if (KCloudSvrProxy *channel = collaborationChannel()) {
        const auto arg = subscriptionTo<dcx::SubscribeDocCollaborativeStatusArg>(request.fileId);
        callId = channel->asyncCall(kSubscribeMethod, arg, this, "onDcxSubscribeDocCooperativeStatus");
    } else {
        const auto arg = subscriptionTo<tyx::nubo::SubscribeDocCollaborativeStatusArg>(request.fileId);
        callId = request::send(kSubscribeMethod, arg, this, "onSubscribeDocCooperativeStatus");
    }
    addCooperativeRequest(callId, request);
}

void KZephDocCooperation::onDcxSubscribeDocCooperativeStatus(bool ok, const QString &callId, const std::string &bytes)
{
    if (!collaborationChannel())
        return;
    const auto decoded = decodeDcxSubscribeResult(bytes);
    SubscribeDocCollaborativeStatusResult result;
    if (decoded) {
        result.state = decoded->state;
        result.fileId = decoded->fileId;
        result.extraParam = decoded->extraParam;
        std::ranges::transform(decoded->collaborativeUserInfos, std::back_inserter(result.collaborativeUserInfos),
                               toCoEditor);
    }
    // The call id is passed on even if decoding failed, so that the request is taken out and its
    // failure reported.
    onSubscribeDocCooperativeStatus(ok && decoded, callId, result);
}

void KZephDocCooperation::onSubscribeDocCooperativeStatus(bool ok, const QString &callId,
                                                          const SubscribeDocCollaborativeStatusResult &result)
{
    const DocumentStatus document{QString::fromStdString(result.fileId), result.collaborativeUserInfos};
    logInfo("onSubscribeDocCooperativeStatus, fileId:%1, size:%2", document.fileId, document.users.size());
    const PendingRequest request = removeCooperativeRequest(callId);
    if (request.fileId.isEmpty())
        return;
    if (!reply::succeeded(ok, result))
        return reportFailure(request.docId);

    m_coEditors.insert(document.fileId, document.users);
    // The first answer to a subscription is judged as a lock status, even if the query had asked
    // for the full one.
    if (request.parent)
        actOnLockStatus(noticeFor(request, document), versionIn(result.extraParam));
}

void KZephDocCooperation::reportFailure(int docId)
{
    emit cooperationCheckResult(false, false, false, false, docId);
}

KZephDocCooperation::Notice KZephDocCooperation::noticeFor(const PendingRequest &request,
                                                           const DocumentStatus &document) const
{
    return {request.docId, document.fileId, m_filePaths.value(document.fileId), request.parent, document.users};
}

void KZephDocCooperation::actOnFullStatus(const Notice &notice)
{
    const FullStatus status = evaluateFullStatus(notice.users, signedInClient());
    if (status.present) {
        // A receiver of the signal may delete this object; the members must not be touched after
        // that.
        const QPointer<QObject> alive(this);
        emit updateClientCoopInfo(notice.docId, true, status.someoneEditing, status.label);
        if (!alive)
            return;
        // Removes the list that takeStatusReply has just stored, so cooperativeDocHasOpened is
        // false for this file while another client is known to be in it.
        m_coEditors.remove(notice.fileId);
    }
    // The notice is kept back only if another client is present. Otherwise it is shown only for an
    // editor of the same user outside a browser.
    announce(notice, status, status.present && keepsNoticesBack(), !status.noSameUserEditor);
}

void KZephDocCooperation::actOnLockStatus(const Notice &notice, int version)
{
    // A browser's editor counts in a reply of version 1 but not in one of version 2. The user
    // comes from the service that answered, which need not be the sync process.
    const Editors editors =
        evaluateLockStatus(notice.users, Client::here(collaboratingUserId()), version < kDocTeamVersion);
    announce(notice, editors, keepsNoticesBack(), editors.sameUserEditing);
}

/// Keeps the notice back, or else shows it if it is to be shown, and emits the result.
void KZephDocCooperation::announce(const Notice &notice, const Editors &editors, bool keepBack, bool show)
{
    // One notice is kept for each document id, and a newer one replaces it.
    if (keepBack)
        m_keptBackNotices.insert(notice.docId, notice);
    else if (show)
        showCooperationNotice(notice);
    // If this user edits on another device, the first three values are true, false, true when the
    // notice is shown, and false, true, true when it is kept back. The fourth is worked out
    // separately, with browsers included and for the user signed in to the sync process.
    emit cooperationCheckResult(show && !keepBack, keepBack && editors.sameUserEditing, editors.someoneEditing,
                                hasOtherEditor(notice.users, signedInClient()), notice.docId);
}
