/*
 * Checks the widget kit by showing real widgets and reading back their geometry, their pixels and
 * the application's state. Placement is tested twice, as plain rectangle arithmetic on tables of
 * cases and through the toasts and tooltips that have to keep clear of panes and window edges.
 * Tests that depend on show, hide or resize events call test::settle() or process events before
 * they measure. Several tests switch the shared KTheme instance to dark after taking the light
 * result, so that order matters.
 */
#include "support/testing.h"
#include "widgets/litebutton.h"
#include "widgets/litecontentdlg.h"
#include "widgets/liteeditor.h"
#include "widgets/litelabel.h"
#include "widgets/liteshadowborder.h"
#include "widgets/litetoast.h"
#include "widgets/litetooltip.h"
#include "widgets/placement.h"
#include "widgets/theme.h"
#include "widgets/windowcutter.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QVBoxLayout>

#include <gtest/gtest-spi.h>

using namespace KDrawHelper;

namespace {

TEST(KitWindowCutter, LeavesWhatIsPaintedSolidAndFollowsItsGrowth)
{
    QWidget window;
    window.setAttribute(Qt::WA_TranslucentBackground);
    window.resize(100, 80);
    QWidget card(&window);
    card.setAutoFillBackground(true);

    // The second place outgrows the first, so a mask left over from the first round must not hide
    // the new part of the card.
    for (const QRect &place : {QRect(10, 10, 40, 30), QRect(10, 10, 80, 60)}) {
        card.setGeometry(place);
        cutToSolidPart(&window);
        EXPECT_EQ(window.mask(), QRegion(place));
    }
}

TEST(KitShadow, LiesAroundItsHostWithoutTheWindowManagerAndLetsThePointerThrough)
{
    QWidget host(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    host.setGeometry(100, 100, 200, 80);
    KLiteShadowBorder shadow(&host, &host, true, 10);
    shadow.setFundamentalShadowOffset(0, 4);
    shadow.setFundamentalShadowColor(QColor(0, 0, 0, 120));

    // A window manager would frame it, and the frame would take the pointer from the tab under it.
    EXPECT_TRUE(shadow.windowFlags().testFlag(Qt::X11BypassWindowManagerHint));
    EXPECT_TRUE(shadow.windowFlags().testFlag(Qt::WindowTransparentForInput));
    host.show();
    host.move(300, 50);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shadow.isVisible());
    // 14 is the 10 given to the constructor plus the offset of 4. It applies on all four sides,
    // also on those the offset points away from.
    EXPECT_EQ(shadow.geometry(), host.geometry() + QMargins(14, 14, 14, 14));

    shadow.setRadius(8);
    const QImage picture = shadow.grab().toImage();
    // The host's place in the shadow's own coordinates, moved in by the margin of 14.
    const QRect place(14, 14, 200, 80);
    QPainterPath card;
    // Drawn in by one pixel, so that the half-covered pixels along the host's rounded edge are not
    // counted as covering it.
    card.addRoundedRect(QRectF(place).adjusted(1, 1, -1, -1), 8, 8);
    int covered = 0;
    for (int y = place.top(); y <= place.bottom(); ++y) {
        for (int x = place.left(); x <= place.right(); ++x)
            covered += card.contains(QRectF(x, y, 1, 1)) && qAlpha(picture.pixel(x, y)) != 0;
    }
    EXPECT_EQ(covered, 0) << "the host shows through";
    // 114 is the middle of the host, 14 + 200 / 2. QRect::bottom() is the last row inside, so + 2
    // is the second row below the host.
    EXPECT_GT(qAlpha(picture.pixel(114, place.bottom() + 2)), 0) << "no gap between the host and its shadow";
    // The shadow is moved 4 down, but it still has to show above the host.
    EXPECT_GT(qAlpha(picture.pixel(114, place.top() - 1)), 0);
    host.hide();
    EXPECT_FALSE(shadow.isVisible());
}

// The shadow is the same along each edge, fades outwards, and keeps its corners where they belong.
TEST(KitShadow, FadesEvenlyFromEachEdgeOfTheCard)
{
    constexpr int kWidth = 12;
    const QColor color(0, 0, 0, 200);
    const QRect card(30, 30, 140, 60); // in the middle of the picture
    QImage picture(200, 120, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    drawShadow(&painter, card, 6, kWidth, color);
    painter.end();
    const auto alpha = [&](int x, int y) { return qAlpha(picture.pixel(x, y)); };

    EXPECT_EQ(alpha(card.center().x(), card.center().y()), 0);
    // One pixel past the reach of the shadow: the outermost ring on the left lies at x = 30 - 1 -
    // 11 = 18, and this is 17.
    EXPECT_EQ(alpha(card.left() - kWidth - 1, card.center().y()), 0);
    for (int ring = 0; ring < kWidth; ++ring) {
        const double nearness = 1 - double(ring) / kWidth;
        // The alpha falls with the cube of the nearness, starting from half the colour's own. With
        // alpha 200, ring 0 gives 100, ring 6 gives 200 * 0.125 / 2 = 12.5, rounded to 13, and
        // ring 11 gives 0.
        const int expected = qRound(color.alpha() * nearness * nearness * nearness / 2);
        const int x = card.center().x();
        const int y = card.center().y();
        EXPECT_NEAR(alpha(x, card.top() - 1 - ring), expected, 1) << ring;
        EXPECT_NEAR(alpha(x, card.bottom() + 1 + ring), expected, 1) << ring;
        EXPECT_NEAR(alpha(card.left() - 1 - ring, y), expected, 1) << ring;
        EXPECT_NEAR(alpha(card.right() + 1 + ring, y), expected, 1) << ring;
    }
    // The card has 30 pixels free on each side, so the picture turned by half a circle must match
    // itself. This also covers the corners, which the rings above do not touch.
    const QImage mirrored = picture.mirrored(true, true);
    int worst = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            worst = qMax(worst, qAbs(alpha(x, y) - qAlpha(mirrored.pixel(x, y))));
    }
    EXPECT_LE(worst, 2) << "the corners are out of place";
}

TEST(KitToast, WithACloseButtonStaysUntilItIsClosed)
{
    KLiteToastWidget toast;
    toast.setDefaultText("Saved");
    toast.show(nullptr, Qt::AlignCenter);
    test::advance(3s);
    EXPECT_FALSE(toast.isVisible());

    // The same toast is used again, so the close button alone makes the difference between gone
    // after 3 seconds and still there, fully opaque, after 10.
    toast.setDefaultCloseBtnVisible(true);
    toast.show(nullptr, Qt::AlignCenter);
    test::advance(10s);
    EXPECT_TRUE(toast.isVisible());
    EXPECT_EQ(toast.windowOpacity(), 1);
}

// A window of 640x400 at the origin; the toast of 260x40 wants the top middle. A toast from the top keeps off the
// window's head, so it may only go down from there.
TEST(KitToast, StandsClearOfWhatItWouldCover)
{
    const QRect window(0, 0, 640, 400);
    const QRect belowHead(0, 96, 640, 304);
    const QRect wanted(190, 96, 260, 40);
    struct Case
    {
        const char *what;
        // The rectangles to keep off; the toast may move only within bounds.
        QList<QRect> spots;
        QPoint expected;
        QRect bounds;
    };
    // The pane under the tab covers rows 40 to 279, so the toast goes to 280; above it y would be
    // 0, which only the whole window allows. The tall pane ends at row 379, and 380 + 40 passes
    // 400, so the toast moves right to 110 + 200 = 310. Below the line of text is 120, 24 away
    // from 96, while above it is 60, 36 away. The gap between the two spots, rows 90 to 129, is
    // exactly the toast's height. Where nothing fits, the wanted place stands.
    const Case cases[] = {
        {"nothing in the way", {}, wanted.topLeft(), window},
        {"a spot beside it", {QRect(0, 40, 100, 240)}, wanted.topLeft(), window},
        {"a pane under the tab: just below it", {QRect(110, 40, 320, 240)}, {190, 280}, belowHead},
        {"the same pane, with room above", {QRect(110, 40, 320, 240)}, {190, 0}, window},
        {"a tall pane: beside it", {QRect(110, 40, 200, 340)}, {310, 96}, belowHead},
        {"a line of text: the nearer side", {QRect(100, 100, 440, 20)}, {190, 120}, window},
        {"room only between two spots", {QRect(0, 0, 640, 90), QRect(0, 130, 640, 270)}, {190, 90}, window},
        {"no room anywhere", {window}, wanted.topLeft(), window},
    };
    for (const Case &c : cases)
        EXPECT_EQ(placement::placeClear(wanted, c.spots, c.bounds), c.expected) << c.what;
}

TEST(KitToast, MovesOutOfTheWayOfAPaneThatOpensUnderIt)
{
    QWidget window;
    window.setGeometry(0, 0, 640, 400);
    window.show();
    KLiteToastWidget toast(&window);
    toast.setDefaultText("Backup Success");
    toast.setAnchorOffset({0, 96});
    toast.show(&window, Qt::AlignTop | Qt::AlignHCenter);
    const QPoint wanted = toast.pos();

    QWidget pane(&window, Qt::Tool | Qt::FramelessWindowHint);
    // Reaches 20 past the toast on both sides and starts 60 above it, so the toast is covered
    // wherever the platform's fonts make it end.
    pane.setGeometry(QRect(toast.geometry().topLeft() - QPoint(20, 60), QSize(toast.width() + 40, 200)));
    pane.show();
    test::settle();
    EXPECT_FALSE(toast.geometry().intersects(pane.frameGeometry()));
    EXPECT_EQ(toast.x(), wanted.x()) << "it keeps to the middle of its window";

    pane.hide();
    // Showing it again has to start from the anchor, not from the place to which the pane pushed
    // it.
    toast.show(&window, Qt::AlignTop | Qt::AlignHCenter);
    EXPECT_EQ(toast.pos(), wanted) << "with the pane gone it has its place back";

    // A pane lower down leaves room above it, but in the window's head, over the tab bar: the toast goes below it.
    pane.setGeometry(wanted.x() - 20, wanted.y() - toast.height() / 2, toast.width() + 40, 160);
    // Without room above the pane inside the window, going below would say nothing about keeping
    // off the head.
    ASSERT_GE(pane.y() - toast.height(), window.y());
    pane.show();
    toast.show(&window, Qt::AlignTop | Qt::AlignHCenter);
    EXPECT_EQ(toast.pos(), QPoint(wanted.x(), pane.frameGeometry().bottom() + 1));
}

// Records what the toast is shown of the application's events.
class WatchingToast : public KLiteToastWidget
{
public:
    using KLiteToastWidget::KLiteToastWidget;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Only notes the event; the base class still gets it and decides the result, so the toast
        // behaves as it would without the recording.
        if (event->type() == QEvent::User)
            seen << watched;
        return KLiteToastWidget::eventFilter(watched, event);
    }

