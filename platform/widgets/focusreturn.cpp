#include "widgets/focusreturn.h"

#include "os/windows.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

namespace {

/// The window that `window` stands over: its transient parent, else that of its parent widget.
QWidget *windowBelow(const QWidget *window)
{
    if (const QWidget *parent = window->parentWidget())
        return parent->window();
    const QWindow *transient = window->windowHandle() ? window->windowHandle()->transientParent() : nullptr;
    for (QWidget *candidate : QApplication::topLevelWidgets()) {
        if (transient && candidate->windowHandle() == transient)
            return candidate;
    }
    return nullptr;
}

/// The window of another process that `window` is a dialog of, if any.
const QWindow *foreignOwner(const QWidget *window)
{
    const QWindow *transient = window->windowHandle()->transientParent();
    return transient && transient->type() == Qt::ForeignWindow ? transient : nullptr;
}

class FocusReturn : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Hide || !watched->isWidgetType())
            return false;
        const auto *window = static_cast<QWidget *>(watched);
        // X has not told yet that the focus went with the window, so it still is the focus window here.
        if (!window->isWindow() || !window->windowHandle() || QGuiApplication::focusWindow() != window->windowHandle())
            return false;
        if (QWidget *below = windowBelow(window); below && below->isVisible() && !below->isMinimized())
            below->activateWindow();
        else if (const QWindow *owner = foreignOwner(window))
            os::giveFocusTo(owner->winId());
        return false;
    }
};

} // namespace

void installFocusReturn()
{
    qApp->installEventFilter(new FocusReturn(qApp));
}
