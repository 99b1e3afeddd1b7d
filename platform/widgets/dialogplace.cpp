#include "widgets/dialogplace.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>

namespace {

/// Qt marks a dialog as moved when anyone but its own first placement puts it somewhere.
bool isCentredOn(const QWidget *dialog, const QWidget *window)
{
    return qobject_cast<const QDialog *>(dialog) && dialog->isVisible() && !dialog->testAttribute(Qt::WA_Moved)
           && dialog->parentWidget() && dialog->parentWidget()->window() == window;
}

} // namespace

void recentreDialogsOn(QWidget *window)
{
    for (QWidget *dialog : QApplication::topLevelWidgets()) {
        if (!isCentredOn(dialog, window))
            continue;
        QRect place = dialog->geometry();
        place.moveCenter(window->geometry().center());
        QRect frame = dialog->frameGeometry();
        frame.translate(place.topLeft() - dialog->geometry().topLeft());
        if (const QScreen *screen = window->screen()) {
            const QRect available = screen->availableGeometry();
            frame.moveLeft(std::max(available.left(), std::min(frame.left(), available.right() + 1 - frame.width())));
            frame.moveTop(std::max(available.top(), std::min(frame.top(), available.bottom() + 1 - frame.height())));
        }
        dialog->move(frame.topLeft());
        dialog->setAttribute(Qt::WA_Moved, false); // still Qt's own place, for the next change of size
    }
}
