/*
 * Drives the progress ring by frame number, by percent and by its own timers, on a test clock that
 * is moved by hand. Frames 0 to 69 belong to the loading strip and 0 to 79 to the error strip; the
 * frame number carries over when the ring changes strips. Pictures are compared with each other,
 * so no stored image is needed here.
 */
#include "opening/ringsprogressbar.h"

#include "support/looks.h"
#include "support/paintrecord.h"
#include "support/testing.h"
#include "widgets/drawhelper.h"

#include <QHBoxLayout>

namespace {

using Ring = KZephRingsProgressBarV2;

struct RingsProgressBar : testing::Test
{
    RingsProgressBar() { ring.resize(Ring::kFrameSize, Ring::kFrameSize); }

    QImage pictureAt(int frame)
    {
        ring.setProgress(frame);
        return ring.grab().toImage();
    }

    Ring ring{nullptr};
    QSignalSpy fractions{&ring, &Ring::signalProgressChanged};
};

TEST_F(RingsProgressBar, PercentChoosesTheFrame)
{
    // The pairs fit 6 + percent / 2, rounded down: 33 gives 6 + 16 = 22. The repeated 100 keeps
    // the frame but is signalled again, hence four signals.
    for (const auto &[percent, frame] : {std::pair{0, 6}, {33, 22}, {100, 56}, {100, 56}}) {
        ring.setProgressPercent(percent);
        EXPECT_EQ(ring.getProgress(), frame);
    }
    EXPECT_EQ(fractions.size(), 4);

    EXPECT_NE(pictureAt(22), pictureAt(23));
    // Frames out of range are drawn as the nearest end of the loading strip.
    EXPECT_EQ(pictureAt(500), pictureAt(69));
    EXPECT_EQ(pictureAt(-5), pictureAt(0));
}

TEST(RingsProgressBarFrames, EachFrameIsDrawnAsItsPlaceInTheStrip)
{
    constexpr int kSide = Ring::kFrameSize;
    for (const auto &[name, frames] :
         {std::pair{"sequence_download_loading", 70}, {"sequence_download_loading_error", 80}}) {
        QIcon strip = KDrawHelper::loadIcon(name);
        // Strip and single frame are bound to the same class name, so that both get the same
        // colours and can be compared pixel by pixel.
        KDrawHelper::bindIconStyleColor(strip, Ring::staticMetaObject.className());
        const QImage whole = strip.pixmap(kSide * frames, kSide).toImage();
        for (const int frame : {0, 22, frames - 1}) {
            QIcon part = KDrawHelper::loadIcon(QString("%1#frame%2").arg(name).arg(frame));
            KDrawHelper::bindIconStyleColor(part, Ring::staticMetaObject.className());
            EXPECT_EQ(part.pixmap(kSide, kSide).toImage(), whole.copy(frame * kSide, 0, kSide, kSide))
                << name << " " << frame;
        }
    }
    // Two pictures that both failed to load could compare equal, so the log is checked as well.
    EXPECT_EQ(test::logged("missing"), 0);
}

TEST_F(RingsProgressBar, FillsAndClosesByItselfOnlyWhenAsked)
{
    ring.startEnterAnimation(false);
    test::advance(3s);
    EXPECT_EQ(ring.getProgress(), 5);

    ring.startEnterAnimation(true);
    // At most 1000 steps of 10 ms, so a ring that stands still fails the test instead of hanging
    // it. Frame 57 is past 56, the frame for 100 percent, so the closing part has begun.
    for (int step = 0; step < 1000 && ring.getProgress() < 57; ++step)
        test::advance(10ms);
    ring.stopAllTimers();
    test::advance(3s);
    EXPECT_EQ(ring.getProgress(), 69) << "the closing animation plays to its end";
}

TEST_F(RingsProgressBar, TheErrorContinuesFromTheCurrentFrame)
{
    const QImage loading = pictureAt(30);
    QSignalSpy finished(&ring, &Ring::signalErrorAnimationFinished);
    int frameWhenFinished = -1;
    // Reads the frame inside the signal, which shows that the last frame was set before the end
    // was announced.
    QObject::connect(&ring, &Ring::signalErrorAnimationFinished, [&] { frameWhenFinished = ring.getProgress(); });
    ring.startErrorAnimation();
    EXPECT_TRUE(ring.isErrorAnimationRunning());
    test::advance(5s);
    EXPECT_EQ(ring.getProgress(), 79);
    EXPECT_FALSE(ring.isErrorAnimationRunning());
    EXPECT_EQ(finished.size(), 1);
    EXPECT_EQ(frameWhenFinished, 79);
    // Frames 31 to 79 make 49 signals, and the fraction is (frame - 6) / 50: 25 / 50 = 0.5 for the
    // first, 73 / 50 = 1.46 for the last.
    ASSERT_EQ(fractions.size(), 49);
    EXPECT_FLOAT_EQ(fractions.first()[0].toFloat(), 0.5F);
    EXPECT_FLOAT_EQ(fractions.last()[0].toFloat(), 1.46F);

    EXPECT_NE(pictureAt(30), loading);
    ring.resetFakeTarget();
    EXPECT_EQ(pictureAt(30), loading);
}

TEST_F(RingsProgressBar, OverTimeStaysTrue)
{
    EXPECT_FALSE(ring.isOverTime(100'000));
    test::jump(101s);
    EXPECT_TRUE(ring.isOverTime(100'000));
    EXPECT_TRUE(ring.isOverTime(900'000));
}

TEST(RingsProgressBarLooks, EntryProgressClosingAndError)
{
    QWidget sheet;
    auto *row = new QHBoxLayout(&sheet);
    const auto addRings = [&](const QList<int> &frames, bool failed) {
        for (const int frame : frames) {
            auto *ring = new Ring(&sheet);
            ring->setFixedSize(Ring::kFrameSize, Ring::kFrameSize);
            if (failed)
                ring->startErrorAnimation();
            // The timers stop before the frame is set, or the animation could move the ring on
            // before the screenshot.
            ring->stopAllTimers();
            ring->setProgress(frame);
            row->addWidget(ring);
        }
    };
    addRings({0, 5, 22, 55, 63, 69}, false);
    addRings({30, 66, 79}, true);

    test::screenshotSkins(&sheet, "ring");
    EXPECT_EQ(test::logged("missing"), 0);
    // Without any recorded picture the check for stretched ones would pass on an empty list.
    EXPECT_FALSE(test::pictureDraws(&sheet).isEmpty());
    EXPECT_THAT(test::stretchedPictures(&sheet), testing::IsEmpty())
        << "at a pixel ratio of " << qApp->devicePixelRatio();
}

} // namespace
