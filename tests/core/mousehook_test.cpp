#include "core/mousehook.h"
#include "support/testing.h"

#include <QWidget>

namespace {

class Popup : public QObject
{
    Q_OBJECT

public:
    int presses = 0;
    bool hidesOnPress = false;

private slots:
    void onHookeMouseMsg(int, WPARAM message, LPARAM)
    {
        if (message != os::LeftButtonDown)
            return;
        ++presses;
        if (hidesOnPress)
            KNuboDlgMouseHook::unhook();
    }
};

void click()
{
    QWidget window;
    window.show();
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton);
}

TEST(MouseHook, ServesOnePopupAtATime)
{
    Popup first;
    Popup second;
    first.hidesOnPress = true;
    EXPECT_FALSE(KNuboDlgMouseHook::unhook());
    EXPECT_TRUE(KNuboDlgMouseHook::hook(&first, true));
    EXPECT_FALSE(KNuboDlgMouseHook::hook(&second, true));
    click();

    EXPECT_TRUE(KNuboDlgMouseHook::hook(&second, false));
    click();
    EXPECT_EQ(first.presses, 1);
    EXPECT_EQ(second.presses, 1);
}

TEST(MouseHook, ADeadPopupLeavesItsCountButBlocksNobody)
{
    KNuboDlgMouseHook::hook(std::make_unique<Popup>().get(), true);
    click();

    Popup next;
    EXPECT_TRUE(KNuboDlgMouseHook::hook(&next, true));
    click();
    EXPECT_TRUE(KNuboDlgMouseHook::unhook());
    click();
    EXPECT_EQ(next.presses, 1);
    EXPECT_TRUE(KNuboDlgMouseHook::unhook());
    EXPECT_FALSE(KNuboDlgMouseHook::unhook());
}

} // namespace

#include "mousehook_test.moc"
