// The pane under a tab leaves the keyboard to the document until the user renames in it.

#include "e2e/panestage.h"
#include "shell/tabmenu.h"

#include <QContextMenuEvent>
#include <QToolTip>
#include <QWindow>

using namespace test;

namespace {

using Keyboard = PaneStage;

/// How long a pane waits after the tab menu's Rename before it opens its editor.
constexpr auto kMenuRenameDelay = 100ms;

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

/// Picks Rename in the tab menu of the document. The activation of the host's window that the menu's closing causes
/// comes only once the pane's timer for the rename has run out, as on a busy machine.
void renameWithLateActivations(const KZephSubPage *document, QWidget *hostWindow)
{
    QContextMenuEvent request(QContextMenuEvent::Keyboard, {});
    QCoreApplication::sendEvent(document->getTab(), &request);
    const QPointer menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    ASSERT_TRUE(menu->actions().first()->isEnabled());
    menu->actions().first()->trigger();
    menu->close();
    settle();
    hostWindow->activateWindow(); // queued, and delivered after the timers that are due
    jump(kMenuRenameDelay + 50ms);
    advance(300ms);
}

TEST_P(Keyboard, ARenameFromTheTabMenuWaitsForTheActivationsThatComeLate)
{
    const KZephTyxSubPage *document = desktop.openFetched(desktop.addFile());
    hover(document);
    leave();
    renameWithLateActivations(document, desktop.window());
    EXPECT_TRUE(editor() && editor()->hasFocus());
    EXPECT_EQ(QGuiApplication::focusWindow(), widget()->windowHandle());
    if (editor())
        QTest::keyClick(editor(), Qt::Key_Escape);
    advance(1s);
    widget()->hide();

    // The classic pane offers the rename of a document that is still being fetched, and tells why it cannot be.
    const cloud::File slow = desktop.addFile("Slow.docx", "Slow", {{"download", QJsonObject{{"stallAt", 50}}}});
    const KZephTyxSubPage *fetching = desktop.open(slow);
    settle();
    if (isClassicPane()) {
        renameWithLateActivations(fetching, desktop.window());
        EXPECT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(QToolTip::text(), "Loading document does not support direct renaming at the moment");
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPane, Keyboard, kEveryPane, paneName);

} // namespace
