#include "controls/nameinput.h"

#include <QPlainTextEdit>
#include <QRegularExpression>

namespace knubodlg {

QString withoutForbidden(QString text)
{
    static const QRegularExpression forbidden(R"([\\/:*?"<>|\n\r\t])");
    return text.remove(forbidden);
}

void removeRange(QPlainTextEdit *edit, int start, int end)
{
    const bool splits = start > 0 && edit->document()->characterAt(start).isLowSurrogate();
    QTextCursor cursor(edit->document());
    cursor.setPosition(splits ? start - 1 : start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}

} // namespace knubodlg
