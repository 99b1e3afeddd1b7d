/*
 * Carries the host's calls to the sync process and turns what comes back into callbacks and
 * signals. send() numbers a call, stores its delivery under that number and transmits it;
 * receive() queues each incoming frame, and dispatch() matches replies to stored deliveries or
 * emits a signal. Calls that cannot be sent, or are open when the process goes, get a made-up
 * failing reply on the same path, so callers need no second way to hear of failure. syncCall()
 * picks its reply up in receive(), ahead of the queue. The account is kept under a mutex of its
 * own and handed out as copies.
 */
#include "shell/cloudsvrproxy.h"

#include "messages/ipc.h"
#include "messages/synclink.h"
#include "shell/application.h"
#include "shell/mainwindow.h"
#include "shell/messagetypes.h"
#include "shell/syncprocesslink.h"
#include "widgets/placement.h"

#include <QApplication>

#include <QDeadlineTimer>
#include <QMutex>
#include <QPointer>

#include <map>
#include <optional>

using synclink::Frame;
using synclink::FrameKind;

namespace {

/// How long a call that waits for its answer holds the user-interface thread at most, since no event runs meanwhile.
/// Past it the caller gets its fallback, which stands for "not known", and the user is told nothing of it.
constexpr int kDefaultSyncTimeoutMs = 2000;
constexpr qint64 kMegabyte = 1024 * 1024;

QMap<QString, qint64> toAmounts(const std::map<std::string, int64_t> &amounts)
{
    QMap<QString, qint64> converted;
    for (const auto &[name, amount] : amounts)
        converted.insert(QString::fromStdString(name), amount);
    return converted;
}

NuboUserInfo userOf(const synclink::Session &session)
{
    // An empty user id means that nobody is signed in; the result then keeps its default values.
    if (session.userId.empty())
        return {};
    return {
        .userId = QString::fromStdString(session.userId),
        .userName = QString::fromStdString(session.userName),
        .companyId = QString::fromStdString(session.companyId),
        .companyName = QString::fromStdString(session.companyName),
        .appCacheFolder = QString::fromStdString(session.appCacheFolder),
        .userCacheFolder = QString::fromStdString(session.userCacheFolder),
        .localSyncFolders = messages::toQtList(session.localSyncFolders),
        .driveFolders = messages::toQtList(session.driveFolders),
        .roamingMode = QString::fromStdString(session.roamingMode),
        .vipType = VipType(session.vipType),
        .signedIn = true,
        .cloudRestricted = session.cloudRestricted,
        .isCompanyUser = !session.companyId.empty(),
        .temporaryLogin = session.temporaryLogin,
    };
}

/// The host's window that the person works in now, seen through its pop-ups and dialogs; else its current main window.
const QWidget *hostWindow()
{
    const QWidget *window = QApplication::activeWindow();
    // Climbs from a pop-up or dialog to the window of its parent until a window has none. The
    // result is null when there is neither an active window nor an application.
    while (window && window->parentWidget())
        window = window->parentWidget()->window();
    if (!window && KZephApplication::instance())
        window = KZephApplication::instance()->currentMainWindow();
    return window;
}

tyx::nubo::StringListArg toListArg(const QStringList &arguments)
{
    tyx::nubo::StringListArg list;
    list.arguments = messages::toStdList(arguments);
    return list;
}

auto toSlot(QObject *receiver, const QString &slot)
{
    // The reply may come after the receiver was destroyed; it is then dropped. A null receiver is
    // treated the same way.
    return [receiver = QPointer(receiver), slot](const Frame &reply) {
        if (receiver)
            messagetypes::invokeReplySlot(*receiver, slot, reply);
    };
}

} // namespace

void KNuboEventObject::setConnected(bool connected)
{
    // The flag changes before the signal, so a slot that asks for the state sees the new one.
    // Repeating the same state emits nothing.
    if (std::exchange(m_connected, connected) == connected)
        return;
    if (connected)
        emit SocketConnected();
    else
        emit SocketDisConnected();
}

void KNuboEventObject::setRepairing(bool repairing)
{
    if (std::exchange(m_repairing, repairing) != repairing)
        emit signal_notifyNuboProcessRepairStatusChanged(repairing, {});
}

