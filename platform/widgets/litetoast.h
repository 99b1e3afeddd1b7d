#pragma once

#include "widgets/litepopup.h"

class KLiteButton;
class KLiteIconView;
class QTimer;
class QVariantAnimation;

/// A short message that fades in, stays, fades out and closes. Durations are in milliseconds.
class KLiteToastWidget : public KLiteWidgetContainerWindow
{
    Q_OBJECT

public:
    enum class MessageType { None = 0, Information = 1, Error = 2, Warning = 3, Success = 4, Waiting = 5 };
    enum class OperationButtonType { None = 0, Link = 1 };

    explicit KLiteToastWidget(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::Tool);

    /// Chooses the icon.
    void setMessageType(MessageType type);
    void setDefaultIcon(const QIcon &icon);
    void setDefaultCloseBtnVisible(bool visible);
    void setOperationButtonType(OperationButtonType type);
    void setOperationButtonText(const QString &text);

    void setShowUpDuration(int msec) { m_showUp = msec; }
    void setShowStayDuration(int msec) { m_stay = msec; }
    /// The stay of a toast that shows its close button; with a negative one it stays until it is closed.
    void setShowStayDurationWithCloseBtn(int msec) { m_stayWithCloseButton = msec; }
    void setShowOffDuration(int msec) { m_showOff = msec; }
    /// Keeps the toast for as long as the pointer is over it.
    void setHoverStayMode(bool stay) { m_hoverStay = stay; }

    void presetShowAnchor(QWidget *anchor, Qt::Alignment alignment) { presetPopupAnchor(anchor, alignment); }
    using QWidget::show;
    /// Shows the toast inside `anchor`, or without one inside the related window, and starts its time anew.
    void show(QWidget *anchor, Qt::Alignment alignment);

signals:
    void operationButtonClicked();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void fade(qreal from, qreal to, int msec);
    void onFaded();
    void onStayed();

    KLiteIconView *m_icon;
    KLiteButton *m_operationButton;
    KLiteButton *m_closeButton;
    QVariantAnimation *m_fade;
    QTimer *m_stayTimer;
    int m_showUp = 300;
    int m_stay = 2000;
    int m_stayWithCloseButton = -1;
    int m_showOff = 300;
    bool m_hoverStay = false;
};
