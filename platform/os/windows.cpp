#include "os/windows.h"

#include "os/folders.h"
#include "os/namedmutex.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSaveFile>
#include <QWidget>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <atomic>
#include <cstdlib>

// A published window is a mutex that says it exists, a file with its title, and a socket that its thread answers.

namespace os {
namespace {

const QString kTitleSuffix = QStringLiteral("window");

QString nameOf(WindowHandle handle)
{
    return "window/" + QString::number(handle);
}

QString titleFile(WindowHandle handle)
{
    return runtimeFolder() + '/' + QString::number(handle) + '.' + kTitleSuffix;
}

WindowHandle newHandle()
{
    static std::atomic<quint32> count = 0;
    return QCoreApplication::applicationPid() << 32 | ++count;
}

/// Reparenting window managers can report a frameless window at the corner of its frame, that is at 0, 0, when it
/// has been mapped and resized at once; Qt then believes it lies at the corner of the screen until it moves again.
class PlaceKeeper : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move && event->spontaneous() && watched->isWidgetType()) {
            auto *window = static_cast<QWidget *>(watched);
            if (window->isWindow() && window->windowFlags().testFlag(Qt::FramelessWindowHint))
                QMetaObject::invokeMethod(
                    window, [window] { setRight(window); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    static void setRight(QWidget *window)
    {
        QWindow *native = window->windowHandle();
        const QPoint position = screenPosition(window);
        // Asking to be where it is makes the window manager confirm the place, and Qt takes that.
        if (native && window->isVisible() && position != window->geometry().topLeft())
            native->setPosition(position);
    }
};

/// Only X11 lets a program move another's windows.
void raiseForeign(WId id)
{
    if (id == 0 || QGuiApplication::platformName() != "xcb")
        return;
    const std::unique_ptr<QWindow> foreign(QWindow::fromWinId(id));
    if (foreign)
        foreign->raise();
}

} // namespace

struct PublishedWindow::State
{
    WindowHandle handle = newHandle();
    NamedMutex alive{nameOf(handle)};
    QLocalServer server;
};

PublishedWindow::PublishedWindow(const QString &title)
    : m_state(std::make_unique<State>())
{
    QLocalServer *server = &m_state->server;
    QObject::connect(server, &QLocalServer::newConnection, server, [server] {
        while (QLocalSocket *caller = server->nextPendingConnection()) {
            caller->write("\n");
            caller->flush();
            caller->deleteLater();
        }
    });
    server->setSocketOptions(QLocalServer::UserAccessOption);
    server->listen(socketPath(nameOf(handle())));
    m_state->alive.tryLock();

    QSaveFile file(titleFile(handle()));
    if (file.open(QIODevice::WriteOnly)) {
        file.write(title.toUtf8());
        file.commit();
    }
}

PublishedWindow::~PublishedWindow()
{
    QFile::remove(titleFile(handle()));
}

WindowHandle PublishedWindow::handle() const
{
    return m_state->handle;
}

bool isWindow(WindowHandle handle)
{
    return handle != 0 && NamedMutex::exists(nameOf(handle));
}

WindowHandle findWindow(const QString &title)
{
    for (const QFileInfo &entry : QDir(runtimeFolder()).entryInfoList({"*." + kTitleSuffix}, QDir::Files)) {
        const WindowHandle handle = entry.baseName().toLongLong();
        QFile file(entry.filePath());
        if (isWindow(handle) && file.open(QIODevice::ReadOnly) && file.readAll() == title.toUtf8())
            return handle;
    }
    return 0;
}

bool pingWindow(WindowHandle handle, int timeoutMsec)
{
    const QDeadlineTimer deadline(qMax(timeoutMsec, 0));
    QLocalSocket socket;
    socket.connectToServer(socketPath(nameOf(handle)));
    // A socket that does not connect at once has a queue full of unanswered callers.
    return socket.state() == QLocalSocket::ConnectedState && socket.waitForReadyRead(int(deadline.remainingTime()));
}

bool isOwnWindow(WId id)
{
    return id != 0 && QWidget::find(id);
}

void stackBelow(QWidget *window, WId other)
{
    if (QWindow *native = window->windowHandle())
        native->raise();
    raiseForeign(other);
}

void stackAbove(QWidget *window, WId other)
{
    raiseForeign(other);
    window->raise();
}

QPoint screenPosition(const QWidget *window)
{
    const QPoint believed = window->geometry().topLeft();
    if (!QX11Info::isPlatformX11() || !window->windowHandle() || !window->internalWinId())
        return believed;
    xcb_connection_t *connection = QX11Info::connection();
    const auto id = xcb_window_t(window->internalWinId());
    const auto root = xcb_window_t(QX11Info::appRootWindow());
    xcb_translate_coordinates_reply_t *reply =
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr);
    if (!reply)
        return believed;
    const QPoint position(reply->dst_x, reply->dst_y);
    free(reply);
    return position;
}

void keepFramelessWindowsInPlace()
{
    if (QX11Info::isPlatformX11())
        qApp->installEventFilter(new PlaceKeeper(qApp));
}

void leaveTopMostBand(QWidget *window)
{
    window->winId();
    if (QWindow *native = window->windowHandle())
        native->setFlag(Qt::WindowStaysOnTopHint, false);
}

} // namespace os