// What the proxy remembers between calls. The mutex covers only `account`; the other fields are
// used without a lock.
struct KCloudSvrProxy::State
{
    quint64 lastCallId = 0;
    // Deliveries by call id, each until its reply is dispatched.
    std::map<std::string, Delivery> openCalls;
    // The id that syncCall() waits for, empty at other times.
    std::string awaitedCallId;
    std::optional<Frame> awaitedReply;
    // Once set it stays set, so each later start counts as a repair.
    bool processWasLost = false;
    // The user id that setAccount() last saw. Unlike the account, it outlives the loss of the sync
    // process.
    QString announcedUserId;

    QMutex accountMutex;
    Account account;
};

KCloudSvrProxy::KCloudSvrProxy(QObject *parent)
    : QObject(parent)
    , m_state(std::make_unique<State>())
    , m_events(new KNuboEventObject(this))
    , m_link(new SyncProcessLink(this))
{
    connect(m_link, &SyncProcessLink::frameReceived, this, &KCloudSvrProxy::receive);
    connect(m_link, &SyncProcessLink::gone, this, &KCloudSvrProxy::onProcessGone);
}

KCloudSvrProxy::~KCloudSvrProxy() = default;

QString KCloudSvrProxy::asyncCall(const QString &method, QGenericArgument argument, QObject *receiver,
                                  const QString &replySlot)
{
    // When the argument holds no message, nothing is sent, the slot is not called and the returned
    // id is empty.
    const messages::Message *message = messagetypes::messageIn(argument);
    if (!message)
        return {};
    return send(method, messagetypes::bareName(argument.name()), *message, toSlot(receiver, replySlot));
}

QString KCloudSvrProxy::asyncCall(const QString &method, const messages::Message &argument, QObject *receiver,
                                  const QString &replySlot)
{
    return send(method, {}, argument, toSlot(receiver, replySlot));
}

QString KCloudSvrProxy::asyncCall(const QString &method, const QStringList &arguments, QObject *receiver,
                                  const QString &replySlot)
{
    return send(method, synclink::kStringListType, toListArg(arguments), toSlot(receiver, replySlot));
}

QString KCloudSvrProxy::request(const QString &method, const QMap<QString, QString> &arguments, QObject *context,
                                GenericReply done)
{
    return send(messages::kGenericMethod, {}, messages::makeIpcArg(method, arguments),
                [context = QPointer(context), done = std::move(done)](const Frame &reply) {
                    // `ok` tells only whether the reply could be read; whether the call itself
                    // succeeded is judged from both, as requestLogin() does with
                    // messages::succeeded().
                    NuboIpcResult result;
                    const bool ok = messagetypes::readResult(reply, result);
                    if (context && done)
                        done(ok, result);
                });
}

QString KCloudSvrProxy::syncCall(const QString &method, const QStringList &arguments, int timeoutMs,
                                 const QString &fallback)
{
    // No event loop runs meanwhile, so the caller finds everything as it left it.
    m_state->awaitedCallId = std::to_string(m_state->lastCallId + 1);
    // send() takes the next number, so after call 6 the awaited id is "7". It has to be set
    // beforehand, since a failed transmission is answered from within this call.
    asyncCall(method, arguments);
    const QDeadlineTimer deadline(timeoutMs > 0 ? timeoutMs : kDefaultSyncTimeoutMs);
    // The wait makes the link deliver frames to receive(), which fills `awaitedReply`. It ends
    // with the reply, at the deadline or when the link has nothing more to wait for.
    while (!m_state->awaitedReply && !deadline.hasExpired() && m_link->waitForData(deadline)) {}

    // Clearing the id keeps a late reply from being stored and taken for the answer to the next
    // call.
    m_state->awaitedCallId.clear();
    const std::optional<Frame> reply = std::exchange(m_state->awaitedReply, std::nullopt);
    KRpcResponse response;
    // A missing reply, an unreadable one and one with another state than ok all give the fallback,
    // so the caller cannot tell them apart.
    if (!reply || !messagetypes::readResult(*reply, response) || response.state != messages::kStateOk)
        return fallback;
    return messages::valueOf(response.resultMap, "result");
}