    bool sees(QObject *object)
    {
        // Emptied first, so that an earlier probe cannot answer for this one.
        seen.clear();
        // QEvent::User is the first type that Qt leaves to applications, so Qt's own events are
        // not mistaken for the probe.
        QEvent probe(QEvent::User);
        QCoreApplication::sendEvent(object, &probe);
        return seen.contains(object);
    }

    QList<QObject *> seen;
};

TEST(KitToast, WatchesOnlyItsWindowAndThePopupsOfItWhileItShows)
{
    QWidget window;
    window.setGeometry(0, 0, 640, 400);
    window.show();
    QWidget pane(&window, Qt::Tool | Qt::FramelessWindowHint); // there before the toast, shown after it
    // It gets the same rectangle as the window, so only belonging to another window can keep it
    // from being watched, not its position.
    QWidget elsewhere;
    elsewhere.setGeometry(0, 0, 640, 400);
    QWidget elsewherePane(&elsewhere, Qt::Tool | Qt::FramelessWindowHint);
    elsewhere.show();
    elsewherePane.show();
    QLabel text("Saved", &window);

    WatchingToast toast(&window);
    toast.setDefaultText("Backup Success");
    toast.setAnchorOffset({0, 96});
    toast.show(&window, Qt::AlignTop | Qt::AlignHCenter);
    pane.setGeometry(QRect(toast.geometry().topLeft() - QPoint(20, 60), QSize(toast.width() + 40, 200)));
    pane.show();
    test::settle();
    EXPECT_FALSE(toast.geometry().intersects(pane.frameGeometry())) << "a pane of its window that was there before";

    EXPECT_TRUE(toast.sees(&window));
    EXPECT_TRUE(toast.sees(&pane));
    // A filter on qApp would be shown the events of the other objects too, so these checks also
    // rule out watching the whole application. The label is a plain child of the window, not a
    // popup.
    for (QObject *other : std::initializer_list<QObject *>{&elsewhere, &elsewherePane, &text, qApp})
        EXPECT_FALSE(toast.sees(other)) << qPrintable(other->objectName() + other->metaObject()->className());
    toast.hide();
    // Hiding has to take the filters off again, from the window and from its pane.
    EXPECT_FALSE(toast.sees(&window));
    EXPECT_FALSE(toast.sees(&pane));
}

