#pragma once

#include <QMap>
#include <QPointer>
#include <QPropertyAnimation>
#include <QTimer>

#include <functional>

class QWidget;

namespace knubodlg {

enum class AnimationKind { Slide = 1, Show = 2, Hide = 3 };

/// A pop-up, as the controller that animates it knows it.
class IAnimationableWidget
{
public:
    using ResizeHandler = std::function<void(const QSize &oldSize, const QSize &newSize)>;

    virtual ~IAnimationableWidget() = default;

    /// Where the widget belongs under `anchor`, on the screen.
    virtual QRect targetGeometry(QWidget *anchor, bool useSizeHint) = 0;
    virtual QWidget *widget() = 0;
    /// Whether a delayed show is still wanted.
    virtual bool canShow() = 0;
    virtual bool canHide() = 0;
    virtual void showWidget() = 0;
    virtual void hideWidget() = 0;
    virtual void beforeAnimation(AnimationKind kind) = 0;
    virtual void afterAnimation(AnimationKind kind) = 0;
    virtual void setResizeHandler(const ResizeHandler &handler) = 0;
    /// A window of its own that fades with the widget; may be null.
    virtual QWidget *shadowWidget() = 0;
};

/// Fades a pop-up in under an anchor, slides it to the next anchor, and fades it out. A fade that is reversed goes on
/// from the opacity it has reached.
class KSlideAnimationWidgetController : public QObject
{
    Q_OBJECT

public:
    explicit KSlideAnimationWidgetController(IAnimationableWidget *widget);
    ~KSlideAnimationWidgetController() override;

    /// Without an anchor this asks for a hide.
    void attachTo(QWidget *anchor, bool delayed);
    /// A deferred request leaves the pointer a moment to arrive at the next anchor.
    void requestHide(bool deferred);
    void cancelHide();

private slots:
    void tryHide();
    void onShowDelayTimeout();
    void onAnimationFinished();

private:
    using Animations = QMap<AnimationKind, QPointer<QPropertyAnimation>>;

    QWidget *widget() const { return m_widget ? m_widget->widget() : nullptr; }
    void loadSettings();
    void onResize(const QSize & /*oldSize*/, const QSize & /*newSize*/) {}
    void showAt(QWidget *anchor, bool delayed, bool placeFirst);
    void slideTo(QWidget *anchor);
    void fadeIn(qreal from);
    void fadeOut();
    void fade(AnimationKind kind, qreal from, qreal to, int duration);
    QPropertyAnimation *createAnimation(QWidget *target, const QByteArray &property, const QVariant &from,
                                        const QVariant &to, int duration);
    void start(AnimationKind kind, QPropertyAnimation *animation);
    bool isRunning(AnimationKind kind) const;
    qreal opacityOf(AnimationKind kind) const;
    void stop(AnimationKind kind);

    IAnimationableWidget *m_widget;
    Animations m_animations;
    Animations m_shadowAnimations;
    bool m_smooth = true;
    int m_showDuration = 0;
    int m_hideDuration = 0;
    int m_slideDuration = 0;
    QTimer m_hideTimer;
    QTimer m_showDelayTimer;
};

} // namespace knubodlg
