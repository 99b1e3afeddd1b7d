#pragma once

#include <QStringList>

class QFileDialog;

/// Gives a file dialog made of Qt's own widgets the width, and its list the column widths, that show a file's name,
/// size, type and date in full, as far as the screen has room. The name takes what the other columns leave. A dialog
/// of the desktop's own is left as it is.
void fitFileDialog(QFileDialog *dialog);

/// Fits `dialog`, runs it until the person answers and deletes it. It gives the files chosen, and in `selectedFilter`
/// the filter they were chosen with: none when the dialog is cancelled or its parent takes it along meanwhile, which is
/// why it must be made on the heap.
QStringList runFileDialog(QFileDialog *dialog, QString *selectedFilter = nullptr);
