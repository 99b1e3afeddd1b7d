/*
 * Finds pictures that a widget paints at the wrong resolution, without comparing any image. The
 * widget is rendered onto a device that has a size and a pixel ratio but no pixels. Its engine
 * notes, for each pixmap or image drawn, the area covered in device pixels and the number of
 * source pixels. Where the two sizes differ by more than rounding, the picture was stretched.
 */
#include "support/paintrecord.h"

#include <QPaintEngine>
#include <QWidget>

namespace test {
namespace {

/// Takes note of the pictures painted on it and throws everything else away.
class RecordingEngine : public QPaintEngine
{
public:
    // Claiming every feature keeps QPainter from emulating what an engine lacks, which could turn
    // a scaled pixmap into a filled path that note() never sees.
    RecordingEngine()
        : QPaintEngine(AllFeatures)
    {
    }

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &) override {}
    Type type() const override { return User; }

    void drawPixmap(const QRectF &rect, const QPixmap &, const QRectF &source) override { note(rect, source); }
    void drawImage(const QRectF &rect, const QImage &, const QRectF &source, Qt::ImageConversionFlags) override
    {
        note(rect, source);
    }
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawPoints(const QPointF *, int) override {}
    void drawTextItem(const QPointF &, const QTextItem &) override {}

    QList<PictureDraw> draws;

private:
    void note(const QRectF &rect, const QRectF &source)
    {
        // The rectangle comes in the painter's own coordinates, and the combined transform
        // includes the pixel ratio: at ratio 2 a 12x12 rectangle becomes 24x24. The source is
        // measured in the picture's pixels, so when only a part is drawn, only that part counts.
        draws.append({painter()->combinedTransform().mapRect(rect).toAlignedRect(), source.size().toSize()});
    }
};

/// A surface with the pixel ratio of the widget's screen.
class RecordingDevice : public QPaintDevice
{
public:
    RecordingDevice(const QSize &size, qreal ratio)
        : m_size(size)
        , m_ratio(ratio)
    {
    }

    QPaintEngine *paintEngine() const override { return &m_engine; }
    QList<PictureDraw> draws() const { return m_engine.draws; }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
            return m_size.width();
        case PdmHeight:
            return m_size.height();
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return qRound(m_ratio);
        case PdmDevicePixelRatioScaled:
            // Qt divides this by the same scale, so a ratio of 1.25 survives here, while the whole
            // number above can only say 1.
            return qRound(m_ratio * devicePixelRatioFScale());
        case PdmDepth:
            return 32;
        case PdmNumColors:
            return 0;
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    QSize m_size;
    qreal m_ratio;
    // Mutable because paintEngine() is const but must hand out an engine that can be changed. It
    // is the same engine at each call, so the draws are still there after painting ends.
    mutable RecordingEngine m_engine;
};

} // namespace

bool PictureDraw::isSharp() const
{
    // The tolerance is for toAlignedRect(), which rounds outwards. At ratio 1.5 a picture 16 wide
    // at x = 1 covers 1.5 to 25.5, which aligns to 1 to 26: 25 pixels for a sharp picture of 24.
    return qAbs(target.width() - pixels.width()) <= 1 && qAbs(target.height() - pixels.height()) <= 1;
}

QList<PictureDraw> pictureDraws(QWidget *widget)
{
    const qreal ratio = widget->devicePixelRatioF();
    // The device is measured in device pixels: a widget of 100x40 at ratio 1.5 needs 150x60.
    RecordingDevice device(widget->size() * ratio, ratio);
    // Without DrawWindowBackground in the flags, the window's background does not get into the
    // record.
    widget->render(&device, {}, {}, QWidget::DrawChildren);
    return device.draws();
}

QStringList stretchedPictures(QWidget *widget)
{
    QStringList found;
    for (const PictureDraw &draw : pictureDraws(widget)) {
        if (!draw.isSharp()) {
            found << QString("%1x%2 pixels on %3x%4")
                         .arg(QString::number(draw.pixels.width()), QString::number(draw.pixels.height()),
                              QString::number(draw.target.width()), QString::number(draw.target.height()));
        }
    }
    return found;
}

} // namespace test