QString KCloudSvrProxy::send(const QString &method, const QByteArray &typeName, const messages::Message &argument,
                             Delivery delivery)
{
    Frame frame;
    frame.kind = FrameKind::Request;
    frame.callId = std::to_string(++m_state->lastCallId);
    frame.name = method.toStdString();
    frame.bodyType = typeName.toStdString();
    frame.body = messages::encode(argument);
    // The sync process is another program: without this, its windows would open in the middle of the screen.
    if (const QWidget *window = hostWindow(); window && window->isVisible()) {
        // The process gets the window's outer rectangle and its native id; both values are left
        // out when no window is visible.
        frame.values[synclink::kHostWindowValue] = placement::textOf(window->frameGeometry()).toStdString();
        frame.values[synclink::kHostWindowIdValue] = std::to_string(window->winId());
    }

    // This has to precede the next line, which moves the function out of `delivery`.
    opening(frame.callId, delivery);
    m_state->openCalls.emplace(frame.callId, std::move(delivery));
    // The failing reply goes through the queue like a real one, so the callback does not run
    // before the caller has the call id.
    if (!transmit(frame))
        receive(synclink::makeBareReply(frame.callId, false, messages::kStateFailed));
    return QString::fromStdString(frame.callId);
}

bool KCloudSvrProxy::transmit(const Frame &frame)
{
    return m_link->send(frame);
}

void KCloudSvrProxy::receive(const Frame &frame)
{
    // Only a copy is set aside for syncCall(). The frame is still queued, and its dispatch removes
    // the entry from `openCalls`.
    if (frame.kind == FrameKind::Reply && frame.callId == m_state->awaitedCallId)
        m_state->awaitedReply = frame;
    // A slot may open a modal dialog. Run from the socket's signal, it would hold back every later frame.
    QMetaObject::invokeMethod(
        this, [this, frame] { dispatch(frame); }, Qt::QueuedConnection);
}

void KCloudSvrProxy::dispatch(const Frame &frame)
{
    const QString name = QString::fromStdString(frame.name);
    const QMap<QString, QString> values = messages::toQtMap(frame.values);
    switch (frame.kind) {
    case FrameKind::Reply:
        // The entry is taken out before it is called, so a second reply to the same id finds
        // nothing, and the callback is free to make new calls.
        if (const auto call = m_state->openCalls.extract(frame.callId))
            call.mapped()(frame);
        break;
    case FrameKind::SessionChanged:
        applySession(frame.body);
        break;
    case FrameKind::ItemData:
        emit itemDataReceived(name, values);
        break;
    case FrameKind::BackupStatus:
        emit backupStatusReceived(name, values);
        break;
    case FrameKind::Notify:
        // Only the name is passed on for this kind and for broadcasts; their values are not.
        emit signal_notify(name);
        break;
    case FrameKind::Broadcast:
        emit signal_broadcast(name);
        break;
    case FrameKind::Event:
        // This one event has a signal of its own; the others are passed on by name.
        if (name == synclink::kShowPageEvent)
            emit pageRequested(values.value("url"), values.value("title"));
        else
            emit eventReceived(name, values);
        break;
    case FrameKind::Request:
    default: // a kind that this host does not know was refused before it came here
        break;
    }
}

void KCloudSvrProxy::applySession(const std::string &bytes)
{
    // A body that cannot be decoded changes neither the account nor the connection state.
    const auto session = messages::decodeAs<synclink::Session>(bytes);
    if (!session)
        return;
    // The account comes first: whoever hears of the connection asks at once who is signed in.
    setAccount({userOf(*session), toAmounts(session->privileges), toAmounts(session->superVipPrivileges)});
    // The connection counts as established with the first readable session, not when the process
    // starts. That also ends a repair.
    m_events->setConnected(true);
    m_events->setRepairing(false);
}

void KCloudSvrProxy::onProcessGone()
{
    m_state->processWasLost = true;
    // Runs queued, behind the frames that arrived before the loss, so those are still handled with
    // the old account.
    const auto forgetProcess = [this] {
        {
            // The lock ends with this block. Slots of the signals below may call account(), which
            // takes the same mutex and would otherwise block for good.
            const QMutexLocker lock(&m_state->accountMutex);
            m_state->account = {};
        }
        m_events->setConnected(false);
        m_events->setRepairing(false);
        emit nuboProcessStateChanged();
    };
    // Queued ahead of the failing replies, so a callback that hears of its failure already finds
    // the connection reported as down.
    QMetaObject::invokeMethod(this, forgetProcess, Qt::QueuedConnection);
    // receive() merely queues, so `openCalls` does not change during the walk. A reply that
    // syncCall() waits for is set at once and ends its wait.
    for (const auto &call : m_state->openCalls)
        receive(synclink::makeBareReply(call.first, false, messages::kStateFailed));
}

bool KCloudSvrProxy::checkNuboRunning() const
{
    return m_link->isRunning();
}

