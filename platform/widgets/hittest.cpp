/*
 * Lets a widget of a frameless window act as a caption. An application-wide filter turns a left
 * press into a hit test sent to the pressed widget, whose event handler may answer through
 * claimCaption(). A Caption answer starts a system move; otherwise the press goes on as usual.
 */
#include "widgets/hittest.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

/// Sees a press once for each widget that it travels up to, so a button keeps its own.
class CaptionDragger : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType())
            return false;
        const auto *press = static_cast<QMouseEvent *>(event);
        const QWidget *window = static_cast<QWidget *>(watched)->window();
        if (press->button() != Qt::LeftButton || !window->windowFlags().testFlag(Qt::FramelessWindowHint))
            return false;

        KLiteHitTestEvent hitTest(press->pos());
        QCoreApplication::sendEvent(watched, &hitTest);
        // False, also when the platform refuses the move, lets the widget have the press.
        return hitTest.result == KLiteHitTestEvent::Caption && window->windowHandle()
               && window->windowHandle()->startSystemMove();
    }
};

} // namespace

KLiteHitTestEvent::KLiteHitTestEvent(const QPoint &position)
    : QEvent(kType)
    , position(position)
{
}

bool KLiteHitTestEvent::claimCaption(QEvent *event, const QRect &area)
{
    auto *hitTest = event->type() == kType ? static_cast<KLiteHitTestEvent *>(event) : nullptr;
    if (!hitTest || !area.contains(hitTest->position))
        return false;
    hitTest->result = Caption;
    return true;
}

void KLiteHitTestEvent::install()
{
    // The dragger dies with its parent qApp and this pointer turns null, so a later application
    // gets its own.
    static QPointer<QObject> dragger;
    if (!dragger) {
        dragger = new CaptionDragger(qApp);
        qApp->installEventFilter(dragger);
    }
}
