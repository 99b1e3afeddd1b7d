/*
 * Builds a two-button dialog over the current main window, runs it to its end and turns the result
 * into a bool, so that any outcome other than acceptance counts as a refusal.
 */
#include "delegates/confirm.h"

#include "delegates/modaldialog.h"

namespace knubodlg {

bool confirm(KLiteContentDlg::IconType icon, const QString &title, const QString &content, const QString &acceptText,
             const QString &rejectText)
{
    auto *dialog = new KLiteContentDlg(dialogParent());
    dialog->setTitleIcon(icon, true);
    dialog->setTitle(title);
    dialog->setContent(content);
    dialog->setButtonText(KLiteContentDlg::AcceptButton, acceptText);
    dialog->setButtonText(KLiteContentDlg::RejectButton, rejectText);
    return runAndDelete(dialog) == KLiteContentDlg::AcceptResult;
}

} // namespace knubodlg
