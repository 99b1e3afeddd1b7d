#include "controls/plaintext.h"

#include <QTextDocument>

namespace knubodlg {

QString plainToolTip(const QString &text)
{
    return Qt::mightBeRichText(text) ? "<p style=\"white-space:pre-wrap\">" + text.toHtmlEscaped() + "</p>" : text;
}

} // namespace knubodlg
