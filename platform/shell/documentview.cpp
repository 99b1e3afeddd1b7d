#include "shell/documentview.h"

#include "shell/looks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>

namespace {

constexpr int kSheetWidth = 760;
constexpr int kSheetMargin = 56;
constexpr int kDeskMargin = 24;
constexpr int kMaxTextBytes = 4 * 1024 * 1024;

bool isPlainText(const QByteArray &content)
{
    return content.size() <= kMaxTextBytes && !content.contains('\0') && QString::fromUtf8(content).toUtf8() == content;
}

} // namespace

KZephDocumentView::KZephDocumentView(QWidget *parent)
    : QWidget(parent)
    , m_editor(new QPlainTextEdit(this))
    , m_notice(looks::label(looks::Text::Secondary, this))
{
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setMaximumWidth(kSheetWidth);
    m_editor->document()->setDocumentMargin(kSheetMargin);
    m_editor->setFont(looks::font(looks::Text::Document));
    m_editor->hide();
    m_notice->setAlignment(Qt::AlignCenter);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(kDeskMargin, kDeskMargin, kDeskMargin, kDeskMargin);
    layout->addWidget(m_editor);
    layout->addWidget(m_notice);
    setFocusProxy(m_editor);

    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        m_edited = true;
        emit edited();
    });
}

QByteArray KZephDocumentView::content() const
{
    return m_edited ? m_editor->toPlainText().toUtf8() : m_original;
}

void KZephDocumentView::setContent(const QByteArray &content)
{
    m_original = content;
    m_edited = false;
    if (!isPlainText(content)) {
        showNotice(tr("This document cannot be shown as plain text."));
        return;
    }
    const QSignalBlocker notAnEdit(m_editor);
    m_editor->setPlainText(QString::fromUtf8(content));
    m_notice->hide();
    m_editor->show();
}

void KZephDocumentView::showNotice(const QString &notice)
{
    m_editor->hide();
    m_notice->setText(notice);
    m_notice->show();
}

void KZephDocumentView::setReadOnly(bool readOnly)
{
    m_editor->setReadOnly(readOnly);
}

void KZephDocumentView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), looks::color(looks::Color::Desk));
    if (m_editor->isVisible()) {
        painter.setPen(looks::color(looks::Color::Line));
        painter.drawRect(m_editor->geometry().adjusted(-1, -1, 0, 0));
    }
}
