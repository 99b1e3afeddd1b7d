#pragma once

class QRegion;
class QWidget;

/// The part of `window` that it paints solid, in pixels of its screen.
QRegion solidPixelsOf(QWidget *window);

/// Cuts a translucent window to the part that it paints solid.
void cutToSolidPart(QWidget *window);

/// Where windows cannot be seen through, does that to every translucent one, whose shadow and corners would be black.
void installWindowCutter();
