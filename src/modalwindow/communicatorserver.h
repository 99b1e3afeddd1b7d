#pragma once

#include "messages/modalprotocol.h"

#include <QObject>
#include <QPointer>
#include <QtGui/qwindowdefs.h>

/// The id of the native window that shows `widget`, which is created if need be.
WId nativeWindowId(QWidget *widget);

/// One exchange with another process's dialog, on the user-interface thread: it shows the blocker, mirrors
/// activations and delivers the answer. It deletes itself at the end.
class KWindowCommunicatorServer : public QObject
{
    Q_OBJECT

public:
    ~KWindowCommunicatorServer() override;

    /// Listening begins later, on the message thread; when that fails the server closes as after the time-out.
    bool startServer(QWidget *parent, const QString &socketName, uint timeoutMsec, QObject *receiver,
                     const QString &slotName, bool waitingMode, bool windowModal);

    void setActivateAfterMove(bool activate) { m_activateAfterMove = activate; }
    bool getClientConnected() const { return m_clientConnected; }

    /// Ends with `result` as the answer, without telling the clients.
    void cancelServerFromOutside(const QString &result);

signals:
    void sendMsgMap(const QMap<QString, QString> &message);
    void modalWIdChanged(WId id);
    void msgThreadNeedAutoExit();
    void notifyClientToCloseAndExitMsgThread();
    void exitWaitEventLoop(const QString &result);
    void exitModWidget();

public slots:
    void handleMsg(const QString &text);
    void sendMsg(int type, const QString &result = {});
    void onClientConnected();
    void onTimeoutExitServer();
    void onModWidgetActive();
    void onCheckModalWidgetExist();
    void onEventLoopTimeoutExitServer();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void startMessageThread(const QString &socketName, uint timeoutMsec);
    void ensureModalWidget();
    void closeModalWidget();
    void onClientGone(WId client, const QString &result);
    void notifyClientAndSafeCloseServer();
    void safeCloseServer(const QString &result);
    void activeWidget(WId client);
    void queueActivation();

    QPointer<QWidget> m_parent;
    QPointer<QWidget> m_blocker; ///< A KModWidget, but no more than a QWidget when its last events arrive.
    QList<WId> m_clientIds;
    QPointer<QObject> m_receiver;
    QString m_slotName;
    bool m_waitingMode = false;
    bool m_activateAfterMove = false;
    bool m_closing = false;
    bool m_clientConnected = false;
    bool m_blockerClosed = false;
    bool m_windowModal = true;
    WId m_blockerId = 0;
};