TEST(KitToolTip, TakesTheSideThatHasRoomAndGoesWithItsAnchor)
{
    QWidget anchor;
    // Leaves 11 rows of the screen under the anchor, too few for the bubble, so it has to go
    // above.
    anchor.setGeometry(200, anchor.screen()->availableGeometry().bottom() - 30, 80, 20);
    anchor.show();
    KLiteToolTip tip;
    tip.setDefaultText("Share this document with your team");
    tip.setArrowVisible(true);
    tip.popup(&anchor, false);
    EXPECT_LT(tip.geometry().center().y(), anchor.y());
    test::screenshotSkins(&tip, "kit-tooltip");

    anchor.hide();
    EXPECT_FALSE(tip.isVisible());
}

TEST(KitToolTip, StaysUnderItsAnchorWhereItExactlyFitsThere)
{
    QWidget window;
    window.setGeometry(100, 100, 400, 300);
    QWidget anchor(&window);
    anchor.setGeometry(100, 100, 80, 20);
    window.show();
    // Makes a new bubble for each measurement, so no side chosen earlier is carried over. It is
    // deleted at the end of the statement that asks for it; the geometry must be taken within that
    // statement.
    const auto tipUnder = [&anchor] {
        auto tip = std::make_unique<KLiteToolTip>();
        tip->setDefaultText("Share this document with your team");
        tip->setArrowVisible(true);
        tip->popup(&anchor, false);
        return tip;
    };
    const int anchorMiddle = anchor.mapToGlobal(anchor.rect().center()).y();
    // Measured while the window still has ample room below, as the reference for both resized
    // windows.
    const QRect below = tipUnder()->geometry();
    ASSERT_GT(below.center().y(), anchorMiddle);

    // The window ends on the bubble's last row, and then one row above it.
    window.resize(window.width(), below.bottom() + 1 - window.geometry().y());
    test::settle();
    // The premise of the next check: bottom() is y + height - 1, so window and bubble share their
    // last row.
    ASSERT_EQ(window.geometry().bottom(), below.bottom());
    EXPECT_EQ(tipUnder()->geometry(), below);
    // One row less and the bubble no longer fits under the anchor, so it must change sides.
    window.resize(window.width(), window.height() - 1);
    test::settle();
    EXPECT_LT(tipUnder()->geometry().center().y(), anchorMiddle);
}

