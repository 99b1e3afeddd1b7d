#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QtGui/qwindowdefs.h>

class KWindowCommunicatorServer;

/// Keeps a dialog of another process modal over a window of the host, one dialog for each window.
class KWindowModal : public QObject
{
public:
    /// How long the callers give the other process to connect.
    static constexpr uint kConnectTimeoutMsec = 3000;

    static KWindowModal *instance();
    ~KWindowModal() override;

    /// Blocks `parent` and gives the name that the dialog's process must connect to; the server may not listen yet.
    /// The dialog's answer reaches the receiver's slot `slotName`(QString) later, and an empty one does when another
    /// server takes this one's place. After Escape, the time-out or the peer's death the slot is not called.
    bool createModalServer(QWidget *parent, QString *socketName, QObject *receiver, const QString &slotName,
                           uint timeoutMsec, bool activateAfterMove, bool windowModal);

    /// In waiting mode the answer goes to a `KModalWindowEventLoop` instead of the slot.
    bool createModalServer(QWidget *parent, QString *socketName, QObject *receiver, const QString &slotName,
                           uint timeoutMsec, bool activateAfterMove, bool waitingMode, bool windowModal);

    /// The server over the window of `parent`, or null.
    KWindowCommunicatorServer *serverOf(QWidget *parent) const;

private:
    KWindowModal();

    static void onApplicationEnd();
    void closeAll();

    QMap<WId, QPointer<KWindowCommunicatorServer>> m_servers;
};
