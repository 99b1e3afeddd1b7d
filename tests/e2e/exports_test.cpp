// What the library shows, and that the host has a use for it.

#include "e2e/fixture/desktop.h"
#include "shell/addin.h"
#include "shell/browsersubpage.h"
#include "shell/tab.h"
#include "shell/tabmenu.h"
#include "shell/webpage.h"

#include <QContextMenuEvent>
#include <QProcess>

using test::Desktop;

namespace {

TEST(Exports, TheLibraryShowsItsFunctionsAndOneDestructor)
{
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
    const auto isCovered = [page] {
        return std::ranges::any_of(page->children(),
                                   [](const QObject *child) { return child->inherits("KZephWindowLoadingWidgetV2"); });
    };
    EXPECT_TRUE(isCovered());
    EXPECT_TRUE(test::waitUntil([&] { return !isCovered() && page->browser()->isVisible(); }));
}

TEST(Exports, TheTabMenuIsAboutItsOwnTabWithoutAHover)
{
    Desktop desktop(Desktop::SampleSettings);
    KZephTab *tab = desktop.openFetched(desktop.addFile())->getTab();
    QContextMenuEvent request(QContextMenuEvent::Keyboard, {});
    QCoreApplication::sendEvent(tab, &request);
    const QAction *rename = tab->findChild<QMenu *>()->actions().first();
    EXPECT_TRUE(test::waitUntil([&] { return rename->isEnabled(); }));
    EXPECT_FALSE(NuboDlgAddin::instance().isLabelPanelVisible());
}

} // namespace
