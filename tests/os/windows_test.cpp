/*
 * Tests published windows, mouse hooks and the keeper of framed windows' places, all within one
 * process. A published window answers from its own thread's event loop, so the pings that should
 * succeed run on a second thread while the test thread keeps its loop going. Mouse hooks are fed
 * with simulated Qt events, and the keeper with xcb events built by hand, which it changes in
 * place.
 */
#include "support/testing.h"

#include "os/folders.h"
#include "os/mousehook.h"
#include "os/windows.h"

#include <QAbstractNativeEventFilter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace os;
using testing::ElementsAre;

TEST(PublishedWindow, IsFoundByTitleAndAnswersOnlyWhileItsThreadRuns)
{
    auto window = std::make_unique<PublishedWindow>("Sign in");
    const WindowHandle handle = window->handle();
    EXPECT_TRUE(isWindow(handle));
    EXPECT_EQ(findWindow("Sign in"), handle);
    EXPECT_EQ(findWindow("Sign"), 0);

    EXPECT_FALSE(pingWindow(handle, 20)); // this thread is busy asking

    auto answered = std::async(std::launch::async, pingWindow, handle, 30000);
    // waitUntil() lets this thread handle its events, which the window needs to answer. Calling
    // get() at once would block the thread that the ping waits for.
    ASSERT_TRUE(test::waitUntil([&] { return answered.wait_for(0s) == std::future_status::ready; }));
    EXPECT_TRUE(answered.get());

    window.reset();
    EXPECT_FALSE(isWindow(handle));
    EXPECT_FALSE(pingWindow(handle, 30000));
    EXPECT_EQ(findWindow("Sign in"), 0);
}

// A process that was killed leaves its window's mutex, socket and title file. The next search takes them away, and
// leaves a live window's alone.
TEST(PublishedWindow, WhatAKilledProcesssWindowLeftGoesAtTheNextSearch)
{
    const auto filesOf = [](WindowHandle handle) {
        const QString name = "window/" + QString::number(handle);
        return QStringList{QFileInfo(runtimeFile("mutex/" + name)).fileName(), QFileInfo(socketPath(name)).fileName(),
                           QString::number(handle) + ".window"};
    };
    const auto inRunFolder = [] {
        return QDir(runtimeFolder()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    };
    const PublishedWindow live("Sign in");
    // The upper 32 bits take this process's id plus one and the lower ones the number 1: for
    // process 1000 the handle is 1001 << 32 | 1, or 4299262263297.
    const WindowHandle killed = (WindowHandle(::getpid()) + 1) << 32 | 1;
    const QString name = "window/" + QString::number(killed);
    test::writeFile(runtimeFile("mutex/" + name), {});
    test::writeFile(QString("%1/%2.window").arg(runtimeFolder()).arg(killed), "Sign in");
    // bind() makes the socket's file and close() does not remove it, so what stays is a socket
    // file on which nobody listens, as after a kill.
    const int left = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    qstrncpy(address.sun_path, QFile::encodeName(socketPath(name)), sizeof address.sun_path);
    ASSERT_EQ(::bind(left, reinterpret_cast<const sockaddr *>(&address), sizeof address), 0);
    ::close(left);
    test::writeFile(runtimeFolder() + "/notes.window", "Sign in"); // not a window's

    QStringList both = filesOf(live.handle()) + filesOf(killed) + QStringList{"notes.window"};
    both.sort();
    // Checked before the search, so that the files missing afterwards can only have been taken
    // away by findWindow(). The expected names are sorted because the folder is listed by name.
    ASSERT_EQ(inRunFolder(), both);
    EXPECT_EQ(findWindow("Sign in"), live.handle());
    QStringList alive = filesOf(live.handle()) + QStringList{"notes.window"};
    alive.sort();
    EXPECT_EQ(inRunFolder(), alive);
    EXPECT_TRUE(isWindow(live.handle()));
}

TEST(PublishedWindow, AnswersAgainOnceTheProcessHasDescriptorsAgain)
{
    if (test::kSanitized)
        GTEST_SKIP() << "the sanitizers need descriptors of their own to check memory";
    const PublishedWindow window("Sign in");
    QLocalSocket early;
    // The system completes the connection as soon as the socket listens, before the window accepts
    // it. The window's loop has not run yet, so this caller is still waiting when the descriptors
    // run out.
    early.connectToServer(socketPath("window/" + QString::number(window.handle())));
    ASSERT_TRUE(early.waitForConnected());
    {
        const test::NoDescriptorsLeft none;
        test::settle(); // the window fails to take the caller that waits
    }
    // No new caller comes to wake the window: it has to return by itself to the one it could not
    // accept, and send it something.
    EXPECT_TRUE(test::waitUntil([&] { return early.bytesAvailable() > 0; }));

    auto answered = std::async(std::launch::async, pingWindow, window.handle(), 30000);
    ASSERT_TRUE(test::waitUntil([&] { return answered.wait_for(0s) == std::future_status::ready; }));
    EXPECT_TRUE(answered.get());
}

TEST(PublishedWindow, IsSoughtWithoutReadingMoreOfATitleFileThanTheTitle)
{
    const PublishedWindow window("Sign in");
    // Any process of the user may leave what it likes in the folder.
    const QString titleFile = QString("%1/%2.window").arg(runtimeFolder()).arg(window.handle());
    ASSERT_TRUE(QFile::exists(titleFile));
    // The file claims 512 MiB but is sparse. Reading it whole would go far beyond the 64 MiB of
    // growth allowed below.
    test::writeSparseFile(titleFile, 512 << 20);

    // Starts as the real handle, so the 0 at the end can only come from findWindow(), which no
    // longer finds the title in the overwritten file.
    WindowHandle found = window.handle();
    EXPECT_LT(test::peakMemoryGrowth([&] { found = findWindow("Sign in"); }), 64 << 20);
    EXPECT_EQ(found, 0);
}

TEST(MouseHook, ReportsEachPressOnceHoweverFarItTravels)
{
    QWidget window;
    // Two levels below the window: a press that no widget accepts travels from here through both
    // parents, and the hook must still report it once. All three share their top left corner, so
    // {5, 5} is the same place on the screen for both clicks.
    auto *inner = new QWidget(new QWidget(&window));
    window.show();
    std::vector<WPARAM> messages;
    const MouseHook hook(MouseHook::Scope::Application, [&](int, WPARAM message, LPARAM data) {
        EXPECT_EQ(MouseHookInfo::from(data)->position, window.mapToGlobal({5, 5}));
        if (message != MouseMove)
            messages.push_back(message);
    });

    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, {5, 5});
    QTest::mouseClick(inner, Qt::MiddleButton, {}, {5, 5});
    // A hook of application scope must not turn this into a press: the list below has the four
    // messages of the two clicks and no fifth.
    QEvent deactivation(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &deactivation);

    EXPECT_THAT(messages, ElementsAre(LeftButtonDown, LeftButtonUp, MiddleButtonDown, MiddleButtonUp));
}

