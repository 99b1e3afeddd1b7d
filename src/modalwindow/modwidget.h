#pragma once

#include <QTimer>
#include <QWidget>

/// The blocker: a window of one pixel that is modal over the host's window in place of the other process's dialog.
class KModWidget : public QWidget
{
    Q_OBJECT

public:
    KModWidget(QWidget *parent, bool windowModal, bool activateAfterMove);
    ~KModWidget() override;

    void setClientConnected(bool connected) { m_clientConnected = connected; }

signals:
    /// It was activated after a change of its place, so the dialog has to come to the front again.
    void modWidgetActive();

public slots:
    void onChangingTimeout();
    void onExitWidget();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;

private:
    void followPosition(const QEvent &event);

    QTimer m_changingTimer;
    bool m_positionChanging = false;
    bool m_activateAfterMove = false;
    bool m_exiting = false;
    bool m_clientConnected = false;
};
