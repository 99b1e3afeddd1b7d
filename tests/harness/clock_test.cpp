/*
 * Checks that timers and the current date both follow the test clock.
 */
#include "support/testing.h"

#include <QDateTime>
#include <QTimer>

TEST(Clock, MovesTimersAndDates)
{
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    const QSignalSpy ticks(&timer, &QTimer::timeout);
    const QDateTime start = QDateTime::currentDateTimeUtc();

    timer.start(1min);
    // One second past the second tick and well short of the third.
    test::advance(2min + 1s);
    EXPECT_EQ(ticks.size(), 2);

    test::jump(48h);
    EXPECT_GE(start.secsTo(QDateTime::currentDateTimeUtc()), 48 * 3600);
}
