// Draws one turn of a fading arc, a frame into each of the files that its arguments name.

#include <QConicalGradient>
#include <QFile>
#include <QImage>
#include <QPainter>

namespace {

constexpr int kSize = 48;
constexpr int kMargin = 7;
constexpr int kStroke = 6;
constexpr int kArcDegrees = 300;
constexpr QRgb kInk = 0x4A7FF0; ///< a blue that suits both skins

QImage drawFrame(int degrees)
{
    QImage image(kSize, kSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    const QRectF circle(kMargin, kMargin, kSize - 2 * kMargin, kSize - 2 * kMargin);

    QColor ink(kInk);
    QConicalGradient trail(circle.center(), -degrees - 15);
    trail.setColorAt(0, ink);
    ink.setAlpha(0);
    trail.setColorAt(1, ink);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(trail, kStroke, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(circle, -degrees * 16, kArcDegrees * 16);
    return image;
}

} // namespace

int main(int argc, char **argv)
{
    const int frameCount = argc - 1;
    for (int frame = 0; frame < frameCount; ++frame) {
        if (!drawFrame(360 * frame / frameCount).save(QFile::decodeName(argv[frame + 1])))
            return 1;
    }
    return 0;
}
