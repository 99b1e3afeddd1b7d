#pragma once

class QRect;
class QWidget;

/// Keeps the shown dialogs of `window` over it after it changed from `before` to its geometry now: one that Qt
/// centred there and nobody has moved since is centred again, and one placed elsewhere that lay inside the window
/// is moved as little as it takes to lie inside still. Either stays within the screen, as Qt places them at first.
void keepDialogsOn(QWidget *window, const QRect &before);
