#pragma once

#include <QDialog>

class QDialogButtonBox;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace syncprocess {

/// A window of the sync process: its title as a heading, rows below it, and buttons. It deletes itself when closed.
class Dialog : public QDialog
{
    Q_OBJECT

public:
    explicit Dialog(const QString &title);

    /// Shows a window with nothing but this text and a button that closes it.
    static void showMessage(const QString &title, const QString &text);

    /// Plain text, wrapped.
    QLabel *addText(const QString &text);
    /// `name` is the object name by which "operateWindow" fills it in.
    void addField(const QString &name, QWidget *field);
    /// It does not close the window: connect it to whatever checks the input.
    QPushButton *addMainButton(const QString &text);
    QPushButton *addCloseButton(const QString &text);

protected:
    bool event(QEvent *event) override;

private:
    QVBoxLayout *m_rows;
    QDialogButtonBox *m_buttons;
};

} // namespace syncprocess