TEST(KitPlacement, MovesAFrameInsideItsBoundsAsLittleAsItTakes)
{
    const QRect bounds(0, 0, 640, 400);
    struct Case
    {
        const char *what;
        QRect frame;
        QPoint expected;
    };
    // Bounds end at 640 and 400. A frame at y 300 with height 100 ends exactly on the edge and
    // stays; at 301 it passes by one row and moves up by one. The frame of 700x500 cannot fit, so
    // its top left corner goes to that of the bounds and the rest sticks out.
    const Case cases[] = {
        {"inside", {100, 100, 200, 100}, {100, 100}},
        {"on the bottom edge", {100, 300, 200, 100}, {100, 300}},
        {"on the right edge", {440, 100, 200, 100}, {440, 100}},
        {"in the bottom right corner", {440, 300, 200, 100}, {440, 300}},
        {"a row below the bottom", {100, 301, 200, 100}, {100, 300}},
        {"beyond the top left", {-20, -5, 200, 100}, {0, 0}},
        {"larger than the bounds", {100, 100, 700, 500}, {0, 0}},
    };
    for (const Case &c : cases) {
        const QRect moved = placement::movedInto(c.frame, bounds);
        EXPECT_EQ(moved.topLeft(), c.expected) << c.what;
        // A frame is only moved, even when it is too large.
        EXPECT_EQ(moved.size(), c.frame.size()) << c.what;
    }
}

TEST(KitEditor, DropsWhatIsTypedBeyondItsLimit)
{
    KLitePlainTextEditor editor;
    editor.setMaxLength(4);
    editor.setPlainText("ad");
    // Puts the cursor between a and d. Typing b and c then fills the limit of 4, and x and y are
    // refused; cutting the text at its end instead would lose the d.
    QTest::keyClick(editor.innerEdit(), Qt::Key_Right);
    QTest::keyClicks(editor.innerEdit(), "bcxy");
    EXPECT_EQ(editor.toPlainText(), "abcd");
}

TEST(KitDialog, GrowsWithItsTextAndAnswersKeys)
{
    KLiteContentDlg dialog(nullptr, KLiteContentDlg::IconType::Warning);
    dialog.setTitle("Modify File's Suffix");
    // Long enough to wrap over several lines, which the height check below relies on.
    dialog.setContent(QString("This may cause the file to be inaccessible. ").repeated(6));
    test::screenshotSkins(&dialog, "kit-dialog");
    EXPECT_GT(dialog.height(), 160);

    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_EQ(dialog.result(), KLiteContentDlg::CloseResult);
    // Escape has closed the dialog, so it is shown again, and the new answer must replace the old
    // result.
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_EQ(dialog.result(), KLiteContentDlg::AcceptResult);

    // With its only button disabled, Return has nothing to press and the dialog stays open.
    dialog.setButtonEnable(KLiteContentDlg::AcceptButton, false);
    dialog.setOnlyButton(KLiteContentDlg::AcceptButton);
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
}

