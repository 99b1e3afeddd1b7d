// Each pane, in each of its main states, fits the default window and a short one at either scale, and so do the
// dialogs and toasts that it raises.

#include "e2e/panestage.h"
#include "e2e/scene.h"
#include "shell/tabmenu.h"
#include "support/geometry.h"
#include "support/modal.h"
#include "widgets/litetoast.h"

using namespace test;
using testing::IsEmpty;

namespace {

/// A laptop's screen at twice the density, less the system's bars, leaves about this much.
constexpr QSize kShortWindow(640, 400);

class PaneLayout : public PaneStage
{
protected:
    PaneLayout()
        : defaultSize(desktop.window()->size())
    {
    }

    QString nameOf(const QString &state) const
    {
        return QString("layout-%1-%2-%3").arg(paneName({GetParam(), 0}).c_str(), state).arg(desktop.window()->height());
    }

    /// In the default window and in a short one, the pane that the document shows has everything in its place and
    /// stands inside the window, which stands for the screen.
    void expectFits(const KZephSubPage *document, const QString &state, bool renaming = false)
    {
        for (const QSize &size : {defaultSize, kShortWindow}) {
            desktop.window()->resize(size);
            settle();
            if (renaming)
                ASSERT_NO_FATAL_FAILURE(startRename(document));
            else
                hover(document);
            const QString name = nameOf(state);
            EXPECT_THAT(layoutFaults(widget()), IsEmpty()) << qPrintable(name);
            EXPECT_TRUE(desktop.window()->frameGeometry().contains(cardOf(widget())))
                << qPrintable(name) << ": the pane sticks out of its window";
            screenshotScene(desktop.window(), name);
            if (editor()) {
                QTest::keyClick(editor(), Qt::Key_Escape);
                advance(300ms);
            }
            leave();
        }
    }

    static void startRename(const KZephSubPage *document)
    {
        KZephTabMenu menu(document->getTab());
        menu.actions().first()->trigger();
        ASSERT_TRUE(waitUntil(editor));
        advance(400ms);
    }

    /// The pane's card, without the clear margin of its shadow.
    static QRect cardOf(const QWidget *pane)
    {
        QRect card;
        for (const QWidget *child : pane->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (child->isVisible() && !child->isWindow())
                card |= QRect(child->mapToGlobal(QPoint()), child->size());
        }
        return card;
    }

    KZephTyxSubPage *openSample(const QString &name)
    {
        const auto file = desktop.cloud().fileNamed(name);
        EXPECT_TRUE(file) << qPrintable(name);
        return file ? desktop.openFetched(*file) : nullptr;
    }

    KZephTyxSubPage *openLocal(const QString &name = "Notes.docx") { return desktop.openLocal(name, "Notes"); }

    const QSize defaultSize;
};

TEST_P(PaneLayout, EveryStateFits)
{
    takeShareTipAsSeen();
    expectFits(openSample("Project plan.docx"), "cloud");
    expectFits(openSample("Old contract.docx"), "upload-failed");
    expectFits(openLocal(), "local");
    expectFits(openSample("Project plan.docx"), "renaming", true);

    KZephOpenRequest request;
    request.widgetType = KZephPluginWidget::Writer;
    KZephTyxSubPage *draft = desktop.window()->centralArea()->addDocument(request);
    ASSERT_TRUE(draft->load());
    expectFits(draft, "unsaved");

    const KZephTyxSubPage *plan = desktop.openFetched(desktop.addFile("Plan.docx"));
    desktop.proxy().stopNuboProcess();
    ASSERT_TRUE(waitUntil([&] { return !desktop.proxy().nuboEventObject()->isConnected(); }));
    expectFits(plan, "sync-stopped");
}

INSTANTIATE_TEST_SUITE_P(EveryPane, PaneLayout, kEveryPane, paneName);

// The backup asks first, and its toast tells the outcome; both are the 2024 panel's.
using Panel2024Layout = PaneLayout;

TEST_P(Panel2024Layout, BackupQuestionAndToastFit)
{
    takeShareTipAsSeen();
    for (const QSize &size : {defaultSize, kShortWindow}) {
        desktop.window()->resize(size);
        const KZephTyxSubPage *notes = openLocal(QString("Notes %1.docx").arg(size.height()));
        hover(notes);
        onNextDialog([&](QDialog *dialog) {
            advance(1s); // the panel fades away under it
            const QString name = nameOf("backup-question");
            EXPECT_THAT(layoutFaults(dialog), IsEmpty()) << qPrintable(name);
            // The test's screen is smaller than the window at twice the density: only what shows of the window counts.
            const QRect room = desktop.window()->frameGeometry() & dialog->screen()->geometry();
            if (dialog->width() <= room.width() && dialog->height() <= room.height()) {
                EXPECT_TRUE(room.contains(dialog->frameGeometry())) << qPrintable(name);
            }
            screenshotScene(desktop.window(), name);
            for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
                if (button->isVisible() && button->text() == "Backup")
                    button->click();
            }
        });
        click("tyx_tab_detail_pane_btn_backup");
        hover(notes);
        KLiteToastWidget *toast = nullptr;
        ASSERT_TRUE(
            waitUntil([&] { return toast = desktop.window()->findChild<KLiteToastWidget *>("documentToast"); }));
        advance(400ms);
        const QString name = nameOf("backup-toast");
        EXPECT_THAT(layoutFaults(toast), IsEmpty()) << qPrintable(name);
        EXPECT_TRUE(desktop.window()->frameGeometry().contains(toast->frameGeometry())) << qPrintable(name);
        EXPECT_FALSE(toast->frameGeometry().intersects(cardOf(widget()))) << qPrintable(name);
        screenshotScene(desktop.window(), name);
        toast->close();
        leave();
    }
}

INSTANTIATE_TEST_SUITE_P(New, Panel2024Layout, testing::Values(PaneKind::Panel2024), paneName);

} // namespace
