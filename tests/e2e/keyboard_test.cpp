// The pane under a tab leaves the keyboard to the document until the user renames in it.

#include "e2e/panestage.h"
#include "shell/tabmenu.h"

#include <QWindow>

using namespace test;

namespace {

using Keyboard = PaneStage;

bool refusesTheKeyboard(const QWidget *window)
{
    return window->windowHandle()->flags().testFlag(Qt::WindowDoesNotAcceptFocus);
}

TEST_P(Keyboard, StaysWithTheDocumentUntilARenameBegins)
{
    const KZephTyxSubPage *document = desktop.openFetched(desktop.addFile());
    hover(document);
    EXPECT_TRUE(refusesTheKeyboard(widget()));
    EXPECT_TRUE(widget()->testAttribute(Qt::WA_ShowWithoutActivating));
    leave();

    const KZephTabMenu menu(document->getTab());
    emit menu.actions().first()->triggered();
    ASSERT_TRUE(waitUntil(editor));
    EXPECT_FALSE(refusesTheKeyboard(widget()));
    EXPECT_TRUE(waitUntil([] { return QGuiApplication::focusWindow() == widget()->windowHandle(); }));

    QTest::keyClick(editor(), Qt::Key_Escape);
    ASSERT_FALSE(editor());
    advance(1s);
    widget()->hide();
    ASSERT_FALSE(isVisible());
    hover(document);
    EXPECT_TRUE(refusesTheKeyboard(widget()));
}

INSTANTIATE_TEST_SUITE_P(EveryPane, Keyboard, kEveryPane, paneName);

} // namespace
