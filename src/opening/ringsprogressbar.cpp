/*
 * Animates a ring by moving one frame number, m_value, forward from timers and painting that
 * frame. The entry timer can hand over to the automatic progress, which hands over to the closing;
 * the error sequence runs on its own timer. With the defaults the loading sequence has 6 + 50 + 14
 * = 70 frames: the entry stops at frame 5, automatic progress at 55 and the closing at 69.
 */
#include "opening/ringsprogressbar.h"

#include "widgets/drawhelper.h"
#include "widgets/litestyle.h"

#include <QDateTime>
#include <QPainter>

#include <algorithm>

namespace {

constexpr qreal kHighDpi = 1.5;

int frameSide()
{
    return int(KLiteStyle::dpiScaled(KZephRingsProgressBarV2::kFrameSize));
}

} // namespace

KZephRingsProgressBarV2::KZephRingsProgressBarV2(QWidget *parent, const RingsProgressParams &params)
    : QWidget(parent)
    , m_params(params)
    , m_target(params.loadingFrames())
    , m_createdAt(QDateTime::currentMSecsSinceEpoch())
{
    connect(&m_enterTimer, &QTimer::timeout, this, &KZephRingsProgressBarV2::onEnterEvent);
    connect(&m_fakeTimer, &QTimer::timeout, this, &KZephRingsProgressBarV2::onFakeProgressEvent);
    connect(&m_leaveTimer, &QTimer::timeout, this, &KZephRingsProgressBarV2::onLeaveEvent);
    connect(&m_errorTimer, &QTimer::timeout, this, &KZephRingsProgressBarV2::onErrorEvent);
}

/// Each frame of the icon theme's strips is drawn alone, the first time that a ring shows it: drawing a whole strip
/// stalls the host, and most rings show a few of its frames. The icons keep what they drew for every ring.
QPixmap KZephRingsProgressBarV2::_frame(int index) const
{
    // The sequence is recognised by its length alone, so the error and loading lengths must
    // differ, as 80 and 70 do.
    const bool error = m_target == m_params.errorFrames;
    const bool opening = m_target == m_params.openFrames;
    QString strip = error ? "sequence_download_loading_error" : "sequence_download_loading";
    if (opening)
        strip = QString("sequence_animate_open%1").arg(KLiteStyle::dpi() > kHighDpi ? "-high" : "");

    QIcon icon = KDrawHelper::loadIcon(QString("%1#frame%2").arg(strip).arg(index));
    if (!opening)
        KDrawHelper::bindIconStyleColor(icon, staticMetaObject.className());
    return icon.pixmap(frameSide(), frameSide());
}

void KZephRingsProgressBarV2::setProgress(int value)
{
    m_value = value;
}

int KZephRingsProgressBarV2::getProgress() const
{
    return m_value;
}

void KZephRingsProgressBarV2::setProgressPercent(int percent)
{
    if (percent != getProgressPercent()) {
        // 50 % gives 6 + 50 * 50 / 100 = frame 31, and 100 % gives frame 56. Division truncates,
        // so 51 % also lands on frame 31 and reads back as 50.
        m_value = m_params.enterFrames + m_params.progressFrames * percent / 100;
        update();
    }
    // Emitted even if the frame stays the same, with the percentage as given and not as rounded to
    // a frame.
    emit signalProgressChanged(float(percent) / 100);
}

int KZephRingsProgressBarV2::getProgressPercent() const
{
    return (m_value - m_params.enterFrames) * 100 / m_params.progressFrames;
}

void KZephRingsProgressBarV2::startEnterAnimation(bool fakeAfterEnter)
{
    stopAllTimers();
    resetFakeTarget();
    m_loadingMode = true;
    m_fakeAfterEnter = fakeAfterEnter;
    m_enterTimer.start(m_params.enterInterval);
}

void KZephRingsProgressBarV2::startErrorAnimation()
{
    stopAllTimers();
    m_target = m_params.errorFrames;
    m_loadingMode = false;
    m_errorTimer.start(m_params.errorInterval);
}

void KZephRingsProgressBarV2::resetFakeTarget()
{
    m_target = m_params.loadingFrames();
}

void KZephRingsProgressBarV2::stopAllTimers()
{
    m_fakeTimer.stop();
    m_enterTimer.stop();
    m_errorTimer.stop();
}

bool KZephRingsProgressBarV2::isOverTime(int ms)
{
    // The result is latched, so a later change of the system clock cannot turn it back to false.
    m_overTime = m_overTime || QDateTime::currentMSecsSinceEpoch() - m_createdAt > ms;
    return m_overTime;
}

bool KZephRingsProgressBarV2::_stepTowards(int limit)
{
    // `limit` is the last frame to show. A value already past it is not moved back, so an entry
    // started at frame 31 ends on its first tick and continues from there.
    if (m_value >= limit)
        return false;
    ++m_value;
    update();
    return true;
}

void KZephRingsProgressBarV2::onEnterEvent()
{
    if (_stepTowards(m_params.enterFrames - 1))
        return;
    m_enterTimer.stop();
    if (m_fakeAfterEnter) {
        stopAllTimers();
        m_fakeTimer.start(m_params.fakeInterval);
    }
}

void KZephRingsProgressBarV2::onFakeProgressEvent()
{
    // Stops at 70 - 14 - 1 = 55, which leaves the last 14 frames to the closing.
    if (_stepTowards(m_target - m_params.leaveFrames - 1))
        return;
    stopAllTimers();
    m_leaveTimer.start(m_params.leaveInterval);
}

void KZephRingsProgressBarV2::onLeaveEvent()
{
    if (!_stepTowards(m_target - 1))
        m_leaveTimer.stop();
}

void KZephRingsProgressBarV2::onErrorEvent()
{
    // The fraction is not clamped: frame 31 gives 0.5, but the last error frame, 79, gives 73 / 50
    // = 1.46.
    if (_stepTowards(m_target - 1))
        emit signalProgressChanged(float(m_value - m_params.enterFrames) / float(m_params.progressFrames));
    else {
        // Stopped before the signal, so receivers already see isErrorAnimationRunning() as false.
        m_errorTimer.stop();
        emit signalErrorAnimationFinished();
    }
}

void KZephRingsProgressBarV2::paintEvent(QPaintEvent *)
{
    const bool error = m_target == m_params.errorFrames;
    const int index = error && m_loadingMode ? m_value - m_params.enterFrames : m_value;
    const int side = std::min(width(), height());

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // setProgress() takes any number, so the index is held within the sequence, 0 to 69 while
    // loading.
    painter.drawPixmap(QRect(0, 0, side, side), _frame(qBound(0, index, m_target - 1)));
    // Closed before the signal below, so a slot that runs at once meets no active painter on this
    // widget.
    painter.end();

    if (error)
        emit signalDrawImageError();
}
