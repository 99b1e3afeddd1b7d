#pragma once

// Panes that appear under the pointer leave the keyboard to the document, until the user starts to type in them.

#include <functional>

class QObject;
class QWidget;

namespace knubodlg {

/// Asks the window system, every time `pane` is shown, neither to activate it nor to give it the keyboard later.
void leaveKeyboardToDocument(QWidget *pane);

/// For an edit that the user starts in such a pane: lets the window of `widget` have the keyboard and activates it.
void takeKeyboard(QWidget *widget);

/// Runs `action` for `context` once `delayMs` have passed and the window system has also delivered what it had
/// queued by then, such as the activations that closing a menu and showing a pane cause. Each of those hides a tip
/// at once and moves the keyboard, and on a busy machine the delay can run out before they arrive.
void afterWindowsSettle(QObject *context, int delayMs, const std::function<void()> &action);

} // namespace knubodlg
