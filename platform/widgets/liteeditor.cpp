#include "widgets/liteeditor.h"

#include "widgets/litestyle.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPlainTextEdit>

KLitePlainTextEditor::KLitePlainTextEditor(QWidget *parent, bool compact)
    : KLiteAbstractEditor(parent)
    , m_edit(new QPlainTextEdit(this))
{
    m_edit->setFrameShape(QFrame::NoFrame);
    m_edit->setContextMenuPolicy(Qt::NoContextMenu);
    m_edit->document()->setDocumentMargin(0);
    setFocusProxy(m_edit);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(compact ? QMargins() : KLiteStyle::dpiScaledMargins(8, 4, 8, 4));
    layout->addWidget(m_edit);
    connect(m_edit, &QPlainTextEdit::textChanged, this, &KLitePlainTextEditor::onInnerTextChanged);
}

void KLitePlainTextEditor::setPlainText(const QString &text)
{
    m_edit->setPlainText(text);
}

QString KLitePlainTextEditor::toPlainText() const
{
    return m_edit->toPlainText();
}

void KLitePlainTextEditor::themeChanged()
{
    QPalette palette;
    palette.setColor(QPalette::Base, Qt::transparent);
    palette.setColor(QPalette::Text, themeColor(KDrawHelper::Prop_Text));
    m_edit->setPalette(palette);
}

void KLitePlainTextEditor::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = m_edit->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

void KLitePlainTextEditor::onInnerTextChanged()
{
    const QString text = toPlainText();
    const int excess = maxLength() < 0 ? 0 : text.size() - maxLength();
    if (excess <= 0) {
        emit textChanged();
        return;
    }
    // What was just entered lies before the cursor. Removing it brings us here again.
    QTextCursor cursor = m_edit->textCursor();
    const int end = cursor.position() >= excess ? cursor.position() : text.size();
    const int start = end - excess;
    cursor.setPosition(start > 0 && text.at(start).isLowSurrogate() ? start - 1 : start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
}
