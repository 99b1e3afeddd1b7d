// What the kit paints from pictures, on a screen of any pixel ratio.

#include "support/paintrecord.h"
#include "support/testing.h"
#include "widgets/drawhelper.h"
#include "widgets/litetooltip.h"
#include "widgets/movielabel.h"
#include "widgets/roundedcard.h"
#include "widgets/windowcutter.h"

#include <QMovie>
#include <QPainter>

namespace {

bool drawsSharply(QWidget *widget)
{
    const QList<test::PictureDraw> draws = test::pictureDraws(widget);
    return !draws.isEmpty() && std::ranges::all_of(draws, &test::PictureDraw::isSharp);
}

TEST(KitPixelRatio, ACutWindowKeepsNoPixelThatItsEdgeOnlyHalfCovers)
{
    test::RoundedCard card;
    cutToSolidPart(&card);

    const qreal ratio = card.devicePixelRatioF();
    QImage picture(card.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    card.render(&picture, {}, {}, QWidget::DrawChildren | QWidget::IgnoreMask);

    // The cut by points, and the finer one by pixels where the window system can make it.
    const QRegion pixels = solidPixelsOf(&card);
    QStringList halfCovered;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const bool kept = card.mask().contains(QPoint(int(x / ratio), int(y / ratio))) || pixels.contains({x, y});
            if (kept && qAlpha(picture.pixel(x, y)) < 255)
                halfCovered << QString("%1,%2").arg(x).arg(y);
        }
    }
    EXPECT_THAT(halfCovered, testing::IsEmpty());
    // The card itself stays, up to the rounding of its corners.
    EXPECT_TRUE(card.mask().contains(QRect(14, 6, 92, 78)));
    EXPECT_TRUE(card.mask().contains(QRect(6, 14, 108, 62)));
    // By pixels the corners step as finely as the screen: they keep what a point only partly solid has solid.
    QRegion points;
    for (const QRect &point : card.mask())
        points += QRect(point.topLeft() * ratio, point.size() * ratio);
    EXPECT_TRUE((points - pixels).isEmpty());
    EXPECT_EQ(ratio > 1, !(pixels - points).isEmpty());
}

/// Whether some square of ratio by ratio pixels in `box` is not of one colour: what lies there was drawn for the
/// screen's pixels, not as a picture of points made larger.
bool drawnFinerThanPoints(const QImage &picture, const QRect &box, int ratio)
{
    for (int y = box.top() / ratio * ratio; y + ratio - 1 <= box.bottom(); y += ratio) {
        for (int x = box.left() / ratio * ratio; x + ratio - 1 <= box.right(); x += ratio) {
            for (int i = 1; i < ratio * ratio; ++i) {
                if (picture.pixel(x + i % ratio, y + i / ratio) != picture.pixel(x, y))
                    return true;
            }
        }
    }
    return false;
}

TEST(KitPixelRatio, ABubbleRoundsItsCornersAndDrawsItsArrowForThePixelsOfTheScreen)
{
    QWidget anchor;
    anchor.setGeometry(200, 100, 80, 20);
    anchor.show();
    KLiteToolTip tip;
    tip.applyThemeClass("TabDetailPane2024::ShareTooltip"); // an opaque card
    tip.setDefaultText("Can be converted to online document in sharing");
    tip.setArrowVisible(true);
    tip.setPopupDirection(KLiteToolTip::Direction::Below);
    tip.popup(&anchor, false);
    test::settle();
    const QImage picture = tip.grab().toImage();
    const int ratio = qRound(picture.devicePixelRatio());
    ASSERT_EQ(picture.size(), tip.size() * ratio);

    // The card and its arrow are what is solid; the arrow stands on the card's top edge.
    const auto solidIn = [&](int y) {
        int count = 0;
        for (int x = 0; x < picture.width(); ++x)
            count += qAlpha(picture.pixel(x, y)) == 255;
        return count;
    };
    int top = 0;
    while (top < picture.height() && solidIn(top) == 0)
        ++top;
    int cardTop = top;
    while (cardTop < picture.height() && solidIn(cardTop) < picture.width() / 2)
        ++cardTop;
    ASSERT_LT(top, cardTop) << "no arrow over the card";
    int cardLeft = 0;
    while (qAlpha(picture.pixel(cardLeft, picture.height() / 2)) != 255)
        ++cardLeft;
    const int corner = 4 * ratio;
    const QRect cornerBox(cardLeft - ratio, cardTop - ratio, corner, corner);
    const int arrowX = (anchor.geometry().center().x() - tip.x()) * ratio;
    const QRect arrowBox(arrowX - 8 * ratio, top - ratio, 16 * ratio, cardTop - top + ratio);

    for (const QRect &box : {cornerBox, arrowBox}) {
        int between = 0; // edge pixels that the shape only partly covers
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x)
                between += qAlpha(picture.pixel(x, y)) < 255 && qAlpha(picture.pixel(x, y)) > 128;
        }
        EXPECT_GT(between, 0) << "antialiased, at " << box.x() << "," << box.y();
        if (ratio > 1) {
            EXPECT_TRUE(drawnFinerThanPoints(picture, box, ratio)) << box.x() << "," << box.y();
        }
    }
}

TEST(KitPixelRatio, AnimationsAndIconsAreDrawnFromAPixelForEachPixelOfTheScreen)
{
    KMovieLabel guide(":/gif/quickaccess_guide.gif");
    guide.setFixedSize(320, 178);

    KMovieLabel mark(":/icons/ai_loading.webp");
    mark.setFixedSize(18, 16);
    mark.setScaledContents(false);
    mark.setFrameSize({16, 16});

    QLabel icon;
    icon.setPixmap(KDrawHelper::loadPixmap("clock", 12, 12));

    for (QLabel *label : {static_cast<QLabel *>(&guide), static_cast<QLabel *>(&mark), &icon}) {
        label->show();
        test::settle();
        EXPECT_TRUE(drawsSharply(label)) << label->devicePixelRatioF();
    }
    EXPECT_EQ(guide.movie()->state(), QMovie::Running);
    guide.hide();
    EXPECT_EQ(guide.movie()->state(), QMovie::NotRunning);
}

} // namespace
