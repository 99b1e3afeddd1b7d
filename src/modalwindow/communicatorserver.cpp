/*
 * Runs one modal exchange from the user-interface thread. startServer puts a MsgHandlerServer on
 * its own thread and shows a KModWidget over the parent, at once or when a client connects;
 * incoming texts then reach handleMsg. The two threads talk through queued signals only. An
 * answer, a cancellation, a time-out or the loss of the blocker ends the exchange: each sets
 * m_closing, which turns later events away, and finishes with deleteLater. setActivateAfterMove
 * must be called before the blocker is made, since its value is passed on only then.
 */
#include "modalwindow/communicatorserver.h"

#include "modalwindow/modallog.h"
#include "modalwindow/modthread.h"
#include "modalwindow/modwidget.h"
#include "modalwindow/msghandlerserver.h"
#include "os/windows.h"
#include "runtime/settings.h"

#include <QApplication>
#include <QEvent>

#include <limits>

namespace {

using Server = KWindowCommunicatorServer;

bool isModalWindowLogEnabled()
{
    // Read once, on the first call; a later change of the setting has no effect in the running
    // process.
    static const bool enabled = nxl::KTYXCloudSettings().value("modalWindowLog", "false").toString() == "true";
    return enabled;
}

bool blocksOnlyOnceConnected(const QWidget *parent)
{
    // A parent without this property gives false, so it is blocked as soon as the server starts.
    return parent->property("showModelAfterClientConnect").toBool();
}

} // namespace

WId nativeWindowId(QWidget *widget)
{
    // This is 0 while no native window exists yet; winId() on the top-level widget then creates
    // one.
    const WId id = widget->effectiveWinId();
    return id != 0 ? id : widget->window()->winId();
}

KWindowCommunicatorServer::~KWindowCommunicatorServer()
{
    // Only a server that is deleted in mid-exchange still has a thread to end and a window to free.
    emit notifyClientToCloseAndExitMsgThread();
    // Set before the blocker is deleted, so that eventFilter ignores its Destroy event instead of
    // starting another ending on an object that is already being destroyed.
    m_closing = true;
    delete m_blocker.data();
}

bool KWindowCommunicatorServer::startServer(QWidget *parent, const QString &socketName, uint timeoutMsec,
                                            QObject *receiver, const QString &slotName, bool waitingMode,
                                            bool windowModal)
{
    // Nothing has been started at this point and no deleteLater is pending, so after false the
    // object does not delete itself.
    if (!parent || socketName.isEmpty())
        return false;

    m_parent = parent;
    m_receiver = receiver;
    m_slotName = slotName;
    m_waitingMode = waitingMode;
    m_windowModal = windowModal;
    // Comes before ensureModalWidget, which emits modalWIdChanged: without the connections made
    // here the handler would miss the blocker's first id.
    startMessageThread(socketName, timeoutMsec);
    if (!blocksOnlyOnceConnected(parent))
        ensureModalWidget();

    writeModalLog("Server::startServer parentWId:%1 WId:%2 socketName:%3 timeoutMsec:%4 waitLoop:%6",
                  nativeWindowId(parent), m_blockerId, socketName, timeoutMsec, waitingMode);
    return true;
}

/// The thread and the handler own themselves; these connections are all that joins them to this object.
void KWindowCommunicatorServer::startMessageThread(const QString &socketName, uint timeoutMsec)
{
    using Handler = MsgHandlerServer;
    auto *thread = new KModQThread;
    // The time-out is capped before it becomes an int: 4294967295 turns into 2147483647, not -1.
    auto *handler = new Handler(socketName, int(qMin<uint>(timeoutMsec, std::numeric_limits<int>::max())));
    // A queued signal stores copies of its arguments, so Qt has to know the type by the name that
    // the signal uses.
    qRegisterMetaType<WId>("WId");

    // Queued delivery runs each slot on the thread its receiver lives in, so neither side touches
    // the other's members from the wrong thread.
    constexpr auto kQueued = Qt::QueuedConnection;
    connect(this, &Server::sendMsgMap, handler, &Handler::onSendMsgMap, kQueued);
    connect(this, &Server::modalWIdChanged, handler, &Handler::onServerWIdChange, kQueued);
    connect(this, &Server::msgThreadNeedAutoExit, handler, &Handler::onMsgThreadNeedAutoExit, kQueued);
    connect(this, &Server::notifyClientToCloseAndExitMsgThread, handler,
            &Handler::onNotifyClientToCloseAndExitMsgThread, kQueued);
    connect(handler, &Handler::messageReadSig, this, &Server::handleMsg, kQueued);
    connect(handler, &Handler::timeoutNeedExitServer, this, &Server::onTimeoutExitServer, kQueued);
    connect(handler, &Handler::checkModalWidgetExist, this, &Server::onCheckModalWidgetExist, kQueued);
    connect(handler, &Handler::clientConnected, this, &Server::onClientConnected, kQueued);
    connect(thread, &QThread::started, handler, &Handler::start, kQueued);
    // This way to the handler does not need the server: KModQThread::stopAll uses it to end a
    // thread whatever has become of this object.
    connect(thread, &KModQThread::stopRequested, handler, &Handler::onNotifyClientToCloseAndExitMsgThread, kQueued);

    // Moved before the thread starts, so that the queued start() runs on the message thread.
    handler->moveToThread(thread);
    thread->start(QThread::InheritPriority);
}

