/*
 * Plays the sync process for the real proxy. A frame that the proxy sends reaches transmit(),
 * which turns it into a Request, records it and passes it to run(). There the script for its
 * method sees it, or it waits in the held list until release(). Replies are built as frames with
 * the request's call id and go back through receive(), so the proxy handles them like real ones.
 * The running flag decides whether frames go through at all; stopNuboProcess() clears it, and
 * launch() or finishStart() sets it.
 */
#include "support/scriptedproxy.h"

#include "messages/synclink.h"
#include "support/clock.h"
#include "support/files.h"

#include <gtest/gtest.h>

namespace test {
namespace {

NuboIpcResult withValues(const Values &values)
{
    NuboIpcResult result;
    result.resultMap = messages::toStdMap(values);
    return result;
}

synclink::Frame refusalOf(const std::string &callId, const messages::Message &result)
{
    // Made as a success first, so that the frame keeps the result in its body although ok is
    // false.
    synclink::Frame frame = synclink::makeReply(callId, result);
    frame.ok = false;
    return frame;
}

Request toRequest(const synclink::Frame &frame)
{
    Request request{QString::fromStdString(frame.callId), QString::fromStdString(frame.name), {}, {}, frame.body};
    // A generic call carries the real method inside its body. Scripts and requests() therefore go
    // by the inner name, while the body stays that of the outer call.
    if (frame.name == messages::kGenericMethod) {
        const auto generic = request.as<tyx::nubo::NuboIpcArg>();
        request.method = QString::fromStdString(generic.method);
        request.arguments = messages::toQtMap(generic.argMap);
    } else if (frame.bodyType == synclink::kStringListType) {
        request.list = messages::toQtList(request.as<tyx::nubo::StringListArg>().arguments);
    }
    return request;
}

} // namespace

NuboUserInfo sampleUser()
{
    NuboUserInfo user;
    user.userId = "1001";
    user.userName = "Ada Lindqvist";
    user.appCacheFolder = homePath("cache/app");
    user.userCacheFolder = homePath("cache/1001");
    user.roamingMode = kRoamingModeManual;
    user.vipType = VipType::Free;
    user.signedIn = true;
    return user;
}

ScriptedProxy::ScriptedProxy(QObject *parent)
    : KZephCloudSvrProxy(parent)
{
    nuboEventObject()->setConnected(true);
}

void ScriptedProxy::answer(const QString &method, const Values &values)
{
    on(method, [this, values](const Request &request) { reply(request, values); });
}

void ScriptedProxy::answer(const QString &method, const messages::Message &result)
{
    // The result is encoded once, with an empty call id, so it need not outlive this call. Each
    // request then puts its own id into the frame, which is why the lambda is mutable.
    on(method, [this, frame = synclink::makeReply({}, result)](const Request &request) mutable {
        frame.callId = request.callId.toStdString();
        receive(frame);
    });
}

void ScriptedProxy::answerText(const QString &method, const QString &resultString)
{
    NuboIpcResult result;
    result.resultString = resultString.toStdString();
    answer(method, result);
}

void ScriptedProxy::answerList(const QString &method, const QStringList &resultList)
{
    NuboIpcResult result;
    result.resultList = messages::toStdList(resultList);
    answer(method, result);
}

void ScriptedProxy::fail(const QString &method, int state)
{
    on(method, [this, state](const Request &request) { replyFailure(request, state); });
}

void ScriptedProxy::refuse(const QString &method)
{
    on(method, [this](const Request &request) { replyRefusal(request); });
}

void ScriptedProxy::refuse(const QString &method, const Values &values)
{
    refuse(method, withValues(values));
}

void ScriptedProxy::refuse(const QString &method, const messages::Message &result)
{
    on(method, [this, frame = refusalOf({}, result)](const Request &request) mutable {
        frame.callId = request.callId.toStdString();
        receive(frame);
    });
}

void ScriptedProxy::hold(const QString &method)
{
    // Only later calls are affected: with no script, run() puts them in the held list.
    m_scripts.remove(method);
}

void ScriptedProxy::drop(const QString &method)
{
    // An empty script still counts as a script, so run() does not hold the call and release() has
    // nothing to find.
    on(method, [](const Request &) {});
}

void ScriptedProxy::on(const QString &method, std::function<void(const Request &)> script)
{
    // Calls already held do not see the new script until release() runs them.
    m_scripts[method] = std::move(script);
}

void ScriptedProxy::reply(const Request &request, const Values &values)
{
    // A KRpcResponse reads the same bytes, and a typed result its state.
    reply(request, withValues(values));
}

void ScriptedProxy::reply(const Request &request, const messages::Message &result)
{
    receive(synclink::makeReply(request.callId.toStdString(), result));
}

void ScriptedProxy::replyFailure(const Request &request, int state)
{
    receive(synclink::makeBareReply(request.callId.toStdString(), true, state));
}

void ScriptedProxy::replyRefusal(const Request &request)
{
    // With state 0, so that a receiver that overlooks the flag is caught.
    receive(synclink::makeBareReply(request.callId.toStdString(), false, messages::kStateOk));
}

void ScriptedProxy::replyRefusal(const Request &request, const Values &values)
{
    replyRefusal(request, withValues(values));
}

void ScriptedProxy::replyRefusal(const Request &request, const messages::Message &result)
{
    receive(refusalOf(request.callId.toStdString(), result));
}

void ScriptedProxy::replyAgain(const Request &request, const Values &values, bool ok)
{
    replyAgain(request, withValues(values), ok);
}

void ScriptedProxy::replyAgain(const Request &request, const messages::Message &result, bool ok)
{
    // The proxy forgets a call once it is answered, so this goes to the caller's slot itself, from the event loop.
    const std::string callId = request.callId.toStdString();
    synclink::Frame frame = ok ? synclink::makeReply(callId, result) : refusalOf(callId, result);
    // Entries stay in this map after the reply, which is what makes a second answer possible.
    const Delivery delivery = m_deliveries.value(request.callId);
    ASSERT_TRUE(delivery) << "no call " << qPrintable(request.callId);
    QMetaObject::invokeMethod(
        this, [delivery, frame] { delivery(frame); }, Qt::QueuedConnection);
}

void ScriptedProxy::release(const QString &method)
{
    // The list is emptied before the loop because run() may append to it, either for a method that
    // still has no script or for a new call made by a script. With rename, upload and rename held,
    // release("rename") runs the first and third and leaves upload held.
    for (const Request &request : std::exchange(m_held, {})) {
        if (request.method == method)
            run(request);
        else
            m_held.append(request);
    }
    settle();
}

QList<Request> ScriptedProxy::requests(const QString &method) const
{
    QList<Request> matching;
    for (const Request &request : m_requests) {
        if (method.isEmpty() || request.method == method)
            matching.append(request);
    }
    return matching;
}

Request ScriptedProxy::last(const QString &method) const
{
    const QList<Request> matching = requests(method);
    // The test fails but goes on, and the caller gets an empty Request, as value(-1) returns a
    // default one.
    EXPECT_FALSE(matching.isEmpty()) << "no request " << qPrintable(method);
    return matching.value(matching.size() - 1);
}

void ScriptedProxy::openVirtualCloudDisk(const QString &userId, const QString &fileId, const QString &path,
                                         const QString &source, bool newWindow)
{
    m_cloudDiskOpenings.append({userId, fileId, path, source, newWindow});
    KZephCloudSvrProxy::openVirtualCloudDisk(userId, fileId, path, source, newWindow);
}

void ScriptedProxy::signIn(const NuboUserInfo &user)
{
    // Changing a copy of the account keeps the privileges set before, whereas signOut() clears
    // them along with the user.
    Account changed = account();
    changed.user = user;
    setAccount(changed);
}

void ScriptedProxy::signOut()
{
    setAccount({});
}

void ScriptedProxy::setPrivilege(const QString &name, qint64 bytes)
{
    Account changed = account();
    changed.privileges.insert(name, bytes);
    setAccount(changed);
}

void ScriptedProxy::setSuperVipPrivilege(const QString &name, qint64 megabytes)
{
    Account changed = account();
    changed.superVipPrivileges.insert(name, megabytes);
    setAccount(changed);
}

void ScriptedProxy::stopNuboProcess()
{
    // While disconnected, the account saved earlier is kept, so a second stop does not replace
    // what finishStart() will restore.
    if (nuboEventObject()->isConnected())
        m_accountAtStop = account();
    // Cleared before the proxy hears of the end, so a call made in response is not run. The held
    // calls go too, or a later release() would answer calls of the dead process.
    m_running = false;
    m_held.clear();
    onProcessGone();
    settle();
}

void ScriptedProxy::finishStart()
{
    settle();
    m_running = true;
    // The account is in place before the connection is, so whoever reacts to connecting already
    // finds the user signed in.
    setAccount(m_accountAtStop);
    nuboEventObject()->setConnected(true);
    nuboEventObject()->setRepairing(false);
}

void ScriptedProxy::launch()
{
    m_running = true;
    ++m_startCount;
}

bool ScriptedProxy::transmit(const synclink::Frame &frame)
{
    const Request request = toRequest(frame);
    // Recorded even when the process is down, so requests() also lists calls that did not go
    // through.
    m_requests.append(request);
    if (m_running)
        run(request);
    // Read after the script has run: a script that stops the process makes its own call count as
    // not sent.
    return m_running;
}

void ScriptedProxy::opening(const std::string &callId, const Delivery &delivery)
{
    // Kept for replyAgain(), which bypasses the proxy's own record of open calls.
    m_deliveries.insert(QString::fromStdString(callId), delivery);
}

void ScriptedProxy::run(const Request &request)
{
    // The script is a copy, so it may call on() or hold() for its own method while it runs. A
    // missing entry gives an empty function, and the call is held.
    if (const auto script = m_scripts.value(request.method))
        script(request);
    else
        m_held.append(request);
}

} // namespace test
