#pragma once

#include <QWidget>

class QLabel;
class QPlainTextEdit;

/// Shows a document as a sheet of plain text. A file that is not text is shown as a notice, and never changed.
class KZephDocumentView : public QWidget
{
    Q_OBJECT

public:
    explicit KZephDocumentView(QWidget *parent = nullptr);

    /// The bytes that were set, until the user edits them.
    QByteArray content() const;
    void setContent(const QByteArray &content);
    /// Shows this text in place of the sheet.
    void showNotice(const QString &notice);
    void setReadOnly(bool readOnly);

    QPlainTextEdit *editor() const { return m_editor; }

signals:
    void edited();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPlainTextEdit *m_editor;
    QLabel *m_notice;
    QByteArray m_original;
    bool m_edited = false;
};
