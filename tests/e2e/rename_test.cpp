// A rename that the user cuts short.

#include "e2e/panestage.h"
#include "e2e/scene.h"
#include "shell/mainwindow.h"
#include "shell/tabmenu.h"
#include "widgets/litetoast.h"

using namespace test;

namespace {

/// The texts of the toasts that the main windows show.
QStringList shownToasts()
{
    QStringList texts;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        for (const KLiteToastWidget *toast : window->findChildren<KLiteToastWidget *>()) {
            if (toast->isVisible())
                texts << toast->defaultText();
        }
    }
    return texts;
}

class CutShortRename : public PaneStage
{
protected:
    CutShortRename()
        : PaneStage(0)
    {
    }

    void startRename(const KZephSubPage *document, const QString &baseName)
    {
        openEditor(document);
        enterName(baseName);
    }

    void openEditor(const KZephSubPage *document)
    {
        hover(document);
        leave();
        const KZephTabMenu menu(document->getTab());
        emit menu.actions().first()->triggered();
        ASSERT_TRUE(waitUntil(editor));
        editor()->selectAll();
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

// The classic status pane tells why in its own row; the panels put the name back in their title, and tell why over
// the pane.
TEST_P(CutShortRename, ARefusedRenameSaysWhyAndPutsTheNameBack)
{
    const cloud::File file = desktop.addFile();
    desktop.addFile("Old contract.docx");
    KZephTyxSubPage *plan = desktop.openFetched(file);
    const QString path = plan->getDocPath();
    const auto told = [](const QString &words) {
        return waitUntil([&] { return mentions(words) || shownToasts().contains(words); });
    };
    const struct
    {
        QString name;
        QString words;
    } refusals[] = {
        {"Old contract", "A file with this name already exists."},
        // More bytes than a name on the disk may have.
        {QString(130, QChar(0x05D0)), "The cloud could not change the file."},
    };
    for (const auto &[name, words] : refusals) {
        SCOPED_TRACE(qPrintable(name.left(12)));
        for (KLiteToastWidget *toast : desktop.window()->findChildren<KLiteToastWidget *>())
            delete toast;
        openEditor(plan);
        // Pasted: no key of the keyboard types these letters.
        editor()->insertPlainText(name);
        QTest::keyClick(editor(), Qt::Key_Return);
        settle();
        EXPECT_TRUE(told(words)) << qPrintable(texts().join('|') + " / " + shownToasts().join('|'));
        screenshotScene(
            desktop.window(),
            QString("rename-refused-%1-%2").arg(paneName({GetParam(), 0}).c_str(), QString::number(name.size())));
        EXPECT_EQ(plan->getDocPath(), path);
        EXPECT_EQ(desktop.cloud().file(file.id)->name(), "Plan.docx");
        if (isVisible() && !isClassicPane()) {
            EXPECT_TRUE(waitUntil([] { return mentions("Plan"); })) << qPrintable(texts().join('|'));
        }
        if (isVisible())
            leave();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryPane, CutShortRename, kEveryPane, paneName);

} // namespace
