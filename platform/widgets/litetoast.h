#pragma once

#include "widgets/litepopup.h"

class KLiteButton;
class KLiteIconView;
class QTimer;
class QVariantAnimation;

/// A short message that fades in, stays, fades out and closes. Durations are in milliseconds. Over its window it
/// stands clear of the window's other pop-ups, such as a pane under a tab, and, if asked, of what its anchor shows.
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
    /// Keeps the toast off the labels, buttons and pictures of its anchor, for a toast that answers what they show.
    void setKeepsContentInSight(bool keep) { m_keepsContentInSight = keep; }

    void presetShowAnchor(QWidget *anchor, Qt::Alignment alignment) { presetPopupAnchor(anchor, alignment); }
    using QWidget::show;
    /// Shows the toast inside `anchor`, or without one inside the related window, and starts its time anew.
    void show(QWidget *anchor, Qt::Alignment alignment);

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void operationButtonClicked();

protected:
    QPoint positionAt(const QRect &anchorRect) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    /// The global rectangles that the toast must not cover.
    QList<QRect> spotsToKeepClear() const;
    bool isPopupBeside(const QWidget *other) const;
    /// While the toast shows it watches its window, for the pop-ups that it gets, and the window's pop-ups.
    void watch(QObject *object);
    void watchPopupsBeside();
    void unwatchAll();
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
    bool m_keepsContentInSight = false;
    bool m_replacePending = false;
    QList<QPointer<QObject>> m_watched;
};
