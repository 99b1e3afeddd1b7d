// The file dialogs that the host opens: Open, Save As and the cloud file dialog.

#include "support/testing.h"
#include "widgets/filedialog.h"

#include <QFileDialog>
#include <QScreen>

namespace {

/// Where Open stands once it shows over `window`, in text of `textPixels`, fitted as the host fits it or not.
QRect openDialogOn(QWidget *window, int textPixels, bool fitted)
{
    QFileDialog dialog(window, "Open");
    dialog.setFileMode(QFileDialog::ExistingFiles);
    QFont font = dialog.font();
    font.setPixelSize(textPixels);
    dialog.setFont(font);
    if (fitted)
        fitFileDialog(&dialog);
    dialog.show();
    test::settle();
    return dialog.frameGeometry();
}

// Large text asks for columns wider than the screen, which is small at twice the scale: the dialog widens as far as
// the screen has room, frame and all, and never past it.
TEST(KitFileDialog, WidensForItsColumnsAsFarAsTheScreenHasRoom)
{
    constexpr int kLargeText = 32;
    QWidget window;
    window.show();
    const int room = window.screen()->availableGeometry().width();
    const QRect own = openDialogOn(&window, kLargeText, false);
    const QRect fitted = openDialogOn(&window, kLargeText, true);
    EXPECT_LE(fitted.width(), std::max(room, own.width()));
    if (own.width() < room) {
        EXPECT_GT(fitted.width(), own.width()) << "the columns need it";
    }
}

} // namespace