void KWindowCommunicatorServer::cancelServerFromOutside(const QString &result)
{
    writeModalLog("Server::cancelServerFromOutside");
    // The first ending wins: if another is under way, this result is dropped. Setting the flag
    // before the blocker closes also silences eventFilter.
    if (std::exchange(m_closing, true))
        return;
    closeModalWidget();
    safeCloseServer(result);
}

void KWindowCommunicatorServer::handleMsg(const QString &text)
{
    // Texts that were queued before the end can still arrive until deleteLater takes effect.
    if (m_closing)
        return;

    const modal::MsgMap message = modal::getMsgMapFromStr(text);
    // A missing or unreadable id becomes 0. A missing type becomes 0 as well and falls through to
    // the default case.
    const WId client = message.value(modal::kWid).toUInt();
    switch (message.value(modal::kMsgType).toInt()) {
    case modal::CONN_INIT:
        writeModalLog("Server::handleMsg CONN_INIT client:%1", client);
        m_clientIds.append(client);
        break;
    case modal::WIN_CLOSED:
        writeModalLog("Server::handleMsg WIN_CLOSED client:%1", client);
        onClientGone(client, message.value(modal::kResult));
        break;
    case modal::WIN_DESTROYED:
        writeModalLog("Server::handleMsg WIN_DESTROYED client:%1", client);
        onClientGone(client, {});
        break;
    case modal::WIN_ACTIVED:
        activeWidget(client);
        break;
    default:
        break;
    }
}

void KWindowCommunicatorServer::sendMsg(int type, const QString &result)
{
    // Uses the remembered id, which stays valid as a name for the blocker after the widget is
    // gone. Before there is a blocker it is 0, and makeMsg leaves it out.
    emit sendMsgMap(modal::makeMsg(type, m_blockerId, result));
}

void KWindowCommunicatorServer::onClientConnected()
{
    m_clientConnected = true;
    // A vanished parent is let through too: with no blocker left, ensureModalWidget then cancels
    // the exchange with an empty answer.
    if (!m_parent || blocksOnlyOnceConnected(m_parent))
        ensureModalWidget();
    if (auto *blocker = qobject_cast<KModWidget *>(m_blocker))
        blocker->setClientConnected(true);
}

void KWindowCommunicatorServer::onTimeoutExitServer()
{
    if (std::exchange(m_closing, true))
        return;
    writeModalLog("Server::onTimeoutExitServer");
    // No answer is delivered on this path, neither to the receiver nor to a waiting loop;
    // KModalWindowEventLoop finds its server gone at its next check.
    closeModalWidget();
    deleteLater();
}

void KWindowCommunicatorServer::onModWidgetActive()
{
    if (m_clientConnected)
        queueActivation();
}

void KWindowCommunicatorServer::onCheckModalWidgetExist()
{
    // internalWinId only reports the id, whereas winId() could create a new native window and so
    // hide the loss that is being looked for.
    if (!m_blocker || m_closing || os::isOwnWindow(m_blocker->internalWinId()))
        return;
    writeModalLog("Server::onCheckModalWidgetExist %1 not a window", m_blockerId);
    notifyClientAndSafeCloseServer();
}

void KWindowCommunicatorServer::onEventLoopTimeoutExitServer()
{
    writeModalLog("Server::onEventLoopTimeoutExitServer");
    // The waiting loop asked for this ending and quits by itself, so exitWaitEventLoop is not
    // emitted.
    m_closing = true;
    closeModalWidget();
    emit notifyClientToCloseAndExitMsgThread();
    deleteLater();
}

bool KWindowCommunicatorServer::eventFilter(QObject *watched, QEvent *event)
{
    // After m_closing is set, the blocker's remaining events are expected and must not start a
    // second ending. Every path returns false, so the blocker still handles its events itself.
    if (m_closing || watched != m_blocker)
        return false;

    if (event->type() == QEvent::WindowActivate) {
        queueActivation();
    } else if (event->type() == QEvent::Destroy) {
        writeModalLog("Server::eventFilter QEvent::Destroy");
        notifyClientAndSafeCloseServer();
    } else if (event->type() == QEvent::WinIdChange) {
        writeModalLog("Server::eventFilter QEvent::WinIdChange");
        // The id goes just before the widget does; the clients are told of that under the last one.
        if (const WId id = static_cast<QWidget *>(watched)->internalWinId()) {
            m_blockerId = id;
            emit modalWIdChanged(id);
        }
    }
    return false;
}

