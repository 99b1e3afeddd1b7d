#pragma once

// Panes that appear under the pointer leave the keyboard to the document, until the user starts to type in them.

class QWidget;

namespace knubodlg {

/// Asks the window system, every time `pane` is shown, neither to activate it nor to give it the keyboard later.
void leaveKeyboardToDocument(QWidget *pane);

/// For an edit that the user starts in such a pane: lets the window of `widget` have the keyboard and activates it.
void takeKeyboard(QWidget *widget);

} // namespace knubodlg
