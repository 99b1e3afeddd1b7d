/*
 * Edits a base name in a wrapping text field that corrects its own contents. A text change leads
 * to onTextChanged(), which takes out forbidden characters, cuts the name to its limit and then
 * fits the height to the lines that are left. Keys, the loss of the focus and the context menu are
 * turned into signals; whether the name is committed or dropped is decided by the rename widget
 * that receives them.
 */
#include "detailpane/renameeditor.h"

#include "controls/nameinput.h"
#include "detailpane/renamewidget.h"
#include "widgets/litestyle.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>

namespace knubodlg {

namespace {

constexpr int kMaxNameLength = 240; ///< with the suffix

} // namespace

KTabPaneRenameEditor::KTabPaneRenameEditor(KTabPaneRenameWidget *parent)
    : KLitePlainTextEditor(parent, true)
    , m_renameWidget(parent)
{
    applyThemeClass("TabDetailPane2024::KTabPaneRenameEditor");
    QPlainTextEdit *edit = innerEdit();
    edit->setWordWrapMode(QTextOption::WrapAnywhere);
    edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Key and focus events go to the edit itself but wheel events to its viewport, so both are
    // watched.
    edit->installEventFilter(this);
    edit->viewport()->installEventFilter(this);
    connect(this, &KLiteAbstractEditor::textChanged, this, &KTabPaneRenameEditor::onTextChanged);
}

// Keeping the name valid

void KTabPaneRenameEditor::onTextChanged()
{
    // The corrections below change the text and so emit textChanged again; this ends the nested
    // call.
    if (m_correcting)
        return;
    const QScopedValueRollback correcting(m_correcting, true);
    // An empty name only brings a tip here; the rename widget refuses it when it commits.
    if (toPlainText().isEmpty())
        showTip(tr("Filename cannot be empty."));
    removeForbiddenCharacters();
    cutToLimit();
    fitHeight();
}

void KTabPaneRenameEditor::removeForbiddenCharacters()
{
    const QString cleaned = withoutForbidden(toPlainText());
    if (cleaned == toPlainText())
        return;
    setPlainText(cleaned);
    // setPlainText() puts the cursor at the start, where further typing would go in front of the
    // name.
    innerEdit()->moveCursor(QTextCursor::End);
    showTip(tr("Filename cannot contains characters:") + '\n' + kForbiddenList);
}

void KTabPaneRenameEditor::cutToLimit()
{
    const int length = toPlainText().size();
    // A base name of 238 characters with the suffix "docx" counts 238 + 5, which is 3 over 240.
    // With the cursor at 10, the characters at 7 to 9 go; with it at 1, the last three do. qMin()
    // keeps the range inside the text when the suffix alone exceeds the limit.
    const int excess = qMin(length, length + (m_suffix.isEmpty() ? 0 : m_suffix.size() + 1) - kMaxNameLength);
    if (excess <= 0)
        return;
    // What was just typed lies before the cursor; a text that was put in whole loses its end.
    const int cursor = innerEdit()->textCursor().position();
    const int end = cursor >= excess ? cursor : length;
    removeRange(innerEdit(), end - excess, end);
    showTip(tr("Filename length is limited to %1 characters.").arg(kMaxNameLength));
}

void KTabPaneRenameEditor::fitHeight()
{
    QPlainTextEdit *edit = innerEdit();
    // The document counts the wrapped lines only of a text that it has laid out.
    const QTextDocument *document = edit->document();
    document->documentLayout()->blockBoundingRect(document->firstBlock());
    const int lines = document->lineCount();
    // An unchanged line count leaves the height alone, so the one that beginEdit() sets lasts
    // until the text wraps to another number of lines.
    if (std::exchange(m_lineCount, lines) == lines)
        return;
    edit->setFixedHeight(lines * edit->fontMetrics().lineSpacing() + KLiteStyle::px(lines));
    edit->horizontalScrollBar()->setValue(0);
    edit->verticalScrollBar()->setValue(0);
}

void KTabPaneRenameEditor::showTip(const QString &text)
{
    QToolTip::showText(mapToGlobal(rect().bottomLeft()) + KLiteStyle::dpiScaledPoint(25, -5), text);
}

// Events

bool KTabPaneRenameEditor::event(QEvent *event)
{
    if (event->type() == QEvent::Show) {
        innerEdit()->setFocus();
    } else if (event->type() == QEvent::Hide && !event->spontaneous()) {
        // The filter keeps the loss of the focus from the edit, whose caret would blink on unseen.
        QFocusEvent focusOut(QEvent::FocusOut);
        // Calling event() directly bypasses the event filter, which would take this as the end of
        // the editing. The cast is needed because QPlainTextEdit keeps event() protected.
        static_cast<QObject *>(innerEdit())->event(&focusOut);
    }
    return KLitePlainTextEditor::event(event);
}

bool KTabPaneRenameEditor::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return handleKey(static_cast<QKeyEvent *>(event)->key());
    case QEvent::FocusOut:
        // The context menu takes the focus as well, but the edit goes on beneath it.
        if (!m_menu || QApplication::activePopupWidget() != m_menu)
            emit sigComplete();
        return true;
    case QEvent::Wheel:
        return true;
    default:
        return KLitePlainTextEditor::eventFilter(watched, event);
    }
}

/// Whether the key is used up.
bool KTabPaneRenameEditor::handleKey(int key)
{
    switch (key) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        emit sigComplete();
        return true;
    case Qt::Key_Escape:
        emit sigCancel();
        return true;
    default:
        emit sigInput();
        return false;
    }
}

void KTabPaneRenameEditor::contextMenuEvent(QContextMenuEvent *event)
{
    m_menu = innerEdit()->createStandardContextMenu();
    if (QAction *aiNaming = m_renameWidget->aiNamingAction())
        m_menu->insertAction(m_menu->actions().value(0), aiNaming);
    m_menu->setProperty("closeWhenClickWkWebview", "true");
    emit sigShowMenu();
    KLiteStyle::stylizePopup(m_menu, innerEdit()->style(), true);

    // exec() runs its own event loop, in which this editor can be deleted.
    const QPointer<QWidget> alive(this);
    QAction *chosen = m_menu->exec(event->globalPos());
    if (!alive)
        return;
    emit sigHideMenu(chosen); // before the menu takes its actions with it
    delete m_menu;
}

} // namespace knubodlg
