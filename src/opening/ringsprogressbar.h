#pragma once

#include <QPixmap>
#include <QTimer>
#include <QWidget>

/// The lengths (in frames) and speeds (in ms a frame) of a ring's animations. The defaults are the loading window's.
struct RingsProgressParams
{
    int enterFrames = 6;     ///< Also the frame that shows 0 %.
    int progressFrames = 50; ///< From 0 % to 100 %.
    int leaveFrames = 14;
    int openFrames = 9;
    int enterInterval = 30;
    int fakeInterval = 20;
    int leaveInterval = 30;
    int openInterval = 30;
    int errorInterval = 20;
    int errorFrames = 80;

    constexpr int loadingFrames() const { return enterFrames + progressFrames + leaveFrames; }
};

/// The ring shown while a document is fetched: an entry, the progress (real or automatic), a closing and an error
/// animation. Every picture is a frame of one of the icon theme's strips; the widget only chooses which.
class KZephRingsProgressBarV2 : public QWidget
{
    Q_OBJECT

public:
    /// The side of a frame, in logical pixels.
    static constexpr int kFrameSize = 72;

    explicit KZephRingsProgressBarV2(QWidget *parent, const RingsProgressParams &params = {});

    /// Sets the frame, without repainting.
    void setProgress(int value);
    int getProgress() const;

    void setProgressPercent(int percent);
    int getProgressPercent() const;

    /// Plays the entry from the current frame; with `fakeAfterEnter` the ring then fills and closes by itself.
    void startEnterAnimation(bool fakeAfterEnter);
    /// Plays the error sequence from the current frame.
    void startErrorAnimation();
    /// Until the error sequence has reached its last frame, or was stopped.
    bool isErrorAnimationRunning() const { return m_errorTimer.isActive(); }
    /// Goes back from the error sequence to the loading sequence.
    void resetFakeTarget();
    /// Stops every animation but the closing one, which always plays to its end.
    void stopAllTimers();

    /// Whether the ring is older than `ms`. Once true, it stays true for any `ms`.
    bool isOverTime(int ms);

signals:
    void signalProgressChanged(float fraction);
    void signalDrawImageError();
    /// The error sequence has reached its last frame.
    void signalErrorAnimationFinished();

protected:
    void paintEvent(QPaintEvent *event) override;

private slots:
    void onEnterEvent();
    void onFakeProgressEvent();
    void onLeaveEvent();
    void onErrorEvent();

private:
    /// The picture of a frame of the sequence that is playing.
    QPixmap _frame(int index) const;
    /// Shows the next frame; false when `limit` is already reached.
    bool _stepTowards(int limit);

    RingsProgressParams m_params;
    int m_value = 0;
    int m_target; ///< The length of the sequence that is playing, which also tells which one it is.
    bool m_loadingMode = false;
    bool m_fakeAfterEnter = false;
    bool m_overTime = false;
    qint64 m_createdAt;
    QTimer m_fakeTimer;
    QTimer m_enterTimer;
    QTimer m_leaveTimer;
    QTimer m_errorTimer;
};
