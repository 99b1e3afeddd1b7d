#pragma once

#include "widgets/litecontentdlg.h"

class QAbstractButton;
class QLabel;
class QLayout;

namespace syncprocess {

/// A window of the sync process, framed and themed as the suite's own dialogs: its title, rows below it, and a main
/// and a closing button. It deletes itself when closed.
class Dialog : public KLiteContentDlg
{
    Q_OBJECT

public:
    explicit Dialog(const QString &title);

    /// Where the host's window is now, and its native id, by the latest request that said so. Each window opens over
    /// it, as a dialog of it.
    static void followHostWindow(const QRect &window, WId id);

    /// Shows a window with nothing but this text and a button that closes it.
    static void showMessage(const QString &title, const QString &text);

    /// Plain text, wrapped.
    QLabel *addText(const QString &text);
    /// `name` is the object name by which "operateWindow" fills it in.
    void addField(const QString &name, QWidget *field);
    /// It does not close the window: connect it to whatever checks the input.
    QAbstractButton *addMainButton(const QString &text);
    QAbstractButton *addCloseButton(const QString &text);

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QLayout *m_rows;
    bool m_placed = false;
};

} // namespace syncprocess
