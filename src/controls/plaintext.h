#pragma once

#include <QString>

namespace knubodlg {

/// `text` in a form that a tool tip shows as it stands: Qt would take a name such as "<b>x" for markup.
QString plainToolTip(const QString &text);

} // namespace knubodlg
