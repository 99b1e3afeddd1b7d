// Where the panes and the popups that they raise stand against the windows around them.

#include "e2e/panestage.h"
#include "support/modal.h"

#include <QMessageBox>

using namespace test;

namespace {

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

TEST_P(ClassicPopups, SaveACopyOpensItsFileDialogOverNoPane)
{
    const auto contract = desktop.cloud().fileNamed("Old contract.docx");
    ASSERT_TRUE(contract);
    hover(desktop.openFetched(*contract));
    bool paneShown = true;
    onNextDialog([&](QDialog *dialog) {
        advance(1s);
        paneShown = isVisible();
        dialog->reject();
    });
    click("Save a copy");
    EXPECT_FALSE(paneShown);
}

INSTANTIATE_TEST_SUITE_P(Classic, ClassicPopups, testing::Values(PaneKind::ClassicPane),
                         [](const auto &) { return std::string("ClassicPane"); });

} // namespace
