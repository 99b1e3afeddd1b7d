// What the library shows, and that the host has a use for it.

#include "e2e/panestage.h"
#include "shell/addin.h"
#include "shell/browsersubpage.h"
#include "shell/tab.h"
#include "shell/tabmenu.h"
#include "shell/webpage.h"

#include <QContextMenuEvent>
#include <QProcess>
#include <QToolTip>

using test::Desktop;

namespace {

TEST(Exports, TheLibraryShowsItsFunctionsAndOneDestructor)
{
    // Lists the dynamic symbols that the library defines, by name alone. C++ names are demangled
    // with their parameters, which is why only the destructor has parentheses.
    QProcess nm;
    nm.start("nm",
             {"--dynamic", "--defined-only", "--demangle", "--just-symbols", test::installPath("libknubodlg.so")});
    ASSERT_TRUE(nm.waitForFinished(-1));
    const QStringList expected{
        "CheckDocCooperativeStatus",
        "ClearCooperativeDoc",
        "ClearReadingModeTag",
        "CooperativeDocHasOpened",
        "NuboDlgFree",
        "NuboDlgInit",
        "NuboDlgObj",
        "ShowAutoRoamingModeNotice",
        "ShowDocCooperativeStatus",
        "ShowNuboErrNotice",
        "ShowNuboErrNoticeWithSource",
        "WriteReadingModeTag",
        "checkIfShowProtocolUpdateDlg",
        "componentLabelPanel_getTab",
        "componentLabelPanel_isVisible",
        "componentLabelPanel_officeSpaceNotify",
        "componentLabelPanel_setVisible",
        "componentLabelPanel_supportRename",
        "cooperationStatusOpenFile",
        "createLoadingWidget",
        "createLoadingWidgetNew",
        "deleteLoadingWidget",
        "getLoadingTipsProxy",
        "isLabelRelaying",
        "isSupportUseLoadingWidget",
        "knuboDlg_officeSpaceNotify",
        "noitfyLastMainWindowAboutQueryClose",
        "respondToCommand",
        "KZephCloudFileInfo::~KZephCloudFileInfo()",
    };
    // Fails on a surplus symbol as well as on a missing one, so a new export has to be entered
    // above. Names must match to the letter, as callers look them up by text.
    EXPECT_THAT(QString(nm.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts),
                testing::UnorderedElementsAreArray(expected));
}

TEST(Exports, AnOnlineDocumentLoadsBehindTheLightWindow)
{
    Desktop desktop;
    KZephCloudFileInfo file;
    file.fileId = desktop.addFile("Minutes.vpage").id;
    file.fileName = "Minutes.vpage";
    const KZephWebPage *page = KZephWebPage::openOnlineFile(desktop.window()->centralArea(), file);
    // Looks for the cover among the page's direct children and by class name, so the widget's type
    // is not needed here.
    const auto isCovered = [page] {
        return std::ranges::any_of(page->children(),
                                   [](const QObject *child) { return child->inherits("KZephWindowLoadingWidgetV2"); });
    };
    // Checked without waiting: the cover has to be there as soon as the page is returned. Later
    // the cover must be gone and the browser visible at the same moment.
    EXPECT_TRUE(isCovered());
    EXPECT_TRUE(test::waitUntil([&] { return !isCovered() && page->browser()->isVisible(); }));
}

TEST(Exports, TheTabMenuIsAboutItsOwnTabWithoutAHover)
{
    Desktop desktop(Desktop::SampleSettings);
    KZephTab *tab = desktop.openFetched(desktop.addFile())->getTab();
    // A keyboard request needs no mouse position, so the menu opens without the pointer ever
    // resting on the tab.
    QContextMenuEvent request(QContextMenuEvent::Keyboard, {});
    QCoreApplication::sendEvent(tab, &request);
    const QAction *rename = tab->findChild<QMenu *>()->actions().first();
    // Rename is the first action and may be enabled only after the menu is shown, hence the wait.
    EXPECT_TRUE(test::waitUntil([&] { return rename->isEnabled(); }));
    EXPECT_FALSE(NuboDlgAddin::instance().isLabelPanelVisible());
}

class FetchedTabMenu : public test::PaneStage
{
protected:
    FetchedTabMenu()
        : PaneStage(0)
    {
    }
};

// The panels ask the document itself, the classic pane only whether renaming is installed; it then says why not.
TEST_P(FetchedTabMenu, OffersRenameAsThePaneSeesTheDocumentBeingFetched)
{
    // Brings up the pane for a document that has finished loading, so that the menu below concerns
    // a different tab from the one hovered.
    hover(desktop.openFetched(desktop.addFile()));
    // The download stalls at 50 and so keeps the document loading throughout; the last line of the
    // test confirms it.
    const cloud::File slow = desktop.addFile("Slow.docx", "Slow", {{"download", QJsonObject{{"stallAt", 50}}}});
    const KZephTyxSubPage *fetching = desktop.open(slow);
    QContextMenuEvent request(QContextMenuEvent::Keyboard, {});
    QCoreApplication::sendEvent(fetching->getTab(), &request);
    // Guarded because the click may close and delete the menu before the end of the test.
    const QPointer menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    const QAction *rename = menu->actions().first();
    EXPECT_TRUE(rename->isVisible());
    EXPECT_EQ(rename->isEnabled(), isClassicPane());

    // Reached only with the classic pane, where Rename can be clicked. It has to show the pane
    // without an editor and give the reason in a tooltip.
    if (rename->isEnabled()) {
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().first()).center());
        test::advance(400ms);
        EXPECT_TRUE(isVisible() && !editor());
        EXPECT_EQ(QToolTip::text(), "Loading document does not support direct renaming at the moment");
    }
    if (menu)
        menu->close();
    EXPECT_TRUE(fetching->isLoading());
}

// Runs the test once for each kind of pane and names each run after its pane.
INSTANTIATE_TEST_SUITE_P(EveryPane, FetchedTabMenu, test::kEveryPane, test::paneName);

} // namespace
