// Where the panes and the popups that they raise stand against the windows around them.

#include "e2e/panestage.h"
#include "e2e/scene.h"
#include "shell/startpage.h"
#include "support/loadingview.h"
#include "support/looks.h"
#include "support/modal.h"
#include "support/outside.h"
#include "widgets/litetoast.h"
#include "widgets/litetooltip.h"

#include <QFileSystemModel>
#include <QHeaderView>
#include <QMessageBox>
#include <QTreeView>

using namespace test;
using testing::IsEmpty;

namespace {

QRect globalRect(const QWidget *widget)
{
    return {widget->mapToGlobal(QPoint()), widget->size()};
}

using Popups = PaneStage;

/// Shows a message box over the main window and answers whether the pane was still up while it was.
bool paneStaysOverDialog(QWidget *window)
{
    bool paneShown = true;
    onNextDialog([&](QDialog *dialog) {
        advance(1s);
        paneShown = PaneView::isVisible();
        dialog->reject();
    });
    QMessageBox::information(window, "Host", "A question of the host");
    return paneShown;
}

TEST_P(Popups, PaneHidesUnderAModalDialogOfItsWindow)
{
    const KZephTyxSubPage *document = desktop.openFetched(desktop.addFile());
    hover(document);
    EXPECT_FALSE(paneStaysOverDialog(desktop.window()));
    EXPECT_FALSE(isVisible()) << "nor does it come back by itself";

    hover(document);
    EXPECT_TRUE(isVisible()) << "it shows again for the next hover";
}

INSTANTIATE_TEST_SUITE_P(EveryPane, Popups, kEveryPane, paneName);

// Only the classic pane offers a copy of a document that the cloud cannot take.
using ClassicPopups = PaneStage;

/// The columns of a file dialog's list that are cut off, or pushed out of sight, once its folder has been read.
QStringList cutColumns(QDialog *dialog)
{
    const auto *list = dialog->findChild<QTreeView *>();
    const auto *model = dialog->findChild<QFileSystemModel *>();
    if (!list || !model)
        return {"no list"};
    const QHeaderView *header = list->header();
    EXPECT_TRUE(waitUntil([&] { return model->rowCount(list->rootIndex()) > 0; }));
    settle();
    QStringList cut;
    for (int column = 0; column < header->count(); ++column) {
        if (header->isSectionHidden(column))
            continue;
        const int needed = std::max(header->sectionSizeHint(column),
                                    static_cast<const QAbstractItemView *>(list)->sizeHintForColumn(column));
        const int right = header->sectionViewportPosition(column) + header->sectionSize(column);
        if (header->sectionSize(column) < needed || right > list->viewport()->width())
            cut << QString("%1 (%2 of %3 px)")
                       .arg(model->headerData(column, Qt::Horizontal).toString())
                       .arg(header->sectionSize(column))
                       .arg(needed);
    }
    return cut;
}

TEST_P(ClassicPopups, SaveACopyOpensAFileDialogThatShowsEveryColumnOverNoPane)
{
    const auto contract = desktop.cloud().fileNamed("Old contract.docx");
    ASSERT_TRUE(contract);
    hover(desktop.openFetched(*contract));
    bool paneShown = true;
    QStringList cut{"no dialog"};
    onNextDialog([&](QDialog *dialog) {
        advance(1s);
        paneShown = isVisible();
        cut = cutColumns(dialog);
        screenshotSkins(dialog, "save-a-copy");
        dialog->reject();
    });
    click("Save a copy");
    EXPECT_FALSE(paneShown);
    EXPECT_THAT(cut, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Classic, ClassicPopups, testing::Values(PaneKind::ClassicPane), paneName);

// The backup and its toast are the 2024 panel's.
using Panel2024Popups = PaneStage;

TEST_P(Panel2024Popups, BackupToastCoversNothingOfThePanel)
{
    KZephTyxSubPage *notes = desktop.openLocal("Notes.docx", "Notes");
    desktop.window()->resize(640, 400);
    takeShareTipAsSeen();
    hover(notes);
    // The panel hides under the question, and is back when the answer comes.
    clickOnNextDialog("Backup");
    click("tyx_tab_detail_pane_btn_backup");
    hover(notes);
    KLiteToastWidget *toast = nullptr;
    ASSERT_TRUE(waitUntil([&] { return toast = desktop.window()->findChild<KLiteToastWidget *>("documentToast"); }));
    advance(400ms);
    screenshotScene(desktop.window(), "scene-backup-toast");
    EXPECT_FALSE(toast->frameGeometry().intersects(widget()->frameGeometry()));
    EXPECT_NEAR(toast->geometry().center().x(), desktop.window()->geometry().center().x(), 1)
        << "it stays in the middle of its window";
}

// The share tip keeps to the share button, and inside its window however narrow that is.
TEST_P(Panel2024Popups, ShareTipStaysInsideANarrowWindow)
{
    desktop.window()->resize(640, 400);
    hover(desktop.openFetched(desktop.addFile("Plan.docx")));
    KLiteToolTip *tip = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (tip = widget()->findChild<KLiteToolTip *>()) && tip->isVisible(); }));
    advance(400ms);
    screenshotScene(desktop.window(), "scene-share-tip");
    // The test's screen is smaller than the window at twice the density: only what shows of the window counts.
    const QRect room = desktop.window()->geometry() & tip->screen()->availableGeometry();
    EXPECT_TRUE(room.contains(tip->geometry()))
        << tip->geometry().left() << ".." << tip->geometry().right() << " in " << room.left() << ".." << room.right();
    const QWidget *share = find("Share send");
    ASSERT_TRUE(share);
    const QRect anchor = globalRect(share);
    EXPECT_TRUE(tip->geometry().left() < anchor.center().x() && anchor.center().x() < tip->geometry().right())
        << "its arrow still points at the share button";
    EXPECT_GT(tip->geometry().center().y(), anchor.bottom()) << "under it";
}

