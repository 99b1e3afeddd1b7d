// What the kit paints from pictures, on a screen of any pixel ratio.

#include "support/paintrecord.h"
#include "support/testing.h"
#include "widgets/drawhelper.h"
#include "widgets/movielabel.h"
#include "widgets/windowcutter.h"

#include <QMovie>
#include <QPainter>

namespace {

bool drawsSharply(QWidget *widget)
{
    const QList<test::PictureDraw> draws = test::pictureDraws(widget);
    return !draws.isEmpty() && std::ranges::all_of(draws, &test::PictureDraw::isSharp);
}

// A dialog with rounded corners, as it is drawn where nothing can be seen through.
class RoundedCard : public QWidget
{
public:
    RoundedCard()
    {
        setAttribute(Qt::WA_TranslucentBackground);
        resize(120, 90);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Qt::white);
        painter.drawRoundedRect(QRectF(rect()).adjusted(4.5, 4.5, -4.5, -4.5), 9, 9);
    }
};

TEST(KitPixelRatio, ACutWindowKeepsNoPixelThatItsEdgeOnlyHalfCovers)
{
    RoundedCard card;
    cutToSolidPart(&card);

    const qreal ratio = card.devicePixelRatioF();
    QImage picture(card.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::transparent);
    card.render(&picture, {}, {}, QWidget::DrawChildren | QWidget::IgnoreMask);

    QStringList halfCovered;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (card.mask().contains(QPoint(int(x / ratio), int(y / ratio))) && qAlpha(picture.pixel(x, y)) < 255)
                halfCovered << QString("%1,%2").arg(x).arg(y);
    EXPECT_THAT(halfCovered, testing::IsEmpty());
    // The card itself stays, up to the rounding of its corners.
    EXPECT_TRUE(card.mask().contains(QRect(14, 6, 92, 78)));
    EXPECT_TRUE(card.mask().contains(QRect(6, 14, 108, 62)));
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
