// Draws the Quick Access guide's animation into the GIF file that its argument names: a document leaves the recent
// list and settles among the pinned items.

#include <QDataStream>
#include <QEasingCurve>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

// All drawing below uses these logical units; only the painter's scale in drawFrame knows about
// pixels.
constexpr QSize kSize(320, 178);
/// Pixels for each logical pixel: the guide stays sharp on a screen of twice the density, and is scaled down on others.
constexpr int kScale = 2;
// 640 by 356 pixels. writeFrame cuts rows into runs of 80, so a new width must stay a multiple of
// 80.
constexpr QSize kPixels = kSize * kScale;
constexpr int kFrameCount = 20;
// GIF delays count hundredths of a second: the 18 moving frames last 40 ms each and the two
// resting ones 1.2 s each, 3.12 s a loop.
constexpr int kFrameCentiseconds = 4;
constexpr int kPauseCentiseconds = 120;

// A colour painted here must also be among the inks of colorTable, or the conversion to indexed
// pixels replaces it with another entry.
enum Ink : QRgb {
    Backdrop = 0xFFDCE8FD,
    Paper = 0xFFFFFFFF,
    Line = 0xFFC9D1DE,
    Blue = 0xFF3B74EA,
    Green = 0xFF1F9D5B,
    Orange = 0xFFE8702A,
};

// The outline comes from whatever pen the painter holds, so the caller chooses between a bare
// shape and a bordered one.
void fill(QPainter &painter, const QRectF &rect, Ink ink, qreal radius)
{
    painter.setBrush(QColor::fromRgb(ink));
    painter.drawRoundedRect(rect, radius, radius);
}

void drawItem(QPainter &painter, const QPointF &at, Ink ink, qreal textWidth)
{
    fill(painter, {at, QSizeF(14, 16)}, ink, 3);
    fill(painter, {at + QPointF(20, 5), QSizeF(textWidth, 6)}, Line, 3);
}

