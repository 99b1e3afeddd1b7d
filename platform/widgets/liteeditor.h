#pragma once

#include "widgets/litewidget.h"

class QPlainTextEdit;

/// A themed frame around a text field, with a limit on the text's length.
class KLiteAbstractEditor : public KLiteWidget
{
    Q_OBJECT

public:
    using KLiteWidget::KLiteWidget;

    /// Input beyond this many characters is dropped; a negative length sets no limit.
    void setMaxLength(int length) { m_maxLength = length; }
    int maxLength() const { return m_maxLength; }

signals:
    void textChanged();

private:
    int m_maxLength = -1;
};

/// An editor of several lines. Wrapping, scroll bars and the cursor are set on innerEdit(); context-menu events
/// come to the editor.
class KLitePlainTextEditor : public KLiteAbstractEditor
{
    Q_OBJECT

public:
    /// A `compact` editor leaves no room between its frame and its text.
    explicit KLitePlainTextEditor(QWidget *parent = nullptr, bool compact = false);

    QPlainTextEdit *innerEdit() const { return m_edit; }
    void setPlainText(const QString &text);
    QString toPlainText() const;

protected:
    void themeChanged() override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void onInnerTextChanged();

    QPlainTextEdit *m_edit;
};
