// A rename that the user cuts short.

#include "e2e/panestage.h"
#include "shell/tabmenu.h"

using namespace test;

namespace {

class CutShortRename : public PaneStage
{
protected:
    CutShortRename()
        : PaneStage(0)
    {
    }

    void startRename(const KZephSubPage *document, const QString &baseName)
    {
        hover(document);
        leave();
        const KZephTabMenu menu(document->getTab());
        emit menu.actions().first()->triggered();
        ASSERT_TRUE(waitUntil(editor));
        editor()->selectAll();
        enterName(baseName);
    }
};

// The cache is told last: by then the cloud and the disk carry the new name, whatever the cache says.
TEST_P(CutShortRename, BySigningOutLeavesTheNewName)
{
    const cloud::File file = desktop.addFile();
    const KZephTyxSubPage *plan = desktop.openFetched(file);
    desktop.delay("updateCacheAfterRename", 1s);
    startRename(plan, "Budget");
    ASSERT_TRUE(waitUntil([&] { return plan->getDocPath().endsWith("/Budget.docx"); }));
    desktop.describe("session", QJsonValue::Null);
    desktop.roundTrip();
    EXPECT_TRUE(waitUntil([] { return !isVisible() || shows("Budget.docx"); })) << qPrintable(texts().join('|'));
    EXPECT_FALSE(mentions("rename fail"));
    EXPECT_EQ(desktop.cloud().file(file.id)->name(), "Budget.docx");

    if (isVisible())
        leave();
    hover(plan);
    EXPECT_TRUE(shows("Budget.docx")) << qPrintable(texts().join('|'));
    EXPECT_FALSE(shows("Plan.docx") || mentions("rename"));
}

INSTANTIATE_TEST_SUITE_P(EveryPane, CutShortRename, kEveryPane, paneName);

} // namespace
