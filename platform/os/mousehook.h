#pragma once

#include <QObject>
#include <QPoint>

#include <functional>
#include <tuple>

// Slots that receive mouse messages are looked up by these type names.
using WPARAM = quintptr;
using LPARAM = qintptr;

namespace os {

/// The WPARAM of a mouse message.
enum MouseMessage : WPARAM {
    MouseMove = 0x200,
    LeftButtonDown = 0x201,
    LeftButtonUp = 0x202,
    RightButtonDown = 0x204,
    RightButtonUp = 0x205,
    MiddleButtonDown = 0x207,
    MiddleButtonUp = 0x208,
    MouseWheel = 0x20A,
    ExtraButtonDown = 0x20B,
    ExtraButtonUp = 0x20C,
};

/// What the LPARAM of a mouse message points to, for the time of the call.
struct MouseHookInfo
{
    QPoint position; ///< on the screen

    static const MouseHookInfo *from(LPARAM lParam) { return reinterpret_cast<const MouseHookInfo *>(lParam); }
};

/// While it lives, tells a procedure of each mouse event of the application, once and before any widget sees it.
/// The procedure may delete the hook.
class MouseHook : public QObject
{
public:
    /// Presses in other programs cannot be seen: a `Desktop` hook reports the application's deactivation as a left
    /// press far outside every window.
    enum class Scope { Application, Desktop };
    using Procedure = std::function<void(int code, WPARAM, LPARAM)>;

    MouseHook(Scope scope, Procedure procedure);

    /// False when there was no application to watch.
    bool isInstalled() const { return m_installed; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void reportOnce(MouseMessage message, ulong timestamp, const QPoint &position);
    void report(MouseMessage message, const QPoint &position) const;

    Scope m_scope;
    Procedure m_procedure;
    bool m_installed = false;
    std::tuple<WPARAM, ulong, QPoint> m_lastSeen; ///< message, time stamp and position
};

} // namespace os