TEST(KitTheme, FallsBackThroughStatesAndClassesAndLogsWhatIsMissing)
{
    const KTheme *theme = KTheme::instance();
    EXPECT_EQ(getColorFromTheme("KLiteButton_Link", "text-hover"), theme->token("accent-hover"));
    // Asked for the pressed state, the label gives its plain text colour; the disabled one differs
    // by being partly transparent.
    EXPECT_EQ(getColorFromTheme("KLiteLabel", "text-down"), theme->token("text"));
    EXPECT_LT(getColorFromTheme("KLiteLabel", "text-disable").alpha(), 255);
    // Either would fail any other test.
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(getColorFromTheme("KLiteLabel", "nothing", Qt::red), Qt::red), "missing theme");
    EXPECT_NONFATAL_FAILURE(EXPECT_TRUE(loadIcon("nothing").isNull()), "missing icon");
    // Both misses above must reach the log, not just return their fallback.
    EXPECT_EQ(test::logged("missing"), 2);
}

TEST(KitTheme, ColoursFollowTheSkin)
{
    const QColor light = getColorFromTheme("KLiteLabel", "text");
    KTheme::instance()->setDark(true);
    EXPECT_NE(getColorFromTheme("KLiteLabel", "text"), light);
    EXPECT_EQ(getColorFromTheme("KLiteLabel", "text"), KTheme::instance()->token("text"));
}

TEST(KitDrawing, APanelCoversItsPixelsAndRoundsOnlyTheCornersItIsGiven)
{
    // Paints a panel over columns 2 to 11 and rows 3 to 7 of a transparent picture, leaving a
    // margin where spilled pixels would show.
    const auto painted = [](const KDrawBackGroundExArgs &args) {
        QImage image(16, 12, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        drawPanel(&painter, QRect(2, 3, 10, 5), Qt::red, QColor(), args);
        return image;
    };
    // A radius of 3 has no effect when no corner is chosen, so both must come out as the same full
    // rectangle.
    for (const KDrawBackGroundExArgs &square : {KDrawBackGroundExArgs{}, KDrawBackGroundExArgs{NoCorners, 3}}) {
        const QImage image = painted(square);
        EXPECT_EQ(image.pixelColor(2, 3), QColor(Qt::red));
        EXPECT_EQ(image.pixelColor(11, 7), QColor(Qt::red));
        EXPECT_EQ(image.pixelColor(1, 3).alpha(), 0);
        // Column 12 and row 8 are the first ones outside, since 2 + 10 = 12 and 3 + 5 = 8.
        EXPECT_EQ(image.pixelColor(12, 7).alpha(), 0);
        EXPECT_EQ(image.pixelColor(11, 8).alpha(), 0);
    }
    const QImage rounded = painted({TopLeft, 3});
    // Only the top left pixel may lose cover; the top right one stays full red.
    EXPECT_LT(rounded.pixelColor(2, 3).alpha(), 255);
    EXPECT_EQ(rounded.pixelColor(11, 3), QColor(Qt::red));
}

TEST(KitLabel, ClickableLabelIsReachedByTabAndClickedByKeys)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QPushButton("before");
    auto *label = new KLiteClickableLabel("first");
    layout->addWidget(before);
    layout->addWidget(label);
    window.show();
    // The text is changed before the label gets focus and again between the two keys, and neither
    // change may cost it the focus or the clicks.
    label->setText("second");
    before->setFocus();
    // Qt gives keyboard focus only within the active window, so hasFocus() below depends on this.
    QApplication::setActiveWindow(&window);

    QTest::keyClick(&window, Qt::Key_Tab);
    ASSERT_TRUE(label->hasFocus());
    QSignalSpy clicked(label, &KLiteClickableLabel::labelClicked);
    QTest::keyClick(label, Qt::Key_Space);
    label->setText("third");
    QTest::keyClick(label, Qt::Key_Return);
    EXPECT_EQ(clicked.size(), 2);
    EXPECT_TRUE(label->hasFocus());
}

TEST(KitIcons, FollowTheSkin)
{
    // The same icon object is asked before and after the switch, so it must draw for the current
    // skin and not keep its first picture.
    const QIcon icon = loadIcon("close");
    const QImage light = icon.pixmap(16).toImage();
    KTheme::instance()->setDark(true);
    // A null image would also differ from the dark one and let the last check pass for nothing.
    EXPECT_FALSE(light.isNull());
    EXPECT_NE(icon.pixmap(16).toImage(), light);
}

} // namespace
