#include "widgets/movielabel.h"

#include "widgets/missingresources.h"

#include <QMovie>

KMovieLabel::KMovieLabel(const QString &moviePath, QWidget *parent)
    : QLabel(parent)
    , m_movie(new QMovie(moviePath, {}, this))
{
    setScaledContents(true);
    if (!m_movie->isValid())
        reportMissingResource("animation", moviePath);
    connect(m_movie, &QMovie::frameChanged, this, &KMovieLabel::showFrame);
}

void KMovieLabel::setFrameSize(const QSize &size)
{
    m_frameSize = size;
    showFrame();
}

void KMovieLabel::showFrame()
{
    // A label stretches the frames of a movie at one pixel per logical pixel, so it is given each as a picture: one
    // of scaled contents it draws from the pixels that it has, the others as large as they are meant to be.
    QPixmap frame = m_movie->currentPixmap();
    if (frame.isNull() || !m_frameSize.isValid())
        return setPixmap(frame);
    const qreal ratio = devicePixelRatioF();
    frame = frame.scaled(m_frameSize * ratio, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    frame.setDevicePixelRatio(ratio);
    setPixmap(frame);
}

void KMovieLabel::showEvent(QShowEvent *event)
{
    m_movie->start();
    QLabel::showEvent(event);
}

void KMovieLabel::hideEvent(QHideEvent *event)
{
    m_movie->stop();
    QLabel::hideEvent(event);
}
