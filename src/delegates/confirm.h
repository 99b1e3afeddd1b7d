#pragma once

#include "widgets/litecontentdlg.h"

namespace knubodlg {

/// Asks modally over the current main window, and answers whether the user accepted. Anything may have been closed
/// or bound anew by then.
bool confirm(KLiteContentDlg::IconType icon, const QString &title, const QString &content, const QString &acceptText,
             const QString &rejectText);

} // namespace knubodlg
