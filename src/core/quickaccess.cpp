#include "core/quickaccess.h"

#include "config/log.h"
#include "config/telemetry.h"
#include "core/broadcast.h"
#include "core/requests.h"
#include "core/textcompare.h"
#include "runtime/settings.h"
#include "shell/cloudsvrproxy.h"

#include <QFileInfo>
#include <QUrl>

#include <utility>

namespace {

constexpr LogModule kLog{"quickaccess"};
constexpr int kDefaultMinIntervalSeconds = 2;

constexpr char kTypeFile[] = "file";
constexpr char kTypeFolder[] = "folder";
constexpr char kTypeUrl[] = "url";
constexpr char kTypeApp[] = "app";

QString appIdOf(const tyx::nubo::QuickAccessItem &item)
{
    if (!equalsAnyCase(QString::fromStdString(item.type), kTypeApp))
        return {};
    for (const auto &[key, value] : item.extraParam) {
        if (equalsAnyCase(QString::fromStdString(key), "appId"))
            return QString::fromStdString(value);
    }
    return {};
}

QString reportedType(const QString &type)
{
    if (equalsAnyCase(type, kTypeFile))
        return QStringLiteral("cloud_file");
    if (equalsAnyCase(type, kTypeFolder))
        return QStringLiteral("cloud_folder");
    return type;
}

void reportPin(const QString &entrance, bool pinned, const SetQuickAccessItemResult &result)
{
    EventFields fields{
        {"position", entrance.section('_', 0, 0)}, {"behavior", "add_quickaccess"}, {"entrance", entrance}};
    if (pinned) {
        fields["satus"] = "success";
        fields["type"] = reportedType(QString::fromStdString(result.item.type));
        fields["doctype"] = QFileInfo(QString::fromStdString(result.item.name)).suffix();
    } else {
        fields["satus"] = "fail:" + QString::fromStdString(result.message);
    }
    postGeneralEvent("cloud_clientfunctions_homepage_pin2quickaccess", fields);
}

} // namespace

bool hasHost(const QString &url)
{
    const QUrl parsed(url, QUrl::TolerantMode);
    return parsed.isValid() && !parsed.host().isEmpty();
}

KZephItemQuickAccess::KZephItemQuickAccess(QObject *parent)
    : QObject(parent)
{
    const KZephCloudSvrProxy *proxy = cloudProxy();
    if (!proxy)
        return;
    connect(proxy, &KZephCloudSvrProxy::loginStatusChanged, this, &KZephItemQuickAccess::onLoginStatusChanged);
    connect(proxy, &KZephCloudSvrProxy::signal_notify, this, &KZephItemQuickAccess::onLoginNotify);
    connect(proxy, &KZephCloudSvrProxy::signal_broadcast, this, &KZephItemQuickAccess::onNotifyBroadcast);
    onLoginStatusChanged();
}

bool KZephItemQuickAccess::checkRequestInterval() const
{
    static const int minInterval =
        nxl::KPluginsSettings().value("knubodlg/requestQuickAccessMinInterval", kDefaultMinIntervalSeconds).toInt();
    return !m_lastRequestTime.isValid() || m_lastRequestTime.secsTo(QDateTime::currentDateTime()) > minInterval;
}

bool KZephItemQuickAccess::processPinFileToQuickAccessRequest(const QString &fileId, const QString &groupId,
                                                              const QString & /*name*/, const QString &entrance,
                                                              const QObject *requester)
{
    if (fileId.isEmpty()) {
        kLog.error("%1 Incomplete parameters!", functionName());
        return false;
    }
    if (!groupId.isEmpty()) {
        requestPin(
            {.fileId = fileId, .groupId = groupId, .type = kTypeFile, .entrance = entrance, .requester = requester});
        return true;
    }

    kLog.error("%1 fetchGroupId:%2!", functionName(), fileId);
    const QString query = JsonHelper::convertQJsonToString({{"fileId", fileId}});
    m_entrances.insert(request::callWithList("getFileInfo", {query}, this, "onGetGroupIdFinished"), entrance);
    return true;
}

bool KZephItemQuickAccess::processPinUrlToQuickAccessRequest(const QString &url, const QString &fileId,
                                                             const QString &title, const QString &entrance,
                                                             const QObject *requester)
{
    requestPin(
        {.fileId = fileId, .type = kTypeUrl, .url = url, .title = title, .entrance = entrance, .requester = requester});
    return true;
}

bool KZephItemQuickAccess::processPinWebAppToQuickAccessRequest(const QString &appId, const QString &title,
                                                                const QString &url, const QString &entrance,
                                                                const QObject *requester)
{
    requestPin(
        {.appId = appId, .type = kTypeApp, .url = url, .title = title, .entrance = entrance, .requester = requester});
    return true;
}

void KZephItemQuickAccess::onGetGroupIdFinished(bool ok, const QString &callId, const KRpcResponse &response)
{
    const QString entrance = m_entrances.take(callId);
    const QJsonObject file = reply::json(response, "result");
    const QString fileId = file["fileId"].toString();
    if (!ok || fileId.isEmpty()) {
        showFailure(tr("add failed: unable to obtain file information."));
        return;
    }
    requestPin({.fileId = fileId, .groupId = file["groupId"].toString(), .type = kTypeFile, .entrance = entrance});
}

void KZephItemQuickAccess::requestPin(const PendingPinRequest &pin)
{
    m_lastRequestTime = QDateTime::currentDateTime();
    if (m_loggedIn && m_stateKnown && m_enabled) {
        sendPin(pin);
        return;
    }

    m_pending.append(pin);
    if (!m_loggedIn) {
        if (KZephCloudSvrProxy *proxy = cloudProxy()) {
            m_waitingForLogin = true;
            proxy->requestLogin(0, {}, {});
        }
    } else if (!m_stateKnown) {
        m_waitingForState = true;
    } else {
        runEnableFlow();
    }
}

