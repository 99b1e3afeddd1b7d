#pragma once

#include <QString>
#include <QtGui/qwindowdefs.h>

#include <memory>

class QAbstractNativeEventFilter;
class QRegion;
class QWidget;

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

/// Makes `window` a dialog of the window `owner` of another process, from its next show on: a window manager keeps it
/// above that window, and focus returns there when it closes. Nothing where the window system has no such windows.
void standOver(QWidget *window, WId owner);

/// Gives the keyboard to the window `other` of another process, as a window manager gives it to the window below one
/// that closed. Where no window manager runs, nobody else does. Nothing where the window system cannot do that.
void giveFocusTo(WId other);

/// Keeps X's reports about a frameless window that a window manager has framed from moving the window to the corner
/// of its frame, that is to the corner of the screen. `rootWindow` is the screen's root window.
std::unique_ptr<QAbstractNativeEventFilter> framedPlaceKeeper(quint32 rootWindow);

/// From now on keeps frameless windows where the program put them while a window manager frames them.
void keepFramelessWindowsInPlace();

/// Cuts `window` to `pixels`, a region in pixels of the screen rather than in the widget's units, so that at a pixel
/// ratio above 1 its edge follows each pixel rather than each point. False where the window system cannot do that.
bool shapeInPixels(QWidget *window, const QRegion &pixels);

/// Lets other programs' windows cover `window`, without hiding it as a change of the widget's flags would.
void leaveTopMostBand(QWidget *window);

} // namespace os
