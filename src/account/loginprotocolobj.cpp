#include "account/loginprotocolobj.h"

#include "account/agreements.h"
#include "account/loginprotocoldlg.h"
#include "config/log.h"
#include "core/currentuser.h"
#include "core/requests.h"

#include "runtime/settings.h"
#include "shell/cloudsvrproxy.h"
#include "shell/mainwindow.h"

#include <QDateTime>

namespace {

constexpr LogModule kLog{"knubodlg"};
constexpr int kSignInWindowMs = 10000;

} // namespace

KNuboLoginProtocolObj::KNuboLoginProtocolObj(QObject *parent)
    : QObject(parent)
{
    m_startClock.start();
}

// The dialog is modal and belongs to the host's window: it would stay, and its answer would reach nobody.
KNuboLoginProtocolObj::~KNuboLoginProtocolObj()
{
    withdrawDialog();
}

void KNuboLoginProtocolObj::startCheck()
{
    m_startClock.restart();
    if (const KZephCloudSvrProxy *proxy = cloudProxy()) {
        connect(proxy, &KZephCloudSvrProxy::loginStatusChanged, this, &KNuboLoginProtocolObj::onLoginStatusChanged,
                Qt::UniqueConnection);
        onLoginStatusChanged();
    }
}

void KNuboLoginProtocolObj::onLoginStatusChanged()
{
    const NuboUserInfo user = KNuboDlgHelper::getNuboUserInfo();
    m_userId = user.signedIn ? user.userId : QString();
    if (user.signedIn && !std::exchange(m_requested, true) && m_startClock.elapsed() < kSignInWindowMs)
        requestNeedUpdateProtocolInfo();

    if (!isAskingUserSignedIn())
        withdrawDialog();
}

void KNuboLoginProtocolObj::withdrawDialog()
{
    if (!m_dialog)
        return;
    // Deleting it takes away a dialog that it has opened in turn.
    m_dialog->setVisible(false);
    std::exchange(m_dialog, nullptr)->deleteLater();
}

void KNuboLoginProtocolObj::requestNeedUpdateProtocolInfo()
{
    kLog.info("KNuboLoginProtocolObj::requestNeedUpdateProtocolInfo");
    m_askingUserId = m_userId;
    request::call("getNeedShowUpdateProtocolInfo", {}, this, "on_getNeedUpdateProtocolInfo");
}

void KNuboLoginProtocolObj::on_getNeedUpdateProtocolInfo(bool ok, const QString &, const NuboIpcResult &result)
{
    if (!ok || !isAskingUserSignedIn())
        return;

    QString logText;
    QMap<ProtocolType, QVariantMap> records;
    for (const auto &[name, text] : result.resultMap) {
        logText += QString::fromStdString(name + ":" + text + "; ");
        const ProtocolType type = protocolTypeNamed(QString::fromStdString(name));
        if (!text.empty() && type != ProtocolType::Other)
            records.insert(type, JsonHelper::convertStringToQJson(QString::fromStdString(text)).toVariantMap());
    }
    m_queue = records.values();
    kLog.info("KNuboLoginProtocolObj::on_getNeedUpdateProtocolInfo %1", logText);
    onShowProtocolDlg();
}

void KNuboLoginProtocolObj::onShowProtocolDlg()
{
    const QVariantMap record = m_queue.isEmpty() ? QVariantMap() : m_queue.takeFirst();
    if (record.isEmpty() || !isAskingUserSignedIn())
        return;

    if (!m_dialog) {
        m_dialog = new KNuboLoginProtocolDlg(KZephApplication::findRelativeZephMainWindow(this, true));
        connect(m_dialog, &QDialog::finished, this, &KNuboLoginProtocolObj::onDlgFnished);
    }
    m_dialog->setProtocolInfo(record);
    m_dialog->setVisible(true);
}

void KNuboLoginProtocolObj::onDlgFnished(int result)
{
    if (!m_dialog) {
        kLog.info("KNuboLoginProtocolObj::onDlgFnished dlg null");
        return;
    }
    kLog.info("KNuboLoginProtocolObj::onDlgFnished");
    // The dialog only awaits its deletion now: the next agreement needs a new one.
    const QVariantMap record = std::exchange(m_dialog, nullptr)->protocolInfo();
    const QString name = record.value("name").toString();
    const QString id = record.value("id").toString();

    if (result == QDialog::Accepted) {
        kLog.info("KNuboLoginProtocolObj::onDlgFnished bAccepted");
        nxl::KTYXCloudSettings().remove(rejectRecordGroup(m_userId, name));
        request::call("agreementProtocol", {{"id", id}});
        QMetaObject::invokeMethod(this, &KNuboLoginProtocolObj::onShowProtocolDlg, Qt::QueuedConnection);
        return;
    }
    if (protocolTypeNamed(name) != ProtocolType::Other)
        setRejectRecord(name, id);
    else
        kLog.info("KNuboLoginProtocolObj::onDlgFnished agreement reject other");
    m_queue.clear();
}

void KNuboLoginProtocolObj::setRejectRecord(const QString &name, const QString &id)
{
    if (!nxl::KTYXCloudSettings().contains(rejectRecordGroup(m_userId, name) + '/' + rejectkey::kLastTime))
        kLog.info("KNuboLoginProtocolObj::setRejectRecord not has last time");
    saveRejectRecord(name, QDateTime::currentDateTime(), {id});
    kLog.info("KNuboLoginProtocolObj::setRejectRecord reject %1", name);
}

void KNuboLoginProtocolObj::saveRejectRecord(const QString &name, const QDateTime &time, const QStringList &ids)
{
    const auto seconds = uint(time.toSecsSinceEpoch());
    nxl::KTYXCloudSettings settings;
    settings.setValue("usercenter/lastRejectedProtocolTime", seconds);
    settings.beginGroup(rejectRecordGroup(m_userId, name));
    settings.setValue(rejectkey::kLastTime, seconds);
    settings.setValue(rejectkey::kIds, ids.join(','));
    if (canStopReminding(protocolTypeNamed(name)))
        settings.setValue(rejectkey::kFirstShow, false);
}
