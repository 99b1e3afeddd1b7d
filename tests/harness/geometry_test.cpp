/*
 * Arranges small windows on purpose and compares the texts that test::layoutFaults returns for
 * them. Several tests start from Column, whose layout has settled before they disturb it; the
 * others build their own widget trees. Expected faults are matched by a part of their text, and
 * windows without faults must give an empty list.
 */
#include "support/geometry.h"
#include "support/testing.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

MATCHER_P(Says, text, "")
{
    return arg.contains(QLatin1String(text));
}

// A window of 300x200 that shows a title and a button in a column.
struct Column
{
    QWidget window;
    // Made without a parent; addWidget() on the window's layout hands both widgets to the window,
    // which deletes them.
    QLabel *title = new QLabel("Title");
    QPushButton *button = new QPushButton("Retry");

    Column()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(title);
        layout->addWidget(button);
        window.resize(300, 200);
        window.show();
        test::settle();
    }
};

} // namespace

TEST(LayoutFaults, NoneWhenEverythingFits)
{
    Column column;
    EXPECT_THAT(test::layoutFaults(&column.window), IsEmpty());
}

TEST(LayoutFaults, TellOverlapsAndWhatLeavesTheWindow)
{
    Column column;
    // An active layout could move the widgets back and undo the geometry set by hand below.
    column.window.layout()->setEnabled(false);
    column.title->setGeometry(0, 0, 200, 40);
    // Covers x 100 to 199 and y 20 to 49, so it shares 100x20 pixels with the title.
    column.button->setGeometry(100, 20, 100, 30);
    EXPECT_THAT(test::layoutFaults(&column.window),
                ElementsAre(Says("QLabel \"Title\" overlaps QPushButton \"Retry\"")));

    // Ends at 350 and 210 in a window of 300x200: a corner of 50x20 stays visible, so it is cut
    // off but still reachable.
    column.button->setGeometry(250, 180, 100, 30);
    EXPECT_THAT(test::layoutFaults(&column.window),
                ElementsAre(Says("\"Retry\" at 100x30+250+180 is cut off by its window")));

    // Starts beyond both edges, so nothing is left to click and a second fault joins the first.
    column.button->move(400, 300);
    EXPECT_THAT(test::layoutFaults(&column.window),
                ElementsAre(Says("is cut off by its window"), Says("\"Retry\" cannot be reached")));
}

TEST(LayoutFaults, TellAButtonThatAnotherBranchCovers)
{
    QWidget window;
    window.resize(300, 200);
    auto *left = new QWidget(&window);
    left->setGeometry(0, 0, 150, 200);
    auto *button = new QPushButton("Retry", left);
    button->setGeometry(10, 10, 100, 30);
    // Created after its sibling "left" and so stacked above it, hiding the whole button although
    // the two have different parents.
    auto *cover = new QWidget(&window);
    cover->setGeometry(0, 0, 150, 100);
    window.show();
    test::settle();

    const QStringList faults = test::layoutFaults(&window);
    EXPECT_THAT(faults, testing::Contains(Says("\"Retry\" cannot be reached: QWidget covers it")));
}

TEST(LayoutFaults, TellALabelSqueezedBelowItsText)
{
    Column column;
    column.title->setWordWrap(true);
    column.title->setText("A long explanation that needs several lines in a narrow window of this size");
    column.window.resize(120, 60);
    test::settle();
    EXPECT_THAT(test::layoutFaults(&column.window), testing::Contains(Says("is squeezed to")));
}

TEST(LayoutFaults, CountWhatAScrollAreaHoldsAsReachable)
{
    QWidget window;
    auto *area = new QScrollArea;
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    // Twenty buttons cannot fit in a height of 150, so some lie outside the view and are reached
    // only by scrolling.
    for (int i = 0; i < 20; ++i)
        column->addWidget(new QPushButton(QString("Button %1").arg(i)));
    area->setWidget(content);
    area->setWidgetResizable(true);
    (new QVBoxLayout(&window))->addWidget(area);
    window.resize(300, 150);
    window.show();
    test::settle();

    EXPECT_THAT(test::layoutFaults(&window), IsEmpty());
}
