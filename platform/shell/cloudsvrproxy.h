#pragma once

#include "messages/codec.h"
#include "shell/privilegeinfo.h"
#include "shell/userinfo.h"

#include <QMap>
#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;
class SyncProcessLink;

namespace synclink {
class Frame;
}
namespace tyx::nubo {
class NuboIpcArg;
class NuboIpcResult;
} // namespace tyx::nubo

/// Tells when the sync process comes, goes and is being restarted.
class KNuboEventObject : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    bool isConnected() const { return m_connected; }
    void setConnected(bool connected);
    void setRepairing(bool repairing);

public slots:
    void checkConnectServerState(bool &connected) const { connected = m_connected; }

signals:
    void SocketConnected();
    void SocketDisConnected();
    void signal_notifyNuboProcessRepairStatusChanged(bool repairing, const QMap<QString, QString> &details);

private:
    bool m_connected = false;
    bool m_repairing = false;
};

/// Carries requests to the sync process, and knows who is signed in there.
///
/// A call returns its identifier and is answered later, never inside the send, in the receiver's slot of the given
/// bare name: (bool ok, QString callId, result). A missing slot or a dead receiver drops the answer. A call that the
/// sync process cannot take, or leaves open when it goes, is answered with ok false.
///
/// Calls are made on the user-interface thread; the questions about the user may come from any thread.
class KCloudSvrProxy : public QObject
{
    Q_OBJECT

public:
    explicit KCloudSvrProxy(QObject *parent = nullptr);
    ~KCloudSvrProxy() override;

    /// Sends the message structure that `argument` names. Empty, with nothing sent, for an unknown type name.
    QString asyncCall(const QString &method, QGenericArgument argument, QObject *receiver = nullptr,
                      const QString &replySlot = {});

    /// Sends any structure. A slot that takes a std::string as its result receives the encoded bytes.
    QString asyncCall(const QString &method, const messages::Message &argument, QObject *receiver = nullptr,
                      const QString &replySlot = {});

    /// Sends a list of texts; the result is a KRpcResponse.
    QString asyncCall(const QString &method, const QStringList &arguments, QObject *receiver = nullptr,
                      const QString &replySlot = {});

    /// The result is the reply's own, to be taken from: a listing of a big cloud holds megabytes.
    using GenericReply = std::function<void(bool ok, tyx::nubo::NuboIpcResult &result)>;

    /// A generic request of the host's own. `done` runs only while `context` lives.
    QString request(const QString &method, const QMap<QString, QString> &arguments = {}, QObject *context = nullptr,
                    GenericReply done = {});

    /// Sends a list of texts and waits for the answer's "result", at most `timeoutMs` (0: a short default).
    /// Without an answer it gives `fallback`.
    QString syncCall(const QString &method, const QStringList &arguments, int timeoutMs = 0,
                     const QString &fallback = {});

    /// True from the start of the sync process, which is before it has connected, to its end.
    virtual bool checkNuboRunning() const;
    /// Started and not connected yet: it may wait for the sync process of a host that has ended to let go of the data
    /// folder, which takes as long as that one takes to end.
    bool isNuboStarting() const { return checkNuboRunning() && !m_events->isConnected(); }

    /// Starts the sync process unless it runs. With `showLogin` it asks the user to sign in if nobody is.
    void startNuboProcess(const QString &source = {}, bool showLogin = false);
    virtual void stopNuboProcess();
    qint64 nuboProcessId() const;
    KNuboEventObject *nuboEventObject() const { return m_events; }

    /// False as well while the sync process is away.
    bool isLoggedIn() const;
    NuboUserInfo currentUser() const;

    /// Whether the account's administrator has turned uploads off.
    bool isCloudRestricted() const;

    /// A value of the account by name: "companyID" (0 for a personal account) or "userID".
    QVariant userValue(const QString &key) const;

    /// Adds those of the named privileges that the account has; false when it has none of them.
    bool getPrivileges(const QStringList &names, QMap<QString, kacctoutsdk::_PrivilegeInfo> &privileges) const;

    /// The privileges of a membership level, in megabytes; known for the super VIP and for the account's own level.
    /// They are always current, so `refresh` changes nothing.
    QMap<QString, qint64> getPrivilegeInfoMap(int vipLevel, bool refresh) const;

