#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

class QWidget;

/// Where pop-ups, toasts and dialogs go over their window: clear of what it shows, inside the room it has, and over
/// it still as it changes.
namespace placement {

/// Where a window that would stand at `wanted` goes so that it covers none of `spots`: the nearest place beside one
/// of them, straight across or along, that lies inside `bounds` and covers none; nothing when none does.
std::optional<QPoint> findClearPlace(const QRect &wanted, const QList<QRect> &spots, const QRect &bounds);
/// findClearPlace(), or the wanted place when there is none.
QPoint placeClear(const QRect &wanted, const QList<QRect> &spots, const QRect &bounds);

/// The global rectangles of the visible widgets inside `parent` that show something themselves, rather than hold
/// others: its labels, buttons and pictures.
QList<QRect> shownContentOf(const QWidget *parent);

/// Where a card or bubble that belongs to `inside` may lie: the window that `inside`, and any pop-up under which it
/// stands, belong to, cut to the available part of its screen where the two meet.
QRect windowRoomOf(const QWidget *inside);

/// How far placeClearOfContent() keeps a dialog from what it leaves in sight.
int dialogGap();

/// Puts a dialog over the middle of `page`, or, where the page has room for that, the nearest place beside what the
/// page shows, so that the person still sees what the dialog speaks of. Where no place leaves all of it in sight,
/// the nearest that leaves the shown ones of `essential` in sight. Answers whether all of it stays in sight.
bool placeClearOfContent(QWidget *dialog, const QWidget *page, const QList<const QWidget *> &essential = {});

/// `frame` moved as little as it takes to lie inside `bounds`; to its top left corner where it is larger.
QRect movedInto(QRect frame, const QRect &bounds);

/// The place of a window as another process reads it, "x,y,width,height"; an empty rectangle for text of any other
/// form.
QString textOf(const QRect &window);
QRect rectOf(const QString &text);

/// Where a window of `size` stands over the middle of `window`, a window of another process that it speaks for, as a
/// dialog of that window would: on the screen that shows the most of it, and inside that screen's available part.
QRect centredOver(const QSize &size, const QRect &window);

/// Keeps the shown dialogs of `window` over it after it changed from `before` to its geometry now: one that Qt
/// centred there and nobody has moved since is centred again, and one placed elsewhere that lay inside the window
/// is moved as little as it takes to lie inside still. Either stays within the screen, as Qt places them at first.
void keepDialogsOn(QWidget *window, const QRect &before);

} // namespace placement
