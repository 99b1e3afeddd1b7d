#pragma once

class QFileDialog;

/// Gives a file dialog made of Qt's own widgets the width, and its list the column widths, that show a file's name,
/// size, type and date in full, as far as the screen has room. The name takes what the other columns leave. A dialog
/// of the desktop's own is left as it is.
void fitFileDialog(QFileDialog *dialog);