INSTANTIATE_TEST_SUITE_P(New, Panel2024Popups, testing::Values(PaneKind::Panel2024), paneName);

TEST(LoadingPopups, ApprovalToastLeavesTheErrorInSight)
{
    allowLaunches();
    Desktop desktop(Desktop::Samples | Desktop::Company);
    const cloud::File file = desktop.cloud().fileNamed("Too large, needs approval.docx").value();
    KZephOpenRequest request;
    request.cloudFile.fileId = file.id;
    request.cloudFile.groupId = file.groupId();
    request.cloudFile.fileName = file.name();
    const QPointer<KZephTyxSubPage> document = desktop.window()->centralArea()->openDocument(request);
    const LoadingView view(document);
    ASSERT_TRUE(waitUntil([&] { return view.offers("Apply to download"); }));
    view.click("Apply to download");
    ASSERT_TRUE(waitUntil([] { return logged("CONN_INIT") > 0; }));
    desktop.operateWindow("Request download", "Send request", {{"reason", "For the survey"}});
    KLiteToastWidget *toast = nullptr;
    ASSERT_TRUE(waitUntil([&] { return toast = desktop.window()->findChild<KLiteToastWidget *>(); }));
    advance(400ms);
    screenshotScene(desktop.window(), "scene-approval-toast");
    for (const QLabel *label : view.visible<QLabel>()) {
        const bool onPage = label->window() == desktop.window();
        EXPECT_FALSE(onPage && toast->frameGeometry().intersects(globalRect(label))) << qPrintable(label->text());
    }
}

