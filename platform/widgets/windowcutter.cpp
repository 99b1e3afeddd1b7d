#include "widgets/windowcutter.h"

#include "os/compositor.h"

#include <QBitmap>
#include <QCoreApplication>
#include <QWidget>

namespace {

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

} // namespace

void cutToSolidPart(QWidget *window)
{
    // Drawn as the screen shows it, then a point stays only where all of its pixels are solid: one that the edge of a
    // rounded corner only half covers would show darkened, since what is clear shows black.
    const qreal ratio = window->devicePixelRatioF();
    QImage picture(window->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    window->render(&picture, {}, {}, QWidget::DrawChildren | QWidget::IgnoreMask);

    QImage solid(window->size(), QImage::Format_ARGB32);
    for (int y = 0; y < solid.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(solid.scanLine(y));
        for (int x = 0; x < solid.width(); ++x) {
            const QRect pixels = QRect(QPointF(x * ratio, y * ratio).toPoint(),
                                       QPointF((x + 1) * ratio, (y + 1) * ratio).toPoint() - QPoint(1, 1));
            bool opaque = true;
            for (int py = pixels.top(); opaque && py <= pixels.bottom(); ++py)
                for (int px = pixels.left(); opaque && px <= pixels.right(); ++px)
                    opaque = !picture.rect().contains(px, py) || qAlpha(picture.pixel(px, py)) == 255;
            line[x] = opaque ? 0xff000000u : 0u;
        }
    }
    window->setMask(QBitmap::fromImage(solid.createAlphaMask()));
}

void installWindowCutter()
{
    if (!os::hasTranslucentWindows())
        qApp->installEventFilter(new WindowCutter(qApp));
}
