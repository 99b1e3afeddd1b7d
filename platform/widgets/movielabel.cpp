#include "widgets/movielabel.h"

#include "widgets/missingresources.h"

#include <QMovie>

KMovieLabel::KMovieLabel(const QString &moviePath, QWidget *parent)
    : QLabel(parent)
{
    setScaledContents(true);
    setMovie(new QMovie(moviePath, {}, this));
    if (!movie()->isValid())
        reportMissingResource("animation", moviePath);
}

void KMovieLabel::showEvent(QShowEvent *event)
{
    if (movie())
        movie()->start();
    QLabel::showEvent(event);
}

void KMovieLabel::hideEvent(QHideEvent *event)
{
    if (movie())
        movie()->stop();
    QLabel::hideEvent(event);
}
