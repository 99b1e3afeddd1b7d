/*
 * Reports the closing button, unless closing has already deleted the dialog.
 */
#include "controls/filelabeldialog.h"

#include <QPointer>

void KFileLabelDialog::done(int result)
{
    const QPointer<KFileLabelDialog> alive(this);
    QDialog::done(result);
    if (alive)
        emit closeDlg(gainDoneBtnType());
}
