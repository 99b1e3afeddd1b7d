// The document's own methods: going back to where the user was reading.

#include "shell/tyxsubpage.h"

#include "shell/documentview.h"

#include <QPlainTextEdit>
#include <QTextBlock>

namespace {

/// In a sheet, a line is a row and tabs part its cells.
int cellPosition(const QTextDocument &text, int row, int column)
{
    const QTextBlock line = text.findBlockByNumber(row);
    const QString before = column > 0 ? line.text().section('\t', 0, column - 1) + '\t' : QString();
    return line.position() + before.size();
}

} // namespace

void KZephTyxSubPage::docMethodCall(const QString &method, const StringMap &args, bool focus)
{
    if (method != "gotoDocumentPagePos")
        return;

    QPlainTextEdit *editor = view()->editor();
    const int position = widgetType() == KZephPluginWidget::Spreadsheet
                             ? cellPosition(*editor->document(), args["row"].toInt(), args["column"].toInt())
                             : args["endSelectGcp"].toInt();
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(std::clamp(position, 0, editor->document()->characterCount() - 1));
    editor->setTextCursor(cursor);
    if (focus)
        editor->setFocus();
}
