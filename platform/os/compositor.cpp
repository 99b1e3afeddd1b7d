/*
 * Only "xcb" asks X11 for a compositor; other platforms count as translucent.
 */
#include "os/compositor.h"

#include <QGuiApplication>
#include <QX11Info>

bool os::hasTranslucentWindows()
{
    return QGuiApplication::platformName() != "xcb" || QX11Info::isCompositingManagerRunning();
}