QImage drawFrame(qreal progress)
{
    QImage image(kPixels, QImage::Format_RGB32);
    image.fill(Backdrop);
    QPainter painter(&image);
    painter.scale(kScale, kScale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    fill(painter, {20, 16, 280, 146}, Paper, 8);
    fill(painter, {34, 27, 56, 6}, Blue, 3);
    for (const qreal x : {34, 120, 206})
        fill(painter, {x, 41, 80, 30}, Backdrop, 5);
    drawItem(painter, {42, 48}, Green, 40);
    drawItem(painter, {128, 48}, Orange, 34);

    fill(painter, {34, 82, 36, 6}, Line, 3);
    drawItem(painter, {42, 96}, Orange, 150);
    drawItem(painter, {42, 117}, Blue, 120);
    drawItem(painter, {42, 138}, Green, 176);

    const QPointF from(42, 117);
    // Halfway, at is (128, 82.5): 42 + 172 / 2 and 117 - 69 / 2.
    const QPointF at = from + (QPointF(214, 48) - from) * progress;
    const qreal textWidth = 120 - 76 * progress;
    painter.setPen(QColor::fromRgb(Blue));
    // The card grows around the item until it fills the empty third slot. At progress 1 it starts
    // at (206.5, 41.5) and measures 79 by 29, half a unit inside the slot's 80 by 30, which leaves
    // room for the outline.
    fill(painter, {at - QPointF(7.5, 3.5 + 3 * progress), QSizeF(textWidth + 35, 23 + 6 * progress)}, Paper, 5);
    painter.setPen(Qt::NoPen);
    drawItem(painter, at, Blue, textWidth);
    return image;
}

constexpr int kColorBits = 7;
constexpr int kColorCount = 1 << kColorBits;

/// The inks, and the shades between each two of them for smooth edges.
QVector<QRgb> colorTable()
{
    // Fifteen pairs with seven shades each, plus the six inks, make 111 entries; the resize pads
    // them to 128 and cuts none off.
    constexpr int kShades = 8;
    const QVector<QRgb> inks{Backdrop, Paper, Line, Blue, Green, Orange};
    QVector<QRgb> table = inks;
    for (int first = 0; first < inks.size(); ++first) {
        for (int second = 0; second < first; ++second) {
            for (int shade = 1; shade < kShades; ++shade) {
                const auto mix = [&](int (*channel)(QRgb)) {
                    return (channel(inks[first]) * shade + channel(inks[second]) * (kShades - shade)) / kShades;
                };
                table.append(qRgb(mix(qRed), mix(qGreen), mix(qBlue)));
            }
        }
    }
    table.resize(kColorCount);
    return table;
}

void writeBytes(QDataStream &out, const QByteArray &bytes)
{
    // Streaming the QByteArray with << would put its length in front of the bytes.
    out.writeRawData(bytes.constData(), bytes.size());
}

void writeHeader(QDataStream &out, const QVector<QRgb> &colors)
{
    constexpr quint8 kHasColorTable = 0xF0;
    writeBytes(out, "GIF89a");
    // The low three bits hold the table size as a power of two less one: 6 stands for 2^7 = 128
    // colours, just what the loop below must write.
    out << quint16(kPixels.width()) << quint16(kPixels.height()) << quint8(kHasColorTable | (kColorBits - 1))
        << quint16(0);
    for (const QRgb color : colors)
        out << quint8(qRed(color)) << quint8(qGreen(color)) << quint8(qBlue(color));

    // The application extension that means "repeat for ever".
    writeBytes(out, QByteArray::fromHex("21FF0B4E45545343415045322E300301000000"));
}

/// The pixels are not compressed: a clear code before each short run keeps every code one byte wide. The resource
/// compiler packs the file anyway.
void writeFrame(QDataStream &out, const QImage &frame, int centiseconds)
{
    // Codes 0 to 127 are the colours themselves, so the two control codes follow at 128 and 129.
    constexpr quint8 kClearCode = kColorCount;
    constexpr quint8 kEndCode = kColorCount + 1;
    // A decoder adds an entry for each pixel after a run's first, from code 130 on. After 80
    // pixels it has reached 208, below the 256 at which codes would widen to nine bits.
    constexpr int kRunLength = 80;
    static_assert(kPixels.width() % kRunLength == 0);

    writeBytes(out, QByteArray::fromHex("21F90400"));
    out << quint16(centiseconds) << quint16(0);
    out << quint8(',') << quint32(0) << quint16(frame.width()) << quint16(frame.height()) << quint8(0);
    out << quint8(kColorBits);
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); x += kRunLength) {
            // The block's length counts the clear code as well as the 80 pixels.
            out << quint8(kRunLength + 1) << kClearCode;
            out.writeRawData(reinterpret_cast<const char *>(frame.scanLine(y)) + x, kRunLength);
        }
    }
    out << quint8(1) << kEndCode << quint8(0);
}

} // namespace

int main(int argc, char **argv)
{
    // Without exactly one argument the name is empty, and the open below fails.
    QFile file(argc == 2 ? QFile::decodeName(argv[1]) : QString());
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    QDataStream out(&file);
    // GIF stores its numbers low byte first, while QDataStream starts out big-endian.
    out.setByteOrder(QDataStream::LittleEndian);

    const QVector<QRgb> colors = colorTable();
    const QEasingCurve easing(QEasingCurve::InOutCubic);
    writeHeader(out, colors);
    for (int index = 0; index < kFrameCount; ++index) {
        const QImage frame = drawFrame(easing.valueForProgress(qreal(index) / (kFrameCount - 1)));
        const bool atRest = index == 0 || index == kFrameCount - 1;
        writeFrame(out, frame.convertToFormat(QImage::Format_Indexed8, colors),
                   atRest ? kPauseCentiseconds : kFrameCentiseconds);
    }
    out << quint8(';');
    // The flush brings out write errors that the file's buffer would otherwise hide from the exit
    // code.
    return out.status() == QDataStream::Ok && file.flush() ? 0 : 1;
}
