#pragma once

class QWidget;

/// Cuts a translucent window to the part that it paints solid.
void cutToSolidPart(QWidget *window);

/// Where windows cannot be seen through, does that to every translucent one, whose shadow and corners would be black.
void installWindowCutter();
