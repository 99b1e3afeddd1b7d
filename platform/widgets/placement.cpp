/*
 * Works out in global coordinates where dialogs and other windows go, and moves some of them
 * there. placeClearOfContent() collects the rectangles that a page shows, widens them by a gap and
 * lets findClearPlace() look for a spot that touches none, then tries again with the essential
 * widgets alone. movedInto() is the clamp that centredOver() and keepDialogsOn() share. No state
 * is kept between calls.
 */
#include "widgets/placement.h"

#include "widgets/litestyle.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>

#include <algorithm>

namespace placement {

namespace {

constexpr int kDialogGap = 12;

// A widget is added only when nothing inside it was, so a container counts through its content,
// and one whose children are all hidden counts as a whole.
void collectShownContent(const QWidget *parent, QList<QRect> &spots)
{
    for (QObject *child : parent->children()) {
        const auto *widget = qobject_cast<const QWidget *>(child);
        if (!widget || widget->isWindow() || !widget->isVisible())
            continue;
        const int before = spots.size();
        collectShownContent(widget, spots);
        if (spots.size() == before && !widget->size().isEmpty())
            spots << QRect(widget->mapToGlobal(QPoint()), widget->size());
    }
}

bool isDialogOf(const QWidget *dialog, const QWidget *window)
{
    // The parent may be a widget deep inside the window, so the windows are compared rather than
    // the parent itself.
    return qobject_cast<const QDialog *>(dialog) && dialog->isVisible() && dialog->parentWidget()
           && dialog->parentWidget()->window() == window;
}

} // namespace

QRect windowRoomOf(const QWidget *inside)
{
    const QWidget *window = inside->window();
    // A pop-up is a window with a parent of its own, so the climb goes on until a window has none.
    while (window->parentWidget())
        window = window->parentWidget()->window();
    QRect room = window->geometry();
    // Without the intersection test, a window outside the available part would be cut to an empty
    // rectangle.
    if (const QScreen *screen = inside->screen(); screen && screen->availableGeometry().intersects(room))
        room &= screen->availableGeometry();
    return room;
}

int dialogGap()
{
    return KLiteStyle::px(kDialogGap);
}

std::optional<QPoint> findClearPlace(const QRect &wanted, const QList<QRect> &spots, const QRect &bounds)
{
    const auto coversNone = [&](const QRect &place) {
        return std::none_of(spots.begin(), spots.end(), [&](const QRect &spot) { return spot.intersects(place); });
    };
    // A wanted place that is already clear is taken as it is, without a look at the bounds.
    if (coversNone(wanted))
        return wanted.topLeft();

    std::optional<QPoint> best;
    const auto distance = [&](const QPoint &place) { return (place - wanted.topLeft()).manhattanLength(); };
    for (const QRect &spot : spots) {
        // QRect's right() and bottom() are the last pixels inside, hence the + 1. With 50x20
        // wanted at (100,100) and a spot of 40x20 at (90,95), bottom() is 114, so the places are
        // (100,115), (100,75), (130,100) and (40,100), at distances 15, 25, 30 and 60. The first
        // wins if it is in bounds and clear of the other spots; of equal distances the earlier
        // stays.
        const QPoint beside[] = {{wanted.x(), spot.bottom() + 1},
                                 {wanted.x(), spot.top() - wanted.height()},
                                 {spot.right() + 1, wanted.y()},
                                 {spot.left() - wanted.width(), wanted.y()}};
        for (const QPoint &place : beside) {
            const QRect moved(place, wanted.size());
            if (bounds.contains(moved) && coversNone(moved) && (!best || distance(place) < distance(*best)))
                best = place;
        }
    }
    return best;
}

QPoint placeClear(const QRect &wanted, const QList<QRect> &spots, const QRect &bounds)
{
    return findClearPlace(wanted, spots, bounds).value_or(wanted.topLeft());
}

QList<QRect> shownContentOf(const QWidget *parent)
{
    QList<QRect> spots;
    collectShownContent(parent, spots);
    return spots;
}

bool placeClearOfContent(QWidget *dialog, const QWidget *page, const QList<const QWidget *> &essential)
{
    // The dialog takes its final size first, since the search below depends on it.
    dialog->adjustSize();
    const QRect bounds(page->mapToGlobal(QPoint()), page->size());
    QRect wanted(QPoint(), dialog->frameGeometry().size());
    wanted.moveCenter(bounds.center());
    // A little apart from what it leaves in sight, rather than touching it.
    const QMargins gap = QMargins() + dialogGap();
    QList<QRect> shown = shownContentOf(page);
    for (QRect &spot : shown)
        spot += gap;
    std::optional<QPoint> place = findClearPlace(wanted, shown, bounds);
    // Noted before the fallback fills in a place, so room beside the essential widgets alone still
    // answers false.
    const bool allInSight = place.has_value();
    if (!place) {
        // Close by, so that it hides what it covers whole rather than leaving a strip of it.
        QList<QRect> spots;
        // Null and hidden widgets are passed over. With none left the list is empty, and the
        // dialog goes to the middle of the page.
        for (const QWidget *widget : essential) {
            if (widget && widget->isVisible())
                spots << QRect(widget->mapToGlobal(QPoint()), widget->size());
        }
        place = placeClear(wanted, spots, bounds);
    }
    dialog->move(*place + dialog->pos() - dialog->frameGeometry().topLeft());
    return allInSight;
}

QRect movedInto(QRect frame, const QRect &bounds)
{
    // The minimum pulls the frame back from the right edge, then the maximum keeps it from passing
    // the left one. In bounds from 0 to 99, a frame 30 wide at 90 moves to 70; one 120 wide would
    // get -20 and ends at 0, so its top left corner stays in view.
    frame.moveLeft(std::max(bounds.left(), std::min(frame.left(), bounds.right() + 1 - frame.width())));
    frame.moveTop(std::max(bounds.top(), std::min(frame.top(), bounds.bottom() + 1 - frame.height())));
    return frame;
}

QString textOf(const QRect &window)
{
    return QString("%1,%2,%3,%4")
        .arg(QString::number(window.x()), QString::number(window.y()), QString::number(window.width()),
             QString::number(window.height()));
}

QRect rectOf(const QString &text)
{
    const QStringList parts = text.split(',');
    constexpr int kParts = 4;
    if (parts.size() != kParts)
        return {};
    int numbers[kParts];
    for (int i = 0; i < kParts; ++i) {
        bool ok = false;
        numbers[i] = parts[i].trimmed().toInt(&ok);
        if (!ok)
            return {};
    }
    // Spaces around the numbers were allowed, and a negative width or height is turned round here
    // by swapping the corners.
    return QRect(numbers[0], numbers[1], numbers[2], numbers[3]).normalized();
}

QRect centredOver(const QSize &size, const QRect &window)
{
    // The primary screen serves when the window lies on none; the pointer is null only if there is
    // no screen at all, and then the place is not clamped.
    const QScreen *screen = QGuiApplication::primaryScreen();
    int most = 0;
    for (const QScreen *candidate : QGuiApplication::screens()) {
        const QRect shown = candidate->geometry() & window;
        if (shown.width() * shown.height() > most) {
            most = shown.width() * shown.height();
            screen = candidate;
        }
    }
    QRect place(QPoint(), size);
    place.moveCenter(window.center());
    return screen ? movedInto(place, screen->availableGeometry()) : place;
}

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
            // The area without the frame is centred, and the frame is shifted by the same
            // distance, because move() below takes the frame's corner.
            QRect place = dialog->geometry();
            place.moveCenter(now.center());
            frame.translate(place.topLeft() - dialog->geometry().topLeft());
        } else if (before.contains(frame) && !now.contains(frame)) {
            frame = movedInto(frame, now);
        } else {
            // Leaves alone a dialog that still fits, and one that was already partly outside the
            // window before the change.
            continue;
        }
        // The screen is applied last, so it wins where the window reaches beyond its edge.
        if (const QScreen *screen = window->screen())
            frame = movedInto(frame, screen->availableGeometry());
        dialog->move(frame.topLeft());
        dialog->setAttribute(Qt::WA_Moved, !centred); // a centred one keeps Qt's own place for the next change
    }
}

} // namespace placement
