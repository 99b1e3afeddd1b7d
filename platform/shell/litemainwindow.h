#pragma once

#include <QMainWindow>

/// A top-level window that remembers whether it has been on the screen, and keeps its dialogs over it when it
/// changes size: those that Qt centred on it in its middle.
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
    void keepDialogsOver();

    bool m_firstShown = false;
    QRect m_keptGeometry; ///< Where the window was when its dialogs were last kept over it.
};
