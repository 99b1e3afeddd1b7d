// What the kit paints from pictures, on a screen of any pixel ratio.

#include "support/paintrecord.h"
#include "support/testing.h"
#include "widgets/drawhelper.h"
#include "widgets/movielabel.h"

#include <QMovie>

namespace {

bool drawsSharply(QWidget *widget)
{
    const QList<test::PictureDraw> draws = test::pictureDraws(widget);
    return !draws.isEmpty() && std::ranges::all_of(draws, &test::PictureDraw::isSharp);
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
