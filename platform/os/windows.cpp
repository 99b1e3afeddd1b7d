#include "os/windows.h"

#include "os/folders.h"
#include "os/localserver.h"
#include "os/namedmutex.h"
#include "os/wholefile.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QGuiApplication>
#include <QLocalSocket>
#include <QRegion>
#include <QSet>
#include <QWidget>
#include <QWindow>
#include <QX11Info>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <atomic>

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

/// Takes away what the window of a process that was killed left. Holding its mutex meanwhile, which nobody else does,
/// keeps a window that takes the handle again from making its files until these are gone.
void removeKilledWindow(WindowHandle handle)
{
    NamedMutex alive(nameOf(handle));
    if (!alive.tryLock())
        return;
    QFile::remove(socketPath(nameOf(handle)));
    QFile::remove(titleFile(handle));
}

WindowHandle newHandle()
{
    static std::atomic<quint32> count = 0;
    return QCoreApplication::applicationPid() << 32 | ++count;
}

/// Qt takes a window's place from a report of X only when the window manager sent it; otherwise it asks the server,
/// later. By then a window manager that frames windows may have put the window into a new frame that still lies at
/// the corner of the screen, or X reports the place relative to the frame, 0, 0; the next resize would send the
/// window there for good. A frameless window is placed by the program, so its reports say where it lies on the
/// root window, and within a frame where Qt has it.
class FramedPlaceKeeper : public QAbstractNativeEventFilter
{
public:
    explicit FramedPlaceKeeper(quint32 rootWindow)
        : m_root(rootWindow)
    {
    }

    bool nativeEventFilter(const QByteArray &eventType, void *message, long *) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        auto *event = static_cast<xcb_generic_event_t *>(message);
        switch (event->response_type) {
        case XCB_REPARENT_NOTIFY: {
            const auto *reparent = reinterpret_cast<const xcb_reparent_notify_event_t *>(event);
            if (reparent->parent == m_root)
                m_framed.remove(reparent->window);
            else
                m_framed.insert(reparent->window);
            break;
        }
        case XCB_DESTROY_NOTIFY:
            m_framed.remove(reinterpret_cast<const xcb_destroy_notify_event_t *>(event)->window);
            break;
        case XCB_CONFIGURE_NOTIFY: // a synthetic one, from the window manager, has the place on the screen
            keepPlace(reinterpret_cast<xcb_configure_notify_event_t *>(event));
            break;
        default:
            break;
        }
        return false;
    }

private:
    void keepPlace(xcb_configure_notify_event_t *notify) const
    {
        const QWidget *window = QWidget::find(notify->window);
        if (!window || !window->isWindow() || !window->windowFlags().testFlag(Qt::FramelessWindowHint)
            || !window->windowHandle())
            return;
        if (m_framed.contains(notify->window)) {
            const QPoint place = window->windowHandle()->geometry().topLeft() * window->devicePixelRatioF();
            notify->x = int16_t(place.x());
            notify->y = int16_t(place.y());
        }
        notify->response_type |= kSyntheticEvent;
    }

    static constexpr uint8_t kSyntheticEvent = 0x80;
    const quint32 m_root;
    QSet<quint32> m_framed;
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

/// Names the window of another process as the transient parent of a window as it shows, which Qt tells X only then:
/// a window that is made again, as a change of its flags does, keeps it so.
class TransientFor : public QObject
{
public:
    TransientFor(QWidget *window, WId owner)
        : QObject(window)
        , m_owner(QWindow::fromWinId(owner))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The event comes before the window is mapped.
        if (event->type() == QEvent::Show && watched == parent()) {
            if (QWindow *native = static_cast<QWidget *>(watched)->windowHandle())
                native->setTransientParent(m_owner.get());
        }
        return false;
    }

private:
    const std::unique_ptr<QWindow> m_owner;
};

} // namespace

struct PublishedWindow::State
{
    /// Each caller is answered and let go at once; a crowd of them waits in the queue, or is turned away.
    static constexpr int kMostCallers = 64;

    WindowHandle handle = newHandle();
    NamedMutex alive{nameOf(handle)};
    LocalServer server{kMostCallers};
};

PublishedWindow::PublishedWindow(const QString &title)
    : m_state(std::make_unique<State>())
{
    LocalServer *server = &m_state->server;
    QObject::connect(server, &LocalServer::newConnection, server, [](QLocalSocket *caller) {
        caller->write("\n");
        caller->flush();
        caller->deleteLater();
    });
    // Its mutex is held before its socket and title file are made and until they are gone, so that files which
    // nobody's mutex holds are a killed process's.
    if (!m_state->alive.lock())
        return;
    server->listen(socketPath(nameOf(handle())));
    writeWholeFile(titleFile(handle()), title.toUtf8());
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
    const QByteArray sought = title.toUtf8();
    WindowHandle found = 0;
    for (const QFileInfo &entry : QDir(runtimeFolder()).entryInfoList({"*." + kTitleSuffix}, QDir::Files)) {
        const WindowHandle handle = entry.baseName().toLongLong();
        if (isWindow(handle)) {
            if (found == 0 && readFileOfAtMost(entry.filePath(), sought.size()) == sought)
                found = handle;
        } else if (handle != 0 && entry.filePath() == titleFile(handle)) {
            removeKilledWindow(handle);
        }
    }
    return found;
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

void standOver(QWidget *window, WId owner)
{
    if (owner != 0 && QX11Info::isPlatformX11())
        new TransientFor(window, owner);
}

void giveFocusTo(WId other)
{
    if (other == 0 || !QX11Info::isPlatformX11())
        return;
    // The time of the last event that this process had, such as the click that closed its dialog: X ignores a change
    // of the focus that is older than the last one.
    xcb_connection_t *connection = QX11Info::connection();
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(other), xcb_timestamp_t(QX11Info::appTime()));
    xcb_flush(connection);
}

std::unique_ptr<QAbstractNativeEventFilter> framedPlaceKeeper(quint32 rootWindow)
{
    return std::make_unique<FramedPlaceKeeper>(rootWindow);
}

void keepFramelessWindowsInPlace()
{
    if (!QX11Info::isPlatformX11())
        return;
    static const std::unique_ptr<QAbstractNativeEventFilter> keeper = framedPlaceKeeper(QX11Info::appRootWindow());
    qApp->installNativeEventFilter(keeper.get());
}

bool shapeInPixels(QWidget *window, const QRegion &pixels)
{
    const QWindow *native = window->windowHandle();
    if (!QX11Info::isPlatformX11() || !native || !native->handle())
        return false;
    if (!window->mask().isEmpty())
        window->clearMask(); // Qt would put its own shape back
    QVector<xcb_rectangle_t> rectangles;
    for (const QRect &rect : pixels) {
        rectangles.append({qint16(rect.x()), qint16(rect.y()), quint16(rect.width()), quint16(rect.height())});
    }
    xcb_connection_t *connection = QX11Info::connection();
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET, XCB_SHAPE_SK_BOUNDING, XCB_CLIP_ORDERING_UNSORTED,
                         xcb_window_t(native->winId()), 0, 0, quint32(rectangles.size()), rectangles.constData());
    xcb_flush(connection);
    return true;
}

void leaveTopMostBand(QWidget *window)
{
    window->winId();
    if (QWindow *native = window->windowHandle())
        native->setFlag(Qt::WindowStaysOnTopHint, false);
}

} // namespace os