TEST(MouseHook, ReportsDeactivationAsAPressOutsideAndMayBeDeletedThen)
{
    QPoint position;
    std::unique_ptr<MouseHook> hook;
    hook = std::make_unique<MouseHook>(MouseHook::Scope::Desktop, [&](int, WPARAM message, LPARAM data) {
        // The hook goes away in the middle of its own call. What follows still uses the captured
        // variables and `data`, so both must outlive the hook until the callback returns.
        hook.reset();
        EXPECT_EQ(message, LeftButtonDown);
        position = MouseHookInfo::from(data)->position;
    });

    QEvent deactivation(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &deactivation);
    // The press that stands for a deactivation lies far to the left of any usual screen, so a test
    // for "inside my window" fails for it.
    EXPECT_LT(position.x(), -10000);
}

namespace {

struct Report
{
    QPoint place;
    bool synthetic;
    bool operator==(const Report &) const = default;
};

/// What Qt hears after `keeper` has seen the window system's report that `window` lies at `place`.
Report reportThrough(QAbstractNativeEventFilter &keeper, const QWidget &window, Report report)
{
    xcb_configure_notify_event_t notify{};
    // The top bit of an X event's type marks one that a client sent with SendEvent, such as a
    // window manager's report of a place.
    notify.response_type = XCB_CONFIGURE_NOTIFY | (report.synthetic ? 0x80 : 0);
    notify.window = xcb_window_t(window.winId());
    notify.x = qint16(report.place.x());
    notify.y = qint16(report.place.y());
    keeper.nativeEventFilter("xcb_generic_event_t", &notify, nullptr);
    // Read back from the same event, since the keeper passes its correction on by rewriting it.
    return {{notify.x, notify.y}, (notify.response_type & 0x80) != 0};
}

// Tells the keeper that `window` now lies in `parent`, which is how it learns whether the window
// has a frame or lies on the root window.
void reparent(QAbstractNativeEventFilter &keeper, const QWidget &window, xcb_window_t parent)
{
    xcb_reparent_notify_event_t notify{};
    notify.response_type = XCB_REPARENT_NOTIFY;
    notify.window = xcb_window_t(window.winId());
    notify.parent = parent;
    keeper.nativeEventFilter("xcb_generic_event_t", &notify, nullptr);
}

} // namespace

TEST(FramedPlaceKeeper, AFramedFramelessWindowKeepsItsPlaceAndTakesItsSize)
{
    constexpr xcb_window_t kRoot = 1;
    constexpr xcb_window_t kFrame = 2;
    const auto keeper = framedPlaceKeeper(kRoot);
    QWidget frameless(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    QWidget decorated;
    for (QWidget *window : {&frameless, &decorated}) {
        window->setGeometry(219, 140, 320, 200);
        window->show();
        reparent(*keeper, *window, kFrame);
    }
    // In a frame, the server's own report counts from the frame's corner, hence {0, 0}, while a
    // window manager's counts from the root window. For the frameless window the keeper puts {219,
    // 140} in place of the former and marks it as sent, and leaves the latter alone.
    const Report corner{{0, 0}, false};
    const Report fromManager{{300, 200}, true};

    EXPECT_EQ(reportThrough(*keeper, frameless, corner), (Report{{219, 140}, true}));
    EXPECT_EQ(reportThrough(*keeper, frameless, fromManager), fromManager);
    EXPECT_EQ(reportThrough(*keeper, decorated, corner), corner);

    // Hidden again, on the root window: the report has the place, and Qt must not ask for it.
    reparent(*keeper, frameless, kRoot);
    EXPECT_EQ(reportThrough(*keeper, frameless, Report{{421, 140}, false}), (Report{{421, 140}, true}));
}
