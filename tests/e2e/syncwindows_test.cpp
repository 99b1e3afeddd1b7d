// The sync process's windows over the host's: the skin that they follow.

#include "e2e/fixture/desktop.h"
#include "shell/skin.h"

using test::Desktop;
using test::waitUntil;

namespace {

constexpr char kLoginTitle[] = "User Login";

/// By the window's own background, left of its middle, where no text is.
bool looksDark(const QImage &picture)
{
    return !picture.isNull() && qGray(picture.pixel(6, picture.height() / 2)) < 128;
}

} // namespace

// A window that is open when the host switches its skin takes the new one, as the host's own windows do.
TEST(SyncWindows, AnOpenWindowFollowsTheSkinThatTheHostSwitchesTo)
{
    Desktop desktop(Desktop::SignedOut);
    KZephSkin *skin = Desktop::app().zephSkin();
    desktop.proxy().requestLogin();
    ASSERT_TRUE(waitUntil([&] { return !desktop.windowPicture(kLoginTitle).isNull(); }));
    EXPECT_FALSE(looksDark(desktop.windowPicture(kLoginTitle)));

    skin->setDarkSkin(true);
    EXPECT_TRUE(waitUntil([&] { return looksDark(desktop.windowPicture(kLoginTitle)); }));
    desktop.screenshotWindow(kLoginTitle, "login-after-switch-dark");

    skin->setDarkSkin(false);
    EXPECT_TRUE(waitUntil([&] { return !looksDark(desktop.windowPicture(kLoginTitle)); }));
    desktop.screenshotWindow(kLoginTitle, "login-after-switch-light");
}
