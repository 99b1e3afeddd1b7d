#pragma once

#include <QLabel>

class QMovie;

/// A label that plays an animation while it is visible. Each frame is shown at the pixel ratio of the screen.
class KMovieLabel : public QLabel
{
    Q_OBJECT

public:
    explicit KMovieLabel(const QString &moviePath, QWidget *parent = nullptr);

    QMovie *movie() const { return m_movie; }
    /// The logical size of a frame, which is otherwise the label's with scaled contents and the movie's without.
    void setFrameSize(const QSize &size);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void showFrame();

    QMovie *m_movie;
    QSize m_frameSize;
};
