#include "os/mousehook.h"

#include <QCoreApplication>
#include <QMouseEvent>

namespace os {
namespace {

constexpr int kHookAction = 0;
constexpr QPoint kOutsideEveryWindow(-32000, -32000);

MouseMessage buttonMessage(Qt::MouseButton button, bool down)
{
    switch (button) {
    case Qt::LeftButton:
        return down ? LeftButtonDown : LeftButtonUp;
    case Qt::RightButton:
        return down ? RightButtonDown : RightButtonUp;
    case Qt::MiddleButton:
        return down ? MiddleButtonDown : MiddleButtonUp;
    default:
        return down ? ExtraButtonDown : ExtraButtonUp;
    }
}

} // namespace

MouseHook::MouseHook(Scope scope, Procedure procedure)
    : m_scope(scope)
    , m_procedure(std::move(procedure))
    , m_installed(QCoreApplication::instance())
{
    if (m_installed)
        QCoreApplication::instance()->installEventFilter(this);
}

bool MouseHook::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const bool down = event->type() != QEvent::MouseButtonRelease;
        reportOnce(buttonMessage(mouse->button(), down), mouse->timestamp(), mouse->globalPos());
        break;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        reportOnce(MouseMove, mouse->timestamp(), mouse->globalPos());
        break;
    }
    case QEvent::Wheel: {
        const auto *wheel = static_cast<QWheelEvent *>(event);
        reportOnce(MouseWheel, wheel->timestamp(), wheel->globalPosition().toPoint());
        break;
    }
    case QEvent::ApplicationDeactivate:
        if (m_scope == Scope::Desktop && watched == QCoreApplication::instance())
            report(LeftButtonDown, kOutsideEveryWindow);
        break;
    default:
        break;
    }
    return false;
}

/// Qt hands copies of one event to the window, the widget and each of its ancestors.
void MouseHook::reportOnce(MouseMessage message, ulong timestamp, const QPoint &position)
{
    const decltype(m_lastSeen) seen(message, timestamp, position);
    if (std::exchange(m_lastSeen, seen) != seen)
        report(message, position);
}

void MouseHook::report(MouseMessage message, const QPoint &position) const
{
    const MouseHookInfo info{position};
    const Procedure procedure = m_procedure; // it may delete this object
    procedure(kHookAction, message, reinterpret_cast<LPARAM>(&info));
}

} // namespace os