void KZephItemQuickAccess::sendPin(const PendingPinRequest &pin)
{
    if (pin.type != kTypeFile && !hasHost(pin.url))
        return;

    tyx::nubo::SetQuickAccessItemArg arg;
    arg.fileId = pin.fileId.toStdString();
    arg.groupId = pin.groupId.toStdString();
    arg.dstLowId = "0";
    arg.dstHighId = "1";
    arg.type = pin.type.toStdString();
    arg.url = pin.url.toStdString();
    arg.title = pin.title.toStdString();
    arg.appId = pin.appId.toStdString();

    const QString callId = request::send("setQuickAccessItem", arg, this, "onSetQuickAccessItem");
    m_requesters.insert(callId, pin.requester);
    m_entrances.insert(callId, pin.entrance);
}

void KZephItemQuickAccess::sendNextPendingPin()
{
    if (!m_pending.isEmpty())
        sendPin(m_pending.takeFirst());
}

void KZephItemQuickAccess::onSetQuickAccessItem(bool ok, const QString &callId, const SetQuickAccessItemResult &result)
{
    const QPointer<const QObject> requester = m_requesters.take(callId);
    const QString entrance = m_entrances.take(callId);

    if (!reply::succeeded(ok, result)) {
        const QString message = QString::fromStdString(result.message);
        showFailure(message.isEmpty() ? offlineText() : tr("Failed add to Quick Access:%1").arg(message));
        emit pinResultInform(false, requester, {}, {}, {}, {}, {});
        reportPin(entrance, false, result);
        return;
    }

    showSuccess(tr("Added to \"Home > Documents > Quick Access\""));
    const QPointer self(this);
    const tyx::nubo::QuickAccessItem &item = result.item;
    emit pinResultInform(true, requester, {}, QString::fromStdString(item.fileId), QString::fromStdString(item.groupId),
                         QString::fromStdString(item.url), appIdOf(item));
    reportPin(entrance, true, result);
    if (self)
        sendNextPendingPin();
}

void KZephItemQuickAccess::runEnableFlow()
{
    const QPointer self(this);
    const int answer = showEnableQuickAccessDlg();
    if (!self)
        return;

    if (answer == kGuideAccepted)
        request::send("enableQuickAccess", tyx::nubo::EnableQuickAccessArg(), this, "onEnableQuickAccess");
    else
        m_pending.clear();
}

void KZephItemQuickAccess::onEnableQuickAccess(bool ok, const QString &, const EnableQuickAccessResult &result)
{
    if (!reply::succeeded(ok, result)) {
        showFailure(offlineText());
        return;
    }
    m_enabled = true;
    sendNextPendingPin();
}

void KZephItemQuickAccess::onQueryQuickAccessState(bool ok, const QString &, const QueryQuickAccessStateResult &result)
{
    if (!reply::succeeded(ok, result) && !result.fromCache)
        return;

    m_enabled = result.enabled;
    m_stateKnown = true;
    const bool awaited = m_waitingForLogin || m_waitingForState;
    m_waitingForLogin = false;
    m_waitingForState = false;
    if (m_enabled)
        sendNextPendingPin();
    else if (awaited && !m_pending.isEmpty())
        runEnableFlow();
}

void KZephItemQuickAccess::onLoginStatusChanged()
{
    const KZephCloudSvrProxy *proxy = cloudProxy();
    if (!proxy)
        return;

    m_loggedIn = proxy->isLoggedIn();
    if (m_loggedIn)
        request::send("queryQuickAccessState", tyx::nubo::QueryQuickAccessStateArg(), this, "onQueryQuickAccessState");
    else
        stopWaitingForLogin();
}

void KZephItemQuickAccess::onLoginNotify(const QString &message)
{
    if (equalsAnyCase(message, "logincancel"))
        stopWaitingForLogin();
}

void KZephItemQuickAccess::stopWaitingForLogin()
{
    m_waitingForLogin = false;
    m_pending.clear();
}

void KZephItemQuickAccess::onNotifyBroadcast(const QString &message)
{
    const QString status = broadcastValue(message, "quickAccessEnableStatusChange");
    if (!status.isEmpty())
        m_enabled = equalsAnyCase(status, "true");
}

void KZephItemQuickAccess::verifyQuickAccessItem(const QString &key, const QString &type, const QObject *requester)
{
    if (key.isEmpty() || type.isEmpty()) {
        kLog.error("verify quick qccess item failed! reason:Incomplete parameters, key = %1, type = %2", key, type);
        return;
    }

    tyx::nubo::VerifyQuickAccessItemArg arg;
    arg.key = key.toStdString();
    arg.type = type.toStdString();
    const QString callId = request::send("verifyQuickAccessItem", arg, this, "onVerifyQuickAccessItem");
    m_requesters.insert(callId, requester);
    m_verifyKeys.insert(callId, key);
}

void KZephItemQuickAccess::onVerifyQuickAccessItem(bool ok, const QString &callId,
                                                   const VerifyQuickAccessItemResult &result)
{
    const QPointer<const QObject> requester = m_requesters.take(callId);
    const QString key = m_verifyKeys.take(callId);
    if (!reply::succeeded(ok, result))
        emit vertifyResultInform(false, requester, key);
    else
        emit vertifyResultInform(result.verified, requester,
                                 result.message.empty() ? key : QString::fromStdString(result.message));
}

QString KZephItemQuickAccess::offlineText()
{
    return tr("Not connected to the network, please check the network and try again");
}
