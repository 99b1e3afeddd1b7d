// The shape of a cut window as a real X server holds it, at a pixel ratio of 2. The other tests run offscreen, where
// a window has no shape in the screen's pixels.

#include "support/xserver.h"

#include <QImage>
#include <QProcess>
#include <QRegion>

namespace {

constexpr int kCardMsec = 60'000;

/// The pixels of `picture` that are wholly solid.
QRegion solidPixelsIn(const QImage &picture)
{
    QRegion solid;
    for (int y = 0; y < picture.height(); ++y) {
        QRegion row;
        for (int x = 0; x < picture.width(); ++x) {
            int end = x;
            while (end < picture.width() && qAlpha(picture.pixel(end, y)) == 255)
                ++end;
            if (end > x)
                row += QRect(x, y, end - x, 1);
            x = end;
        }
        solid += row;
    }
    return solid;
}

/// The rectangles of the lines "x y width height" up to the line "end"; nothing when that line is missing.
std::optional<QRegion> shapeIn(const QByteArray &output)
{
    QRegion shape;
    for (const QByteArray &line : output.split('\n')) {
        if (line == "end")
            return shape;
        const QList<QByteArray> numbers = line.split(' ');
        if (numbers.size() != 4)
            return std::nullopt;
        shape += QRect(numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt(), numbers[3].toInt());
    }
    return std::nullopt;
}

/// Where a region lies, for a message.
std::string placeOf(const QRegion &region)
{
    const QRect box = region.boundingRect();
    return QString("%1 rectangles within %2,%3 %4x%5")
        .arg(QString::number(region.rectCount()), QString::number(box.x()), QString::number(box.y()),
             QString::number(box.width()), QString::number(box.height()))
        .toStdString();
}

TEST(XServerShape, ACutWindowKeepsTheScreensPixelsThatItPaintsSolidAndNoOthers)
{
    const test::VirtualXServer server;
    if (server.display().isEmpty())
        GTEST_SKIP() << "no X server could be started here";

    QProcessEnvironment environment = server.environment();
    environment.insert("QT_SCALE_FACTOR", "2");
    QProcess card;
    card.setProcessEnvironment(environment);
    card.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    const QString picturePath = test::homePath("card.png");
    card.start(QCoreApplication::applicationDirPath() + "/xshapecard/xshapecard", {picturePath});
    ASSERT_TRUE(card.waitForFinished(kCardMsec));
    ASSERT_EQ(card.exitStatus(), QProcess::NormalExit);
    ASSERT_EQ(card.exitCode(), 0);
    const std::optional<QRegion> shape = shapeIn(card.readAllStandardOutput());
    ASSERT_TRUE(shape);

    const QImage picture(picturePath);
    ASSERT_EQ(picture.size(), QSize(240, 180)) << "a pixel of the picture for each of the screen's";
    const QRegion solid = solidPixelsIn(picture);
    const QRegion halfCovered = *shape - solid;
    const QRegion lost = solid - *shape;
    EXPECT_TRUE(halfCovered.isEmpty()) << "kept but not solid: " << placeOf(halfCovered);
    EXPECT_TRUE(lost.isEmpty()) << "solid but cut away: " << placeOf(lost);
    // The card itself is there, and its corners step by single pixels of the screen.
    EXPECT_TRUE(shape->contains(QRect(28, 12, 184, 156)));
    EXPECT_TRUE(std::ranges::any_of(*shape, [](const QRect &rect) { return rect.left() % 2 || rect.width() % 2; }));
}

} // namespace
