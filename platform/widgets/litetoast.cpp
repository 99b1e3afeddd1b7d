/*
 * Takes a toast through its life: showing it starts a fade in, the end of that fade starts the
 * stay timer, and the end of the stay starts a fade out, whose end closes the window. One
 * animation serves both fades, and its end value tells onFaded() which of them has ended. For its
 * place, the toast takes the base class's position and moves it clear of the spots to avoid. While
 * it shows, an event filter on its window and on the window's pop-ups asks for a new placement;
 * hiding removes the filters and stops the animation and the timer.
 */
#include "widgets/litetoast.h"

#include "widgets/litebutton.h"
#include "widgets/liteiconview.h"
#include "widgets/placement.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>
#include <QVariantAnimation>

namespace {

// The pointer is looked for at this interval, so a toast may outstay its leaving by up to this
// long.
constexpr int kHoverRecheckMsec = 250;

} // namespace

KLiteToastWidget::KLiteToastWidget(QWidget *parent, Qt::WindowFlags flags)
    : KLiteWidgetContainerWindow(parent, flags)
    , m_icon(new KLiteIconView(this))
    , m_operationButton(new KLiteButton(this))
    , m_closeButton(new KLiteButton(this))
    , m_fade(new QVariantAnimation(this))
    , m_stayTimer(new QTimer(this))
{
    // A window manager would frame it, and a compositor then shows the frame's ground in its clear margin.
    setWindowFlag(Qt::X11BypassWindowManagerHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    // The icon goes before what the base class has put into the layout, the buttons after it.
    contentLayout()->insertWidget(0, m_icon);
    contentLayout()->addWidget(m_operationButton);
    contentLayout()->addWidget(m_closeButton);

    m_operationButton->applyThemeClass("KLiteButton_Link");
    m_operationButton->setCursor(Qt::PointingHandCursor);
    m_operationButton->hide();
    m_closeButton->setIcon(KDrawHelper::loadIcon("close"));
    m_closeButton->setAccessibleName(tr("Close"));
    // Hidden by its own flag, so that showing the toast leaves it out; onFaded() reads the same
    // flag to choose the stay.
    m_closeButton->hide();
    m_stayTimer->setSingleShot(true);

    connect(m_operationButton, &KLiteButton::clicked, this, &KLiteToastWidget::operationButtonClicked);
    connect(m_closeButton, &KLiteButton::clicked, this, &QWidget::close);
    connect(m_stayTimer, &QTimer::timeout, this, &KLiteToastWidget::onStayed);
    connect(m_fade, &QVariantAnimation::finished, this, &KLiteToastWidget::onFaded);
    connect(m_fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &opacity) { setWindowOpacity(opacity.toReal()); });
}

void KLiteToastWidget::setMessageType(MessageType type)
{
    // Indexed by the value of MessageType, so the order must follow the enum and a new type needs
    // an entry: Warning is 3 and gives "status-warning".
    static constexpr const char *kIcons[] = {"", "status-info", "status-error", "status-warning", "status-success", ""};
    m_icon->setIcon(KDrawHelper::loadIcon(kIcons[static_cast<int>(type)]));
    // Set for each type, so that a change from Waiting to another one ends the loading state.
    m_icon->setLoading(type == MessageType::Waiting);
}

void KLiteToastWidget::setDefaultIcon(const QIcon &icon)
{
    m_icon->setIcon(icon);
}

void KLiteToastWidget::setDefaultCloseBtnVisible(bool visible)
{
    // This also chooses the stay: with the button, onFaded() uses m_stayWithCloseButton, whose
    // default of -1 starts no timer.
    m_closeButton->setVisible(visible);
}

void KLiteToastWidget::setOperationButtonType(OperationButtonType type)
{
    m_operationButton->setVisible(type == OperationButtonType::Link);
}

void KLiteToastWidget::setOperationButtonText(const QString &text)
{
    m_operationButton->setText(text);
}

void KLiteToastWidget::show(QWidget *anchor, Qt::Alignment alignment)
{
    // Hiding first makes a toast that is already up start anew: hideEvent() stops its fade and
    // timer, and showEvent() fades it in again.
    hide();
    presetShowAnchor(anchor ? anchor : relatedWindowWidget(this), alignment);
    show();
}

QPoint KLiteToastWidget::positionAt(const QRect &anchorRect)
{
    const QPoint wanted = KLiteWidgetContainerWindow::positionAt(anchorRect);
    // The offset from an edge keeps the window's head or foot free: the toast goes no nearer to it.
    QRect bounds = anchorRect;
    if (anchorAlignment() & Qt::AlignTop)
        bounds.setTop(qMax(bounds.top(), wanted.y()));
    // QRect::bottom() is the last row inside, hence the - 1. With an anchor down to row 599, a
    // wanted y of 500 and a height of 60, the bounds end at row 559.
    if (anchorAlignment() & Qt::AlignBottom)
        bounds.setBottom(qMin(bounds.bottom(), wanted.y() + height() - 1));
    return placement::placeClear(QRect(wanted, size()), spotsToKeepClear(), bounds);
}

