/*
 * Turns the shell's cloud requests either into signals that ask the host to show something, or
 * into messages for the sync process sent through asyncCall() and request(). Text from a caller
 * becomes a page address only if isWebAddress() accepts it; otherwise it is refused or encoded
 * into the query of a fixed address. The account questions read currentUser() afresh on each call,
 * so nothing is cached here.
 */
#include "shell/cloudsvrproxy.h"

#include "messages/nubo.h"

#include <QUrl>

namespace {

constexpr char kMembershipPage[] = "https://vip.knubo.example/upgrade?source=";
constexpr char kLoginHelpPage[] = "https://help.knubo.example/login";

bool isWebAddress(const QString &text)
{
    const QUrl url(text);
    return url.isValid() && !url.host().isEmpty() && (url.scheme() == "https" || url.scheme() == "http");
}

} // namespace

QString KZephCloudSvrProxy::nuboIpcCall(const tyx::nubo::NuboIpcArg &argument, QObject *receiver,
                                        const QString &replySlot)
{
    return asyncCall(messages::kGenericMethod, argument, receiver, replySlot);
}

VipType KZephCloudSvrProxy::getVipType() const
{
    return currentUser().vipType;
}

bool KZephCloudSvrProxy::isAutoRoamingMode() const
{
    return currentUser().roamingMode == kRoamingModeAuto;
}

void KZephCloudSvrProxy::openPaymentPage(const QString &target, const QString &title, bool, QObject *)
{
    // An entrance name is percent-encoded so that it stays one query value: "a&b" ends up as
    // "source=a%26b" and cannot start a second parameter.
    const QString url = isWebAddress(target) ? target : kMembershipPage + QString(QUrl::toPercentEncoding(target));
    emit pageRequested(url, title.isEmpty() ? tr("Membership") : title);
}

bool KZephCloudSvrProxy::safeOpenUrl(const QString &url)
{
    if (!isWebAddress(url))
        return false;
    emit pageRequested(url, QUrl(url).host());
    return true;
}

void KZephCloudSvrProxy::openVirtualCloudDisk(const QString &, const QString &fileId, const QString &path,
                                              const QString &, bool)
{
    emit cloudDiskRequested(fileId, path);
}

void KZephCloudSvrProxy::openNewVirtualCloudDisk(const QString &path)
{
    emit cloudDiskRequested({}, path);
}

void KZephCloudSvrProxy::showHistoryVersion(const QString &fileId, const QString &groupId, const QString &fileName,
                                            const QString &source, int mode, const QString &extra)
{
    // No callback goes along, so the caller does not learn whether the request succeeded.
    request("showHistoryVersion", {{"fileId", fileId},
                                   {"groupId", groupId},
                                   {"fileName", fileName},
                                   {"source", source},
                                   {"mode", QString::number(mode)},
                                   {"extra", extra}});
}

QString KZephCloudSvrProxy::showSecretFolderUnlockDlg(const QString &source, QObject *receiver,
                                                      const QString &replySlot)
{
    tyx::nubo::ShowSecretFolderUnlockDlgArg argument;
    argument.extraParam["handleSource"] = source.toStdString();
    return asyncCall("showSecretFolderUnlockDlg", argument, receiver, replySlot);
}

bool KZephCloudSvrProxy::startDiagnosis(int scene, const QString &source, int &method, const QString &extra)
{
    // A process that has started but not yet connected counts as away too, because the test is on
    // the connection and not on the process.
    if (!nuboEventObject()->isConnected()) {
        method = DiagnosisByUrl;
        return safeOpenUrl(kLoginHelpPage);
    }
    method = DiagnosisByNubo;
    request("startDiagnosis", {{"scene", QString::number(scene)}, {"source", source}, {"extra", extra}});
    return true;
}
