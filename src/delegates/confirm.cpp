#include "delegates/confirm.h"

#include "shell/mainwindow.h"

#include <QPointer>

namespace knubodlg {

bool confirm(KLiteContentDlg::IconType icon, const QString &title, const QString &content, const QString &acceptText,
             const QString &rejectText)
{
    const KZephApplication *application = KZephApplication::instance();
    // On the heap, since the window takes the dialog along when it closes.
    const QPointer dialog(new KLiteContentDlg(application ? application->currentMainWindow() : nullptr));
    dialog->setTitleIcon(icon, true);
    dialog->setTitle(title);
    dialog->setContent(content);
    dialog->setButtonText(KLiteContentDlg::AcceptButton, acceptText);
    dialog->setButtonText(KLiteContentDlg::RejectButton, rejectText);
    const int result = dialog->exec();
    delete dialog;
    return result == KLiteContentDlg::AcceptResult;
}

} // namespace knubodlg
