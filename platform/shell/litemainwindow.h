#pragma once

#include <QMainWindow>

/// A top-level window that remembers whether it has been on the screen, and keeps the dialogs that Qt centred on
/// it in its middle when it changes size.
class KLiteMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    using QMainWindow::QMainWindow;

    bool hasFirstShown() const { return m_firstShown; }

protected:
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    bool m_firstShown = false;
};
