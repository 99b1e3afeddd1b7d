#include "detailpane/slidecontroller.h"

#include "runtime/kcc.h"
#include "runtime/settings.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

namespace knubodlg {

using enum AnimationKind;

namespace {

constexpr int kHideDelayMs = 1;
constexpr auto kTipDelayMetric = static_cast<QStyle::PixelMetric>(0xF800001A);

int showDelay()
{
    static const int stored = nxl::kcc::KCCCommonSettings().value("knubodlg/componentlabelpaneldelayshow", 600).toInt();
    if (stored >= 1 || !qApp || !qApp->style())
        return stored;
    return qBound(100, qApp->style()->pixelMetric(kTipDelayMetric), 1000);
}

} // namespace

KSlideAnimationWidgetController::KSlideAnimationWidgetController(IAnimationableWidget *widget)
    : m_widget(widget)
{
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setInterval(kHideDelayMs);
    connect(&m_hideTimer, &QTimer::timeout, this, &KSlideAnimationWidgetController::tryHide);
    m_showDelayTimer.setSingleShot(true);
    m_showDelayTimer.setInterval(showDelay());
    connect(&m_showDelayTimer, &QTimer::timeout, this, &KSlideAnimationWidgetController::onShowDelayTimeout);
    loadSettings();
}

KSlideAnimationWidgetController::~KSlideAnimationWidgetController()
{
    if (m_widget)
        m_widget->setResizeHandler({});
}

void KSlideAnimationWidgetController::loadSettings()
{
    if (m_widget)
        m_widget->setResizeHandler(std::bind_front(&KSlideAnimationWidgetController::onResize, this));

    nxl::KPluginsSettings settings;
    settings.beginGroup("knubodlg");
    const auto duration = [&](const char *key, int fallback) { return qMax(0, settings.value(key, fallback).toInt()); };
    m_smooth = settings.value("smooth", true).toBool();
    m_showDuration = duration("showDuration", 200);
    m_hideDuration = duration("hideDuraton", 200);
    m_slideDuration = duration("slideDuraton", 100);
}

// Showing

void KSlideAnimationWidgetController::attachTo(QWidget *anchor, bool delayed)
{
    if (!widget())
        return;
    if (!anchor) {
        requestHide(delayed);
    } else if (!widget()->isVisible()) {
        showAt(anchor, delayed, true);
    } else {
        if (isRunning(Hide))
            showAt(anchor, false, false);
        slideTo(anchor);
    }
}

void KSlideAnimationWidgetController::showAt(QWidget *anchor, bool delayed, bool placeFirst)
{
    m_showDelayTimer.stop();
    m_hideTimer.stop();
    if (placeFirst)
        widget()->setGeometry(m_widget->targetGeometry(anchor, true));

    if (!m_smooth) {
        m_widget->beforeAnimation(Show);
        m_widget->showWidget();
        m_widget->afterAnimation(Show);
    } else if (isRunning(Show)) {
        return;
    } else if (isRunning(Hide)) {
        const qreal opacity = opacityOf(Hide);
        stop(Hide);
        fadeIn(opacity);
    } else if (delayed) {
        m_showDelayTimer.start();
    } else {
        fadeIn(0);
    }
}

void KSlideAnimationWidgetController::onShowDelayTimeout()
{
    if (widget() && m_widget->canShow())
        fadeIn(0);
}

void KSlideAnimationWidgetController::fadeIn(qreal from)
{
    m_widget->beforeAnimation(Show);
    m_widget->showWidget();
    fade(Show, from, 1.0, int(m_showDuration * (1 - from)));
}

void KSlideAnimationWidgetController::slideTo(QWidget *anchor)
{
    m_hideTimer.stop();
    m_widget->beforeAnimation(Slide);
    const QRect target = m_widget->targetGeometry(anchor, true);
    if (m_smooth)
        start(Slide, createAnimation(widget(), "pos", widget()->pos(), target.topLeft(), m_slideDuration));
    else
        widget()->setGeometry(target);
}

// Hiding

void KSlideAnimationWidgetController::requestHide(bool deferred)
{
    if (!widget())
        return;
    m_showDelayTimer.stop();
    if (widget()->isHidden())
        return;
    if (deferred)
        m_hideTimer.start();
    else
        tryHide();
}

void KSlideAnimationWidgetController::cancelHide()
{
    stop(Hide);
    m_hideTimer.stop();
}

void KSlideAnimationWidgetController::tryHide()
{
    if (widget() && m_widget->canHide())
        fadeOut();
}

void KSlideAnimationWidgetController::fadeOut()
{
    m_showDelayTimer.stop();
    m_hideTimer.stop();
    if (isRunning(Hide))
        return;

    m_widget->beforeAnimation(Hide);
    if (!m_smooth) {
        m_widget->hideWidget();
        m_widget->afterAnimation(Hide);
        return;
    }
    const qreal opacity = isRunning(Show) ? opacityOf(Show) : 1;
    stop(Show);
    fade(Hide, opacity, 0.0, int(m_hideDuration * opacity));
}

// The animations

void KSlideAnimationWidgetController::fade(AnimationKind kind, qreal from, qreal to, int duration)
{
    const auto fadeOf = [&](QWidget *window) {
        window->setWindowOpacity(from);
        return createAnimation(window, "windowOpacity", from, to, duration);
    };
    // The shadow's comes first: without a duration the widget's has ended, and tidied up, when it returns.
    if (QWidget *shadow = m_widget->shadowWidget()) {
        m_shadowAnimations[kind] = fadeOf(shadow);
        m_shadowAnimations[kind]->start(QAbstractAnimation::DeleteWhenStopped);
    }
    start(kind, fadeOf(widget()));
}

QPropertyAnimation *KSlideAnimationWidgetController::createAnimation(QWidget *target, const QByteArray &property,
                                                                     const QVariant &from, const QVariant &to,
                                                                     int duration)
{
    auto *animation = new QPropertyAnimation(target, property, this);
    animation->setStartValue(from);
    animation->setEndValue(to);
    animation->setDuration(duration);
    return animation;
}

void KSlideAnimationWidgetController::start(AnimationKind kind, QPropertyAnimation *animation)
{
    connect(animation, &QAbstractAnimation::finished, this, &KSlideAnimationWidgetController::onAnimationFinished);
    m_animations[kind] = animation;
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

bool KSlideAnimationWidgetController::isRunning(AnimationKind kind) const
{
    return m_animations.value(kind);
}

qreal KSlideAnimationWidgetController::opacityOf(AnimationKind kind) const
{
    return m_animations.value(kind)->currentValue().toReal();
}

void KSlideAnimationWidgetController::stop(AnimationKind kind)
{
    for (Animations *animations : {&m_animations, &m_shadowAnimations}) {
        if (QPropertyAnimation *animation = animations->take(kind))
            animation->stop();
    }
}

void KSlideAnimationWidgetController::onAnimationFinished()
{
    const QList<AnimationKind> kinds = m_animations.keys(qobject_cast<QPropertyAnimation *>(sender()));
    if (kinds.isEmpty() || !widget())
        return;
    const AnimationKind kind = kinds.first();
    stop(kind);
    if (kind == Hide)
        m_widget->hideWidget();
    m_widget->afterAnimation(kind);
}

} // namespace knubodlg
