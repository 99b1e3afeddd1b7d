// The row of tabs: how it shares its room, and that a real window keeps its width however many tabs it has.

#include "support/xserver.h"

#include "shell/tabbar.h"

#include <QCoreApplication>

namespace {

constexpr int kProgramMsec = 120'000;
constexpr TabRoom kHome{96, 96};
constexpr TabRoom kDocument{100, 200};

QList<TabRoom> homeAnd(int documents)
{
    QList<TabRoom> tabs{kHome};
    for (int i = 0; i < documents; ++i)
        tabs.append(kDocument);
    return tabs;
}

TEST(TabBar, TabsNarrowAlikeThenScroll)
{
    const struct
    {
        QList<TabRoom> tabs;
        int room;
        QList<int> widths;
        bool scrolls;
    } cases[] = {
        {{}, 0, {}, false},
        {homeAnd(2), 1000, {96, 200, 200}, false},
        {homeAnd(2), 96 + 2 + 200 + 2 + 200, {96, 200, 200}, false},
        {homeAnd(2), 96 + 2 + 150 + 2 + 150, {96, 150, 150}, false},
        {homeAnd(2), 96 + 2 + 100 + 2 + 100, {96, 100, 100}, false},
        {homeAnd(2), 96 + 2 + 100 + 2 + 99, {96, 100, 100}, true},
        {homeAnd(3), 200, {96, 100, 100, 100}, true},
        // One that asks for less than the others' share keeps what it asks for.
        {{kHome, {100, 120}, kDocument}, 96 + 2 + 120 + 2 + 170, {96, 120, 170}, false},
    };
    for (const auto &[tabs, room, widths, scrolls] : cases) {
        SCOPED_TRACE(testing::Message() << tabs.size() << " tabs in " << room);
        const TabStrip strip = fitTabs(tabs, room, 2);
        EXPECT_EQ(strip.widths, widths);
        EXPECT_EQ(strip.scrolls, scrolls);
    }
}

struct Step
{
    int tabs;
    int window;
    int screen;
};

/// Runs `tabsfit` on a screen of that size and answers what it measured after each step.
QList<Step> measure(const QString &screen, const QString &scale, const QStringList &arguments)
{
    const test::VirtualXServer server(screen);
    if (server.display().isEmpty())
        return {};
    QProcessEnvironment environment = server.environment();
    environment.insert("QT_SCALE_FACTOR", scale);
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QCoreApplication::applicationDirPath() + "/tabsfit/tabsfit", arguments);
    EXPECT_TRUE(program.waitForFinished(kProgramMsec));
    EXPECT_EQ(program.exitCode(), 0);
    QList<Step> steps;
    for (const QByteArray &line : program.readAllStandardOutput().split('\n')) {
        if (const QList<QByteArray> numbers = line.split(' '); numbers.size() == 3)
            steps.append({numbers[0].toInt(), numbers[1].toInt(), numbers[2].toInt()});
    }
    return steps;
}

// Without a window manager nobody else holds the window to the screen: a minimum that grows with the tabs made it
// grow past the screen's edge, and it kept that width once the tabs were closed.
TEST(TabBar, ARealWindowKeepsItsWidthWithManyTabsAndAfterClosingThem)
{
    if (test::VirtualXServer().display().isEmpty())
        GTEST_SKIP() << "no X server could be started here";
    const struct
    {
        const char *screen;
        const char *scale;
        int window; ///< in the window's own pixels
    } screens[] = {{"1600x900", "1", 1180}, {"2560x1600", "2", 1180}, {"1600x900", "2", 700}};
    for (const auto &[screen, scale, window] : screens) {
        SCOPED_TRACE(testing::Message() << screen << " at scale " << scale);
        const QList<Step> steps = measure(screen, scale, {QString::number(window), "19", "37"});
        ASSERT_EQ(steps.size(), 4);
        const int first = steps.first().window;
        EXPECT_GE(first, window * QString(scale).toInt());
        for (const Step &step : steps) {
            SCOPED_TRACE(testing::Message() << step.tabs << " tabs");
            EXPECT_LE(step.window, step.screen);
            EXPECT_EQ(step.window, first);
        }
        EXPECT_EQ(steps[1].tabs, 19);
        EXPECT_EQ(steps[2].tabs, 37);
        EXPECT_EQ(steps[3].tabs, 1);
    }
}

} // namespace