void KCloudSvrProxy::startNuboProcess(const QString &source, bool showLogin)
{
    if (!checkNuboRunning()) {
        // Only a start after a loss is shown as a repair; the first start is not. applySession()
        // ends the repair.
        if (m_state->processWasLost) {
            QMetaObject::invokeMethod(
                this, [this] { m_events->setRepairing(true); }, Qt::QueuedConnection);
        }
        launch();
        emit nuboProcessStateChanged();
    }
    if (showLogin)
        requestLogin(0, source);
}

void KCloudSvrProxy::launch()
{
    m_link->start();
}

void KCloudSvrProxy::stopNuboProcess()
{
    m_link->stop();
}

qint64 KCloudSvrProxy::nuboProcessId() const
{
    return m_link->processId();
}

KCloudSvrProxy::Account KCloudSvrProxy::account() const
{
    // The copy is made under the lock, so a caller gets user and privileges of the same session
    // and can keep them without locking.
    const QMutexLocker lock(&m_state->accountMutex);
    return m_state->account;
}

void KCloudSvrProxy::setAccount(const Account &account)
{
    const QString userId = account.user.userId;
    // Read before the block below, because currentUser() locks the mutex itself.
    const QString previousUserId = currentUser().userId;
    {
        const QMutexLocker lock(&m_state->accountMutex);
        m_state->account = account;
    }
    // The two differ after the sync process was away, which was not announced as a sign-out.
    const QString announcedUserId = std::exchange(m_state->announcedUserId, userId);
    // After a loss the account is empty while "5" is still the announced id. If the process
    // returns signed out, the user id equals the previous empty one, and only the comparison with
    // "5" reveals the sign-out. The same user told again within a session gives just
    // userInfoChanged().
    if (userId != previousUserId || userId != announcedUserId)
        emit loginStatusChanged();
    emit userInfoChanged();
}

bool KCloudSvrProxy::isLoggedIn() const
{
    return currentUser().signedIn;
}

NuboUserInfo KCloudSvrProxy::currentUser() const
{
    return account().user;
}

bool KCloudSvrProxy::isCloudRestricted() const
{
    return currentUser().cloudRestricted;
}

QVariant KCloudSvrProxy::userValue(const QString &key) const
{
    // The company id is answered as a number, 0 when there is none, and the user id as text; an
    // unknown key gives an invalid value.
    if (key == "companyID")
        return currentUser().companyId.toULongLong();
    if (key == "userID")
        return currentUser().userId;
    return {};
}

bool KCloudSvrProxy::getPrivileges(const QStringList &names,
                                   QMap<QString, kacctoutsdk::_PrivilegeInfo> &privileges) const
{
    // Taken once, so that all names are looked up in the same account even if it is replaced
    // meanwhile.
    const QMap<QString, qint64> amounts = account().privileges;
    bool found = false;
    for (const QString &name : names) {
        if (amounts.contains(name)) {
            privileges.insert(name, {name, amounts.value(name)});
            found = true;
        }
    }
    // True as soon as one name is known; names without an amount get no entry, so the caller has
    // to check each one.
    return found;
}

QMap<QString, qint64> KCloudSvrProxy::getPrivilegeInfoMap(int vipLevel, bool) const
{
    Account current = account();
    // This table is answered whatever level the user has, and its amounts are not converted.
    if (VipType(vipLevel) == VipType::SuperVip)
        return current.superVipPrivileges;
    // For the other levels only the user's own can be answered.
    if (VipType(vipLevel) != current.user.vipType)
        return {};
    // Whole megabytes, rounded down: 1073741824 becomes 1024, and an amount below 1048576 becomes
    // 0. getPrivileges() gives the same amounts unconverted.
    for (qint64 &amount : current.privileges)
        amount /= kMegabyte;
    return current.privileges;
}

void KCloudSvrProxy::requestLogin(int mode, const QString &source, const QString &account)
{
    // If the process still cannot take the request, send() answers it with a failure, and the
    // callback below emits loginRequestFailed().
    startNuboProcess();
    request("login", {{"mode", QString::number(mode)}, {"source", source}, {"account", account}}, this,
            [this](bool ok, const NuboIpcResult &result) {
                if (!messages::succeeded(ok, result))
                    emit loginRequestFailed();
            });
    // Emitted without waiting for the answer. Replies are queued, so this signal comes before a
    // loginRequestFailed() of the same request.
    emit startNuboCheck();
}
