#pragma once

#include <QList>
#include <QRect>
#include <QSize>
#include <QStringList>

class QWidget;

namespace test {

/// One picture that a widget painted: where it landed, in pixels of the screen, and how many pixels it had.
struct PictureDraw
{
    QRect target;
    QSize pixels;

    /// Each of its pixels lands on one pixel of the screen: it was made for this pixel ratio.
    bool isSharp() const;
};

/// The pixmaps and images that `widget` and its children paint, as they would on the widget's screen.
QList<PictureDraw> pictureDraws(QWidget *widget);

/// Those of them that were not sharp, as "12x12 pixels on 24x24", for a test's message.
QStringList stretchedPictures(QWidget *widget);

} // namespace test
