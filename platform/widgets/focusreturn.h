#pragma once

/// Without a window manager nobody gives the focus back when a window closes: X gives it to the screen's root, and
/// the keys meant for the window below go nowhere until a click. From now on, when a window of this program that has
/// the focus is hidden, the window that it stood over takes the focus, as a window manager would have it: also a window
/// of another process that it is a dialog of.
void installFocusReturn();
