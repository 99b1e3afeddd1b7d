/*
 * Runs modal dialogs; the QPointer turns null if the dialog is destroyed during exec, which makes
 * the later delete harmless.
 */
#include "delegates/modaldialog.h"

#include "core/currentwindow.h"

#include <QDialog>
#include <QPointer>

namespace knubodlg {

QWidget *dialogParent()
{
    return currentMainWindow();
}

int runAndDelete(QDialog *dialog)
{
    const QPointer alive(dialog);
    const int result = dialog->exec();
    delete alive;
    return result;
}

} // namespace knubodlg
