#pragma once

#include <QTimer>
#include <QWidget>

namespace knubodlg {

/// A pop-up that appears when the pointer has rested for a moment, and lingers long enough for the pointer to reach
/// it. It goes when the application loses the focus, and when a modal window opens over it.
class KDelayShowWidget : public QWidget
{
    Q_OBJECT

public:
    explicit KDelayShowWidget(QWidget *parent = nullptr);

    virtual void delayShow();
    virtual void delayHide();
    virtual void showNow();
    /// Gives the pop-up the size of its content, however small the screen.
    void fitToContent();

    bool eventFilter(QObject *watched, QEvent *event) override;

protected:
    bool event(QEvent *event) override;
    virtual void doShow();
    /// Stays while the pointer is on the pop-up.
    virtual void doHide();
    virtual bool isCursorInside() = 0;
    virtual void initUI() = 0;
    /// False when there is nothing to show.
    virtual bool initData() = 0;
    virtual void adjustPosition() = 0;

    /// Shows the pop-up in its place, at the size of its content.
    void popUp();

private slots:
    void onDelayShow();
    void onDelayHide();

private:
    QTimer m_showTimer;
    QTimer m_hideTimer;
};

} // namespace knubodlg
