#include "widgets/dialogplace.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>

namespace {

bool isDialogOf(const QWidget *dialog, const QWidget *window)
{
    return qobject_cast<const QDialog *>(dialog) && dialog->isVisible() && dialog->parentWidget()
           && dialog->parentWidget()->window() == window;
}

/// `frame` moved as little as it takes to lie inside `bounds`; to its top left corner where it is larger.
QRect movedInto(QRect frame, const QRect &bounds)
{
    frame.moveLeft(std::max(bounds.left(), std::min(frame.left(), bounds.right() + 1 - frame.width())));
    frame.moveTop(std::max(bounds.top(), std::min(frame.top(), bounds.bottom() + 1 - frame.height())));
    return frame;
}

} // namespace

void keepDialogsOn(QWidget *window, const QRect &before)
{
    const QRect now = window->geometry();
    for (QWidget *dialog : QApplication::topLevelWidgets()) {
        if (!isDialogOf(dialog, window))
            continue;
        // Qt marks a dialog as moved when anyone but its own first placement puts it somewhere.
        const bool centred = !dialog->testAttribute(Qt::WA_Moved);
        QRect frame = dialog->frameGeometry();
        if (centred) {
            QRect place = dialog->geometry();
            place.moveCenter(now.center());
            frame.translate(place.topLeft() - dialog->geometry().topLeft());
        } else if (before.contains(frame) && !now.contains(frame)) {
            frame = movedInto(frame, now);
        } else {
            continue;
        }
        if (const QScreen *screen = window->screen())
            frame = movedInto(frame, screen->availableGeometry());
        dialog->move(frame.topLeft());
        dialog->setAttribute(Qt::WA_Moved, !centred); // a centred one keeps Qt's own place for the next change
    }
}
