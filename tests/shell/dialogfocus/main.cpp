// `dialogfocus` runs the host's application on the X server of $DISPLAY, which has no window manager: it gives a
// window the focus, opens one of the kit's dialogs over it, and closes the dialog. It ends with 0 once the window has
// the focus back, and with 1 when the focus stays elsewhere, after writing where it is. With `--other-process` the
// dialog is another start of the program, `dialogfocus --over WINDOW`, as the sync process and the tools show theirs.

#include "os/windows.h"
#include "shell/application.h"
#include "widgets/litecontentdlg.h"

#include <QProcess>

#include <QDeadlineTimer>
#include <QX11Info>

#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

namespace {

constexpr int kFocusMsec = 30'000;

WId inputFocus()
{
    xcb_connection_t *connection = QX11Info::connection();
    const std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> focus(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    return focus ? WId(focus->focus) : 0;
}

/// Whether `done` came true before the time was up.
bool waitFor(const std::function<bool()> &done)
{
    const QDeadlineTimer deadline(kFocusMsec);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    }
    return true;
}

bool hasFocus(const QWidget &window)
{
    return inputFocus() == window.winId() && QGuiApplication::focusWindow() == window.windowHandle();
}

/// Shows a dialog with the focus, and closes it as a click on its button would.
bool showAndClose(KLiteContentDlg *dialog)
{
    dialog->setContent("A question");
    dialog->open();
    dialog->activateWindow();
    if (!waitFor([&] { return hasFocus(*dialog); }))
        return false;
    dialog->accept();
    return true;
}

/// The dialog of the other process: over the window of the first, which it does not own.
int showDialogOver(WId window)
{
    KLiteContentDlg dialog(nullptr, KLiteContentDlg::IconType::Information);
    os::standOver(&dialog, window);
    return showAndClose(&dialog) ? EXIT_SUCCESS : EXIT_FAILURE;
}

} // namespace

int main(int argc, char **argv)
{
    KZephApplication application(argc, argv);
    if (!QX11Info::isPlatformX11())
        return EXIT_FAILURE;
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.value(1) == "--over")
        return showDialogOver(arguments.value(2).toULongLong());

    QWidget window;
    window.setGeometry(40, 40, 320, 240);
    window.show();
    window.activateWindow();
    if (!waitFor([&] { return hasFocus(window); }))
        return EXIT_FAILURE;

    if (arguments.value(1) == "--other-process") {
        QProcess other;
        other.setProcessChannelMode(QProcess::ForwardedChannels);
        other.start(QCoreApplication::applicationFilePath(), {"--over", QString::number(window.winId())});
        // It ends well once its dialog has had the focus and closed.
        if (!waitFor([&] { return other.state() == QProcess::NotRunning; }) || other.exitCode() != EXIT_SUCCESS)
            return EXIT_FAILURE;
    } else if (!showAndClose(new KLiteContentDlg(&window, KLiteContentDlg::IconType::Information))) {
        return EXIT_FAILURE;
    }

    if (waitFor([&] { return hasFocus(window); }))
        return EXIT_SUCCESS;
    std::printf("the focus is on %llu, the window is %llu\n", static_cast<unsigned long long>(inputFocus()),
                static_cast<unsigned long long>(window.winId()));
    return 1;
}