    /// Shows the login window, starting the sync process if need be.
    void requestLogin(int mode = 0, const QString &source = {}, const QString &account = {});

signals:
    /// A user signed in or out. The sync process going away is no sign-out: the event object tells of that.
    void loginStatusChanged();
    /// Anything about the account changed, such as its privileges or its roaming mode.
    void userInfoChanged();
    /// A sign-in is being tried.
    void startNuboCheck();
    /// The sync process was started, or has ended, whether it had connected or not; the event object tells when it
    /// connects.
    void nuboProcessStateChanged();
    /// The sync process could not be asked for its login window.
    void loginRequestFailed();
    void signal_notify(const QString &text);
    void signal_broadcast(const QString &text);

    void itemDataReceived(const QString &path, const QMap<QString, QString> &itemData);
    void backupStatusReceived(const QString &path, const QMap<QString, QString> &status);
    /// Whatever else the sync process tells the host.
    void eventReceived(const QString &name, const QMap<QString, QString> &values);
    /// The host should show this web page.
    void pageRequested(const QString &url, const QString &title);

protected:
    struct Account
    {
        NuboUserInfo user;
        QMap<QString, qint64> privileges;
        QMap<QString, qint64> superVipPrivileges;
    };

    using Delivery = std::function<void(const synclink::Frame &reply)>;

    virtual void launch();
    /// False when there is no sync process to take the frame.
    virtual bool transmit(const synclink::Frame &frame);
    /// Learns how the reply to this call will reach its caller; before the call is transmitted.
    virtual void opening(const std::string & /*callId*/, const Delivery & /*delivery*/) {}

    /// Takes a frame of the sync process; it is acted on from the event loop.
    void receive(const synclink::Frame &frame);
    /// Fails the calls that are open now, after the frames that have already arrived.
    void onProcessGone();

    Account account() const;
    void setAccount(const Account &account);

private:
    struct State;

    QString send(const QString &method, const QByteArray &typeName, const messages::Message &argument,
                 Delivery delivery);
    void dispatch(const synclink::Frame &frame);
    void applySession(const std::string &bytes);

    std::unique_ptr<State> m_state;
    KNuboEventObject *m_events;
    SyncProcessLink *m_link;
};

/// The proxy as the suite's shell offers it: with the dialogs and pages of the cloud service, and the road to the
/// add-in's co-editing checks.
class KZephCloudSvrProxy : public KCloudSvrProxy
{
    Q_OBJECT

public:
    /// How startDiagnosis went about it.
    enum DiagnosisMethod { DiagnosisByUrl = 1, DiagnosisByQuon = 2, DiagnosisByNubo = 3 };

    using KCloudSvrProxy::KCloudSvrProxy;

    QString nuboIpcCall(const tyx::nubo::NuboIpcArg &argument, QObject *receiver = nullptr,
                        const QString &replySlot = {});

    VipType getVipType() const;
    /// True for every paid level.
    static bool isVipTypeTyxVip(VipType type) { return type >= VipType::TyxVip; }
    static bool isVipTypeSVip(VipType type) { return type == VipType::SuperVip; }
    bool isAutoRoamingMode() const;

    /// Opens the membership page: `target` is its address, or just the name of the entrance.
    void openPaymentPage(const QString &target, const QString &title, bool modal, QObject *parent);
    /// Opens http and https addresses only.
    bool safeOpenUrl(const QString &url);

    virtual void openVirtualCloudDisk(const QString &userId, const QString &fileId, const QString &path,
                                      const QString &source, bool newWindow);
    void openNewVirtualCloudDisk(const QString &path);
    void showHistoryVersion(const QString &fileId, const QString &groupId, const QString &fileName,
                            const QString &source, int mode, const QString &extra);
    QString showSecretFolderUnlockDlg(const QString &source, QObject *receiver = nullptr,
                                      const QString &replySlot = {});
    /// Lets the sync process check itself, or opens the help page when it is away; `method` says which.
    bool startDiagnosis(int scene, const QString &source, int &method, const QString &extra);

    // These go to the add-in's exports of the same names; null, false or nothing while it is not loaded.
    QObject *nuboDlgObj() const;
    bool checkDocCooperativeStatus(QWidget *requester, QWidget *parent, int docId, const QString &fileId,
                                   const QString &filePath, const QString &source, qint64 historyVersion,
                                   bool checkCooperation, bool checkOnlineMode, bool checkFinalFile,
                                   bool lockStatusOnly);
    bool cooperativeDocHasOpened(const QString &fileId);
    void showDocCooperationStatus(QWidget *parent, const QString &fileId, int docId);

signals:
    /// The host should show the cloud's folders: at that file or path, or at the top when both are empty.
    void cloudDiskRequested(const QString &fileId, const QString &path);
};
