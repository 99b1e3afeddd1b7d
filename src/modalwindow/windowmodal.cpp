#include "modalwindow/windowmodal.h"

#include "modalwindow/communicatorserver.h"
#include "modalwindow/modthread.h"

#include <QCoreApplication>
#include <QUuid>
#include <QWidget>

KWindowModal *KWindowModal::instance()
{
    static KWindowModal modal;
    return &modal;
}

// No message thread may outlive the application or this library's code, whichever goes first.
KWindowModal::KWindowModal()
{
    qAddPostRoutine(&KWindowModal::onApplicationEnd);
}

KWindowModal::~KWindowModal()
{
    qRemovePostRoutine(&KWindowModal::onApplicationEnd);
    closeAll();
}

void KWindowModal::onApplicationEnd()
{
    instance()->closeAll();
}

void KWindowModal::closeAll()
{
    for (const auto &server : std::exchange(m_servers, {}))
        delete server.data();
    KModQThread::stopAll();
}

bool KWindowModal::createModalServer(QWidget *parent, QString *socketName, QObject *receiver, const QString &slotName,
                                     uint timeoutMsec, bool activateAfterMove, bool windowModal)
{
    return createModalServer(parent, socketName, receiver, slotName, timeoutMsec, activateAfterMove, false,
                             windowModal);
}

bool KWindowModal::createModalServer(QWidget *parent, QString *socketName, QObject *receiver, const QString &slotName,
                                     uint timeoutMsec, bool activateAfterMove, bool waitingMode, bool windowModal)
{
    if (!parent || !socketName)
        return false;

    const WId parentId = nativeWindowId(parent);
    if (const auto previous = m_servers.take(parentId))
        previous->cancelServerFromOutside({});

    const QString name = QStringLiteral("%1~%2").arg(modal::windowIdText(parentId), QUuid::createUuid().toString());
    auto server = std::make_unique<KWindowCommunicatorServer>();
    server->setActivateAfterMove(activateAfterMove);
    if (!server->startServer(parent, name, timeoutMsec, receiver, slotName, waitingMode, windowModal)) {
        socketName->clear();
        return false;
    }
    *socketName = name;
    m_servers.insert(parentId, server.release());
    return true;
}

KWindowCommunicatorServer *KWindowModal::serverOf(QWidget *parent) const
{
    return m_servers.value(nativeWindowId(parent));
}
