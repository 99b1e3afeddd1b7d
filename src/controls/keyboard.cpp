#include "controls/keyboard.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace knubodlg {

namespace {

void acceptKeyboard(QWidget *window, bool accept)
{
    if (QWindow *handle = window->windowHandle())
        handle->setFlag(Qt::WindowDoesNotAcceptFocus, !accept);
}

/// On the native window, since the host sets the pane's window flags anew when it moves the pane to another window.
class KeyboardRefusal : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A window is told that it is shown before the window system is.
        if (event->type() == QEvent::Show && watched->isWidgetType())
            acceptKeyboard(static_cast<QWidget *>(watched), false);
        return false;
    }
};

} // namespace

void leaveKeyboardToDocument(QWidget *pane)
{
    pane->setAttribute(Qt::WA_ShowWithoutActivating);
    pane->installEventFilter(new KeyboardRefusal(pane));
}

void takeKeyboard(QWidget *widget)
{
    acceptKeyboard(widget->window(), true);
    widget->activateWindow();
}

void afterWindowsSettle(QObject *context, int delayMs, const std::function<void()> &action)
{
    // A timer runs before the window system's events of its round, a queued call only in the next round.
    QTimer::singleShot(delayMs, context,
                       [context, action] { QMetaObject::invokeMethod(context, action, Qt::QueuedConnection); });
}

} // namespace knubodlg
