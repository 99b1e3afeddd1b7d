#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariantMap>

class KNuboLoginProtocolDlg;
class QDateTime;

namespace tyx::nubo {
class NuboIpcResult;
}

/// Asks the sync process, once per run, which user agreements have changed, and shows them one at a time. An
/// acceptance goes back to the sync process; a rejection is kept in the settings and ends the run.
class KNuboLoginProtocolObj : public QObject
{
    Q_OBJECT

public:
    explicit KNuboLoginProtocolObj(QObject *parent);
    ~KNuboLoginProtocolObj() override;

    /// Asks now if a user is signed in, or else if one signs in soon.
    void startCheck();

private slots:
    void onLoginStatusChanged();
    void on_getNeedUpdateProtocolInfo(bool ok, const QString &callId, const tyx::nubo::NuboIpcResult &result);
    void onDlgFnished(int result);
    void onShowProtocolDlg();

private:
    void requestNeedUpdateProtocolInfo();
    /// Takes the agreement on show away, neither accepted nor rejected.
    void withdrawDialog();
    bool isAskingUserSignedIn() const { return !m_userId.isEmpty() && m_userId == m_askingUserId; }
    void setRejectRecord(const QString &name, const QString &id);
    void saveRejectRecord(const QString &name, const QDateTime &time, const QStringList &ids);

    QElapsedTimer m_startClock;
    bool m_requested = false;
    QPointer<KNuboLoginProtocolDlg> m_dialog;
    QString m_userId;
    QString m_askingUserId; ///< The agreements are this user's, and nobody else may answer them.
    QList<QVariantMap> m_queue;
};
