#include "delegates/modaldialog.h"

#include "shell/mainwindow.h"

#include <QDialog>
#include <QPointer>

namespace knubodlg {

QWidget *dialogParent()
{
    const KZephApplication *application = KZephApplication::instance();
    return application ? application->currentMainWindow() : nullptr;
}

int runAndDelete(QDialog *dialog)
{
    const QPointer alive(dialog);
    const int result = dialog->exec();
    delete alive;
    return result;
}

} // namespace knubodlg
