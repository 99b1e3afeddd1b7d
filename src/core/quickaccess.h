#pragma once

#include "messages/nubo.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>

class QWidget;

/// An item on its way to the Quick Access list.
struct PendingPinRequest
{
    QString fileId = {};
    QString groupId = {};
    QString appId = {};
    QString type = {};
    QString url = {};
    QString title = {};
    QString entrance = {}; ///< where the user asked for it
    QPointer<const QObject> requester = {};
};

/// Whether `url` is a valid address that names a host.
bool hasHost(const QString &url);

/// Pins cloud files, web addresses and web applications to the home page's Quick Access list, and verifies items.
/// A pin waits in a queue while the user signs in, or is asked to switch Quick Access on. That guide is modal, so any
/// pin may run an event loop before it returns.
class KZephItemQuickAccess : public QObject
{
    Q_OBJECT
public:
    explicit KZephItemQuickAccess(QObject *parent = nullptr);

    /// Whether enough time has passed since the last pin.
    bool checkRequestInterval() const;

    /// Without a group id that is fetched first, and the pin is then answered without its requester.
    bool processPinFileToQuickAccessRequest(const QString &fileId, const QString &groupId, const QString &name,
                                            const QString &entrance, const QObject *requester);
    bool processPinUrlToQuickAccessRequest(const QString &url, const QString &fileId, const QString &title,
                                           const QString &entrance, const QObject *requester);
    bool processPinWebAppToQuickAccessRequest(const QString &appId, const QString &title, const QString &url,
                                              const QString &entrance, const QObject *requester);
    void verifyQuickAccessItem(const QString &key, const QString &type, const QObject *requester);

    /// Replaces this object's toast; false without anchor or text.
    bool showToast(QWidget *anchor, const QString &text, bool success);

    /// Runs the guide that offers to switch Quick Access on; kGuideAccepted when the user wants it.
    static int showEnableQuickAccessDlg();
    static constexpr int kGuideAccepted = 1;

signals:
    /// `requester` is null when it has gone. The item's texts are empty after a failure.
    void pinResultInform(bool ok, const QObject *requester, const QString &message, const QString &fileId,
                         const QString &groupId, const QString &url, const QString &appId);
    void vertifyResultInform(bool result, const QObject *requester, const QString &text);

private slots:
    void onSetQuickAccessItem(bool ok, const QString &callId, const SetQuickAccessItemResult &result);
    void onGetGroupIdFinished(bool ok, const QString &callId, const KRpcResponse &response);
    void onEnableQuickAccess(bool ok, const QString &callId, const EnableQuickAccessResult &result);
    void onQueryQuickAccessState(bool ok, const QString &callId, const QueryQuickAccessStateResult &result);
    void onVerifyQuickAccessItem(bool ok, const QString &callId, const VerifyQuickAccessItemResult &result);
    void onLoginStatusChanged();
    void onLoginNotify(const QString &message);
    void onNotifyBroadcast(const QString &message);

private:
    void requestPin(const PendingPinRequest &pin);
    void sendPin(const PendingPinRequest &pin);
    void sendNextPendingPin();
    void runEnableFlow();
    void stopWaitingForLogin();
    void showSuccess(const QString &text);
    void showFailure(const QString &text);
    static QString offlineText();

    // What waits for a reply, by call identifier.
    QMap<QString, QPointer<const QObject>> m_requesters;
    QMap<QString, QString> m_entrances;
    QMap<QString, QString> m_verifyKeys;

    QList<PendingPinRequest> m_pending; ///< oldest first
    bool m_loggedIn = false;
    bool m_waitingForLogin = false;
    bool m_waitingForState = false;
    bool m_enabled = false;
    bool m_stateKnown = false;
    QDateTime m_lastRequestTime;
    QPointer<QWidget> m_toast;
};