QList<QRect> KLiteToastWidget::spotsToKeepClear() const
{
    QList<QRect> spots;
    const QWidget *related = relatedWindowWidget(this);
    if (!related)
        return spots;
    // The list holds the application's hidden windows too, and those take no room.
    for (const QWidget *other : QApplication::topLevelWidgets()) {
        if (other->isVisible() && isPopupBeside(other))
            spots << other->frameGeometry();
    }
    if (m_keepsContentInSight && anchor())
        spots << placement::shownContentOf(anchor());
    return spots;
}

/// Another pop-up of the toast's window, other than a toast.
bool KLiteToastWidget::isPopupBeside(const QWidget *other) const
{
    const QWidget *related = relatedWindowWidget(this);
    const QWidget *owner = other->parentWidget();
    return other != this && other->isWindow() && related && owner && owner->window() == related->window()
           && !qobject_cast<const KLiteToastWidget *>(other);
}

// A pane that appears, or grows, after the toast gets the toast out of its way.
bool KLiteToastWidget::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    const QWidget *related = relatedWindowWidget(this);
    // The child may still be under construction here, so isPopupBeside() cannot judge it yet; that
    // is asked when its own Show, Move or Resize arrives.
    if (type == QEvent::ChildAdded && related && watched == related->window()) {
        // A widget that the window gets while the toast shows may be, or become, one of its pop-ups.
        if (QObject *child = static_cast<QChildEvent *>(event)->child(); child->isWidgetType())
            watch(child);
        return KLiteWidgetContainerWindow::eventFilter(watched, event);
    }
    const bool placed = type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize;
    // The flag is set last, after the other tests, so that a run of such events leads to one new
    // placement.
    if (placed && watched->isWidgetType() && isPopupBeside(static_cast<QWidget *>(watched))
        && !std::exchange(m_replacePending, true)) {
        QTimer::singleShot(0, this, [this] {
            m_replacePending = false;
            moveWithAnchor();
        });
    }
    return KLiteWidgetContainerWindow::eventFilter(watched, event);
}

void KLiteToastWidget::watch(QObject *object)
{
    if (object == this || m_watched.contains(object))
        return;
    // The filter is noted in m_watched for unwatchAll(). The list holds guarded pointers, as a
    // pop-up may be destroyed while the toast shows.
    object->installEventFilter(this);
    m_watched << object;
}

void KLiteToastWidget::watchPopupsBeside()
{
    const QWidget *related = relatedWindowWidget(this);
    if (!related)
        return;
    watch(related->window());
    // Hidden pop-ups are watched as well, since it is their Show event that has to move the toast.
    for (QWidget *other : QApplication::topLevelWidgets()) {
        if (isPopupBeside(other))
            watch(other);
    }
}

void KLiteToastWidget::unwatchAll()
{
    for (const QPointer<QObject> &object : std::exchange(m_watched, {})) {
        if (object)
            object->removeEventFilter(this);
    }
}

void KLiteToastWidget::showEvent(QShowEvent *event)
{
    KLiteWidgetContainerWindow::showEvent(event);
    watchPopupsBeside();
    fade(0, 1, m_showUp);
}

void KLiteToastWidget::hideEvent(QHideEvent *event)
{
    unwatchAll();
    // An animation stopped midway does not emit finished(), so onFaded() does not run for a toast
    // that is already hidden.
    m_fade->stop();
    m_stayTimer->stop();
    KLiteWidgetContainerWindow::hideEvent(event);
}

void KLiteToastWidget::fade(qreal from, qreal to, int msec)
{
    m_fade->setStartValue(from);
    m_fade->setEndValue(to);
    // QVariantAnimation refuses a negative duration, which the setters let through; 0 ends the
    // fade at once.
    m_fade->setDuration(qMax(0, msec));
    m_fade->start();
}

void KLiteToastWidget::onFaded()
{
    // Without a close button a negative stay counts as 0, so that the toast still goes by itself.
    // With one, a negative stay is kept and the timer below is not started.
    const int stay = m_closeButton->isHidden() ? qMax(0, m_stay) : m_stayWithCloseButton;
    if (qFuzzyIsNull(m_fade->endValue().toReal()))
        close();
    else if (stay >= 0)
        m_stayTimer->start(stay);
}

void KLiteToastWidget::onStayed()
{
    // The pointer counts only when the stay runs out; a fade out that has begun goes on to its
    // end.
    if (m_hoverStay && underMouse())
        m_stayTimer->start(kHoverRecheckMsec);
    else
        fade(1, 0, m_showOff);
}