// The question of a relay that cannot deliver speaks of the document whose ring and name the page shows.
/// The labels, buttons and ring that the loading page shows in the main window.
QList<QWidget *> shownContent(const LoadingView &view, const QWidget *window)
{
    QList<QWidget *> shown;
    for (QWidget *widget : view.visible<QWidget>()) {
        const bool content = qobject_cast<QLabel *>(widget) || qobject_cast<QAbstractButton *>(widget)
                             || widget->inherits("KZephRingsProgressBarV2");
        if (content && widget->window() == window)
            shown << widget;
    }
    return shown;
}

/// What a question leaves in sight: all that the page shows, or at least the ring and the name of the document that
/// it speaks of. Its own buttons stay inside the window.
enum class InSight { Everything, RingAndName };

void expectClearOfContent(const QWidget *dialog, const LoadingView &view, const QWidget *window, InSight inSight)
{
    QList<QWidget *> shown = shownContent(view, window);
    EXPECT_THAT(shown, testing::Not(IsEmpty()));
    if (inSight == InSight::RingAndName) {
        shown.erase(std::remove_if(shown.begin(), shown.end(),
                                   [](const QWidget *widget) {
                                       const auto *label = qobject_cast<const QLabel *>(widget);
                                       return !widget->inherits("KZephRingsProgressBarV2")
                                              && !(label && label->text().endsWith(".docx"));
                                   }),
                    shown.end());
        EXPECT_EQ(shown.size(), 2);
    }
    for (const QWidget *widget : shown) {
        const auto *label = qobject_cast<const QLabel *>(widget);
        EXPECT_FALSE(dialog->frameGeometry().intersects(globalRect(widget)))
            << widget->metaObject()->className() << ' ' << qPrintable(label ? label->text() : QString());
    }
    for (const QAbstractButton *button : dialog->findChildren<QAbstractButton *>()) {
        if (button->isVisible()) {
            EXPECT_TRUE(window->geometry().contains(globalRect(button))) << qPrintable(button->text());
        }
    }
}

QPointer<KZephTyxSubPage> openSample(Desktop &desktop, const QString &name)
{
    const KZephStartPage *page = desktop.window()->startPage();
    EXPECT_TRUE(waitUntil([&] { return !page->cloudEntries().isEmpty(); }));
    const QList<KZephStartPage::Entry> entries = page->cloudEntries();
    const auto entry = std::ranges::find(entries, name, &KZephStartPage::Entry::name);
    return desktop.window()->centralArea()->openDocument(entry->openRequest());
}

/// The relay's questions in the window's default size, and in a short one.
class RelayPopups : public testing::TestWithParam<QSize>
{
};

TEST_P(RelayPopups, QuestionsLeaveTheRingInSight)
{
    Desktop desktop(Desktop::Samples);
    const bool shortWindow = GetParam().isValid();
    if (shortWindow)
        desktop.window()->resize(GetParam());
    const QString size = QString("-%1").arg(desktop.window()->height());
    const QPointer document = openSample(desktop, "No space for the tablet.docx");
    const LoadingView view(document.data());
    ASSERT_TRUE(waitUntil([&] { return view.offers("save"); }));
    screenshotScene(desktop.window(), "scene-relay-save-reminder" + size);
    // Its kind is taller than the one of the full cloud: beside the short page it leaves the ring and the name.
    expectClearOfContent(view.button("save")->window(), view, desktop.window(),
                         shortWindow ? InSight::RingAndName : InSight::Everything);

    bool asked = false;
    onNextDialog([&](QDialog *dialog) {
        asked = true;
        settle();
        screenshotScene(desktop.window(), "scene-relay-space-full" + size);
        expectClearOfContent(dialog, view, desktop.window(), InSight::Everything);
        dialog->reject();
    });
    view.click("save");
    ASSERT_TRUE(waitUntil([&] { return asked; }));
}

INSTANTIATE_TEST_SUITE_P(Windows, RelayPopups, testing::Values(QSize(), QSize(640, 400)),
                         [](const testing::TestParamInfo<QSize> &info) {
                             return info.param.isValid() ? std::string("Short") : std::string("Default");
                         });

} // namespace
