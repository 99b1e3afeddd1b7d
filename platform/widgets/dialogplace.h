#pragma once

class QWidget;

/// Centres again on `window` each shown dialog of it that Qt centred there and nobody has moved since, so that a
/// window that changes size keeps its dialogs over its middle; within the screen, as Qt places them at first.
void recentreDialogsOn(QWidget *window);
