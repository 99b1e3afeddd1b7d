#include "widgets/windowcutter.h"

#include "os/compositor.h"

#include <QBitmap>
#include <QCoreApplication>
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
    solid.fill(Qt::black);
    const int lastX = solid.width() - 1, lastY = solid.height() - 1;
    for (int py = 0; py < picture.height(); ++py) {
        const auto *pixels = reinterpret_cast<const QRgb *>(picture.constScanLine(py));
        auto *points = reinterpret_cast<QRgb *>(solid.scanLine(qMin(int(py / ratio), lastY)));
        for (int px = 0; px < picture.width(); ++px) {
            if (qAlpha(pixels[px]) != kOpaque)
                points[qMin(int(px / ratio), lastX)] = 0;
        }
    }
    window->setMask(QBitmap::fromImage(solid.createAlphaMask()));
}

void installWindowCutter()
{
    if (!os::hasTranslucentWindows())
        qApp->installEventFilter(new WindowCutter(qApp));
}
