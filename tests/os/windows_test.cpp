#include "support/testing.h"

#include "os/mousehook.h"
#include "os/windows.h"

#include <QWidget>
#include <QWindow>

#include <future>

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
    ASSERT_TRUE(test::waitUntil([&] { return answered.wait_for(0s) == std::future_status::ready; }));
    EXPECT_TRUE(answered.get());

    window.reset();
    EXPECT_FALSE(isWindow(handle));
    EXPECT_FALSE(pingWindow(handle, 30000));
    EXPECT_EQ(findWindow("Sign in"), 0);
}

TEST(MouseHook, ReportsEachPressOnceHoweverFarItTravels)
{
    QWidget window;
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
    QEvent deactivation(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &deactivation);

    EXPECT_THAT(messages, ElementsAre(LeftButtonDown, LeftButtonUp, MiddleButtonDown, MiddleButtonUp));
}

TEST(MouseHook, ReportsDeactivationAsAPressOutsideAndMayBeDeletedThen)
{
    QPoint position;
    std::unique_ptr<MouseHook> hook;
    hook = std::make_unique<MouseHook>(MouseHook::Scope::Desktop, [&](int, WPARAM message, LPARAM data) {
        hook.reset();
        EXPECT_EQ(message, LeftButtonDown);
        position = MouseHookInfo::from(data)->position;
    });

    QEvent deactivation(QEvent::ApplicationDeactivate);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &deactivation);
    EXPECT_LT(position.x(), -10000);
}
