// The sync process's windows over the host's: the skin that they follow.

#include "e2e/fixture/desktop.h"
#include "shell/skin.h"

#include <QImage>

using test::Desktop;
using test::waitUntil;

namespace {

constexpr char kLoginTitle[] = "User Login";

QImage windowPicture(Desktop &desktop, const QString &title)
{
    QImage picture;
    picture.loadFromData(QByteArray::fromStdString(desktop.call("describeWindow", {{"title", title}}).result.resultString));
    return picture;
}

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
    ASSERT_TRUE(waitUntil([&] { return !windowPicture(desktop, kLoginTitle).isNull(); }));
    EXPECT_FALSE(looksDark(windowPicture(desktop, kLoginTitle)));

    skin->setDarkSkin(true);
    EXPECT_TRUE(waitUntil([&] { return looksDark(windowPicture(desktop, kLoginTitle)); }));
    desktop.screenshotWindow(kLoginTitle, "login-after-switch-dark");

    skin->setDarkSkin(false);
    EXPECT_TRUE(waitUntil([&] { return !looksDark(windowPicture(desktop, kLoginTitle)); }));
    desktop.screenshotWindow(kLoginTitle, "login-after-switch-light");
}