void KWindowCommunicatorServer::ensureModalWidget()
{
    // startServer and onClientConnected can both lead here; the second call finds the blocker and
    // leaves it alone.
    if (m_closing || m_blocker)
        return;
    if (!m_parent)
        return cancelServerFromOutside({});

    auto *blocker = new KModWidget(m_parent, m_windowModal, m_activateAfterMove);
    m_blocker = blocker;
    // winId() creates the native window now, so the id is known before the blocker shows. The
    // event filter is installed only afterwards, which keeps this first id from being announced
    // twice.
    m_blockerId = m_blocker->winId();
    emit modalWIdChanged(m_blockerId);
    m_blocker->installEventFilter(this);
    connect(blocker, &KModWidget::modWidgetActive, this, &Server::onModWidgetActive);
    connect(this, &Server::exitModWidget, blocker, &KModWidget::onExitWidget);
    m_blocker->show();
    writeModalLog("Server::ensureModalWidget modalWidget->show");
}

void KWindowCommunicatorServer::closeModalWidget()
{
    writeModalLog("Server::closeModalWidget");
    if (!m_blocker || std::exchange(m_blockerClosed, true))
        return;
    writeModalLog("Server::closeModalWidget deal close");
    // Cuts only the signals from the blocker to this object, so exitModWidget below still reaches
    // it and stops it from following moves. The filter has to go before close(), or the blocker's
    // destruction would look like a loss.
    m_blocker->disconnect(this);
    emit exitModWidget();
    m_blocker->removeEventFilter(this);
    m_blocker->close();
}

void KWindowCommunicatorServer::onClientGone(WId client, const QString &result)
{
    // Only the last client to go ends the exchange. With clients 5 and 7, the end of 5 leaves 7 in
    // the list and its result is not passed on; the end of 7 then delivers its own.
    m_clientIds.removeOne(client);
    if (!m_clientIds.isEmpty())
        return;
    m_closing = true;
    closeModalWidget();
    if (m_parent && !result.isEmpty()) {
        // The window system gives the focus back only later, and whoever takes the answer looks for an active window.
        m_parent->activateWindow();
        QApplication::setActiveWindow(m_parent->window());
    }
    safeCloseServer(result);
}

void KWindowCommunicatorServer::notifyClientAndSafeCloseServer()
{
    writeModalLog("Server::notifyClientAndSafeCloseServer");
    m_closing = true;
    // Unlike safeCloseServer, this has the clients told to close, since their blocker is gone
    // while they may still be open.
    emit notifyClientToCloseAndExitMsgThread();
    if (m_waitingMode) {
        writeModalLog("Server::notifyClientAndSafeCloseServere exitWaitEventLoop");
        // The empty answer releases the waiting loop. Without waiting mode the receiver's slot is
        // not called.
        emit exitWaitEventLoop({});
    } else {
        writeModalLog("Server::notifyClientAndSafeCloseServere !m_bNeedWaittingEventLoop");
    }
    deleteLater();
}

void KWindowCommunicatorServer::safeCloseServer(const QString &result)
{
    emit msgThreadNeedAutoExit();
    // In waiting mode the loop gets the answer and a receiver is passed over. Otherwise the slot,
    // named without its signature and taking one QString, runs from the event loop after this call
    // has returned.
    if (m_waitingMode)
        emit exitWaitEventLoop(result);
    else if (m_receiver && !m_slotName.isEmpty())
        QMetaObject::invokeMethod(m_receiver, m_slotName.toLatin1(), Qt::QueuedConnection, Q_ARG(QString, result));
    // Deferred, because callers are still running inside this object's methods.
    deleteLater();
}

void KWindowCommunicatorServer::activeWidget(WId client)
{
    if (!m_blocker || m_closing)
        return;
    os::stackBelow(m_blocker, client);
    if (isModalWindowLogEnabled())
        writeModalLog("Server::activeWidget %1 follow %2", m_blockerId, client);
}

void KWindowCommunicatorServer::queueActivation()
{
    // The message is built when the queued call runs, so it carries the blocker id of that moment.
    // With this object as context, the call is dropped if the server is deleted first.
    QMetaObject::invokeMethod(
        this, [this] { sendMsg(modal::WIN_ACTIVED); }, Qt::QueuedConnection);
}
