#pragma once

class QDialog;
class QWidget;

namespace knubodlg {

/// The current main window; null when there is none.
QWidget *dialogParent();

/// Runs a dialog from the heap and answers its result; 0 when its window has closed and taken it along.
int runAndDelete(QDialog *dialog);

} // namespace knubodlg
