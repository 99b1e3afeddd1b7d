#pragma once

#include <QMainWindow>

/// A top-level window that remembers whether it has been on the screen.
class KLiteMainWindow : public QMainWindow
{
    Q_OBJECT

public:
    using QMainWindow::QMainWindow;

    bool hasFirstShown() const { return m_firstShown; }

protected:
    void showEvent(QShowEvent *event) override
    {
        m_firstShown = true;
        QMainWindow::showEvent(event);
    }

private:
    bool m_firstShown = false;
};
