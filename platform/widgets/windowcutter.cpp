#include "widgets/windowcutter.h"

#include "os/compositor.h"
#include "os/windows.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QRegion>
#include <QWidget>

namespace {

constexpr int kOpaque = 255;

class WindowCutter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if ((event->type() != QEvent::Show && event->type() != QEvent::Resize) || !watched->isWidgetType())
            return false;
        auto *window = static_cast<QWidget *>(watched);
        if (window->isWindow() && window->isVisible() && window->testAttribute(Qt::WA_TranslucentBackground)) {
            // Later, when the window has laid itself out.
            QMetaObject::invokeMethod(
                window, [window] { cutToSolidPart(window); }, Qt::QueuedConnection);
        }
        return false;
    }
};

/// Black where every pixel of `picture` within `cell` of its pixels is solid, clear elsewhere: one that the edge of a
/// rounded corner only half covers would show darkened, since what is clear shows black.
QRegion solidPart(const QImage &picture, const QSize &size, qreal cell)
{
    QImage solid(size, QImage::Format_ARGB32);
    solid.fill(Qt::black);
    const int lastX = solid.width() - 1, lastY = solid.height() - 1;
    for (int py = 0; py < picture.height(); ++py) {
        const auto *pixels = reinterpret_cast<const QRgb *>(picture.constScanLine(py));
        auto *points = reinterpret_cast<QRgb *>(solid.scanLine(qMin(int(py / cell), lastY)));
        for (int px = 0; px < picture.width(); ++px) {
            if (qAlpha(pixels[px]) != kOpaque)
                points[qMin(int(px / cell), lastX)] = 0;
        }
    }
    return QRegion(QBitmap::fromImage(solid.createAlphaMask()));
}

/// The window drawn as the screen shows it, a pixel for each of the screen's.
QImage pictureOf(QWidget *window)
{
    const qreal ratio = window->devicePixelRatioF();
    QImage picture(window->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    window->render(&picture, {}, {}, QWidget::DrawChildren | QWidget::IgnoreMask);
    return picture;
}

} // namespace

QRegion solidPixelsOf(QWidget *window)
{
    const QImage picture = pictureOf(window);
    return solidPart(picture, picture.size(), 1);
}

void cutToSolidPart(QWidget *window)
{
    // Where the window system lets it, the cut follows each pixel of the screen, so that at a pixel ratio above 1 a
    // rounded corner or an arrow steps no coarser than the screen does; else each point of the widget.
    const QImage picture = pictureOf(window);
    if (picture.devicePixelRatio() > 1 && os::shapeInPixels(window, solidPart(picture, picture.size(), 1)))
        return;
    window->setMask(solidPart(picture, window->size(), picture.devicePixelRatio()));
}

void installWindowCutter()
{
    if (!os::hasTranslucentWindows())
        qApp->installEventFilter(new WindowCutter(qApp));
}
