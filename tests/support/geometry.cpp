/*
 * Walks the tree of shown widgets from the window down and collects a sentence for each thing that
 * does not fit. At each level checkChildren() compares the siblings with each other, then tests
 * each child's edges, reach and size before it goes into that child's own children. The faults go
 * into one list that is passed along by reference, so a widget's own come before those of its
 * children. The checks read the live geometry, so the window has to be shown and laid out first.
 */
#include "support/geometry.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QFocusFrame>
#include <QLabel>
#include <QRubberBand>
#include <QSizeGrip>
#include <QWidget>

namespace test {
namespace {

QString describe(const QWidget *widget)
{
    QString text;
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        text = label->text();
    else if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        text = button->text();
    QString name = widget->metaObject()->className();
    if (!widget->objectName().isEmpty())
        name += '#' + widget->objectName();
    // Line breaks are folded to spaces and the text is cut at 60 characters, so that a fault stays
    // short and on one line.
    if (!text.isEmpty())
        name += QStringLiteral(" \"%1\"").arg(text.simplified().left(60));
    return name;
}

// Writes the form of an X geometry, where a negative number brings its own sign: 100x30 at -5, 12
// gives "100x30-5+12".
QString describeRect(const QRect &rect)
{
    return QStringLiteral("%1x%2%3%4%5%6")
        .arg(rect.width())
        .arg(rect.height())
        .arg(rect.x() < 0 ? "" : "+")
        .arg(rect.x())
        .arg(rect.y() < 0 ? "" : "+")
        .arg(rect.y());
}

// Widgets that Qt lays over others on purpose.
bool isOverlay(const QWidget *widget)
{
    return qobject_cast<const QFocusFrame *>(widget) || qobject_cast<const QRubberBand *>(widget)
           || qobject_cast<const QSizeGrip *>(widget);
}

QList<QWidget *> shownChildren(const QWidget *parent)
{
    QList<QWidget *> shown;
    for (QObject *object : parent->children()) {
        auto *widget = qobject_cast<QWidget *>(object);
        // Child windows such as dialogs have their geometry in screen coordinates, so comparing it
        // with a sibling's would mean nothing.
        if (widget && !widget->isWindow() && widget->isVisible() && !isOverlay(widget))
            shown << widget;
    }
    return shown;
}

bool isScrollViewport(const QWidget *widget)
{
    const auto *area =
        widget->parentWidget() ? qobject_cast<const QAbstractScrollArea *>(widget->parentWidget()) : nullptr;
    return area && area->viewport() == widget;
}

/// The part of `widget` that its ancestors leave visible, in the window's coordinates, and whether a scroll area's
/// viewport takes part in that: what a viewport hides, scrolling shows.
struct Exposure
{
    QRect visible;
    QRect full;
    bool scrolls = false;
};

Exposure exposure(const QWidget *widget, const QWidget *window)
{
    Exposure result;
    result.full = QRect(widget->mapTo(window, QPoint()), widget->size());
    result.visible = result.full;
    for (const QWidget *ancestor = widget->parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        if (isScrollViewport(ancestor)) {
            result.scrolls = true;
            result.visible = result.full; // the area itself is checked on its own
            break;
        }
        const QRect clip =
            ancestor == window ? window->rect() : QRect(ancestor->mapTo(window, QPoint()), ancestor->size());
        // A widget 80 wide at x 150 in an ancestor 200 wide keeps 50 of its width.
        result.visible &= clip;
        if (ancestor == window)
            break;
    }
    return result;
}

/// The least size the widget's own layout or contents ask for, as its parent's layout honours it.
QSize leastSize(const QWidget *widget)
{
    const QSizePolicy policy = widget->sizePolicy();
    const QSize hint = widget->minimumSizeHint();
    int width = widget->minimumWidth();
    // An explicit minimum wins over the hint, even a smaller one.
    if (width == 0 && policy.horizontalPolicy() != QSizePolicy::Ignored && hint.width() > 0)
        width = hint.width();
    int height = widget->minimumHeight();
    if (height == 0 && policy.verticalPolicy() != QSizePolicy::Ignored) {
        // A wrapped label needs more lines the narrower it is, so its present width decides.
        if (widget->hasHeightForWidth())
            height = widget->heightForWidth(widget->width());
        else if (hint.height() > 0)
            height = hint.height();
    }
    // A maximum below the hint wins: hinted at 80 and capped at 24, the width needed is 24.
    return {qMin(width, widget->maximumWidth()), qMin(height, widget->maximumHeight())};
}

// Labels and buttons that a layout squeezes below their contents show part of a word or of an outline.
void checkSqueezed(QWidget *widget, QStringList &faults)
{
    if (!qobject_cast<QLabel *>(widget) && !qobject_cast<QAbstractButton *>(widget))
        return;
    const QSize least = leastSize(widget);
    if (widget->width() < least.width() || widget->height() < least.height()) {
        faults << QStringLiteral("%1 is squeezed to %2, below the %3x%4 it needs")
                      .arg(describe(widget), describeRect(widget->geometry()))
                      .arg(least.width())
                      .arg(least.height());
    }
}

void checkSiblings(const QList<QWidget *> &siblings, QStringList &faults)
{
    for (int i = 0; i < siblings.size(); ++i) {
        for (int j = i + 1; j < siblings.size(); ++j) {
            // Siblings share their parent's coordinates, and touching edges do not count: x 0 to
            // 99 and x 100 to 199 have nothing in common.
            const QRect common = siblings[i]->geometry() & siblings[j]->geometry();
            if (!common.isEmpty()) {
                faults << QStringLiteral("%1 overlaps %2 in %3")
                              .arg(describe(siblings[i]), describe(siblings[j]), describeRect(common));
            }
        }
    }
}

void checkExposure(QWidget *widget, QWidget *window, QStringList &faults)
{
    // Each widget answers for its own edges: one that sticks out takes its children along.
    const QWidget *parent = widget->parentWidget();
    // A viewport's children may stick out, as scrolling brings them into view.
    if (!isScrollViewport(parent) && !parent->rect().contains(widget->geometry())) {
        faults << QStringLiteral("%1 at %2 is cut off by %3")
                      .arg(describe(widget), describeRect(widget->geometry()),
                           parent == window ? QStringLiteral("its window") : describe(parent));
    }
    const Exposure seen = exposure(widget, window);
    if (!qobject_cast<QAbstractButton *>(widget))
        return;
    // Ancestors further up can clip a button away even where its parent holds it whole.
    if (seen.visible.isEmpty()) {
        faults << QStringLiteral("%1 cannot be reached: nothing of it is shown").arg(describe(widget));
        return;
    }
    // Scrolled out of view, its middle may lie outside the window, where childAt() finds nothing.
    if (seen.scrolls)
        return;
    // A click on the middle of what is shown has to land on the button.
    const QWidget *hit = window->childAt(seen.visible.center());
    // childAt() answers the deepest widget there, so a label inside the button counts as the
    // button. It gives null where no child lies, and isAncestorOf() is false for null, so that is
    // a fault too.
    if (hit != widget && !widget->isAncestorOf(hit)) {
        faults << QStringLiteral("%1 cannot be reached: %2 covers it")
                      .arg(describe(widget), hit ? describe(hit) : QStringLiteral("nothing"));
    }
}

void checkChildren(QWidget *parent, QWidget *window, QStringList &faults)
{
    const QList<QWidget *> children = shownChildren(parent);
    checkSiblings(children, faults);
    for (QWidget *child : children) {
        checkExposure(child, window, faults);
        checkSqueezed(child, faults);
        checkChildren(child, window, faults);
    }
}

} // namespace

QStringList layoutFaults(QWidget *window)
{
    QStringList faults;
    if (!window || !window->isVisible()) {
        faults << QStringLiteral("the window is not shown");
        return faults;
    }
    // The checks map coordinates up to `window`, so a child widget that was passed is replaced by
    // its top-level window.
    window = window->window();
    checkChildren(window, window, faults);
    return faults;
}

} // namespace test
