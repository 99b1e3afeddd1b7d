#pragma once

#include <QPoint>
#include <QString>
#include <QtGui/qwindowdefs.h>

#include <memory>

namespace os {

/// Names a published window to every process of the data folder; 0 is no window.
using WindowHandle = qint64;

/// While it lives, other processes can find a window by its title and ask whether its thread still answers.
class PublishedWindow
{
public:
    explicit PublishedWindow(const QString &title);
    ~PublishedWindow();

    WindowHandle handle() const;

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// These three may be called from any thread.
bool isWindow(WindowHandle handle);
WindowHandle findWindow(const QString &title);
/// Whether the window's thread answered within the time.
bool pingWindow(WindowHandle handle, int timeoutMsec);

/// Whether `id` is the native id of a living window of this process.
bool isOwnWindow(WId id);

/// Puts `window` directly below the window `other` of another process, where the window system allows that.
/// The widget gets no event for it.
void stackBelow(QWidget *window, WId other);

/// Puts `window` directly above the window `other` of another process, where the window system allows that.
void stackAbove(QWidget *window, WId other);

/// Where the window system has put the top-left corner of the top-level `window`. A window manager that frames
/// windows can leave the widget believing it lies at the corner of its frame.
QPoint screenPosition(const QWidget *window);

/// From now on, whenever the window system reports that a frameless window has moved, asks it where the window is,
/// and sets the widget right where it believes otherwise.
void keepFramelessWindowsInPlace();

/// Lets other programs' windows cover `window`, without hiding it as a change of the widget's flags would.
void leaveTopMostBand(QWidget *window);

} // namespace os
