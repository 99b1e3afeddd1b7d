#pragma once

#include "bench/usage.h"

#include <QEvent>
#include <QObject>

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace bench {

/// The measurements of one row, taken in turns so that both sides meet the same machine.
struct Samples
{
    std::vector<double> work;
    std::vector<double> baseline;

    /// The medians; the work may be `limit` times the baseline.
    void reportRatio(benchmark::State &state, const char *unit, double limit) const;
    /// The same, and the work may take at most `most`.
    void reportRatio(benchmark::State &state, const char *unit, double limit, double most) const;
    /// The medians; the work may be `limit` more than the baseline.
    void reportExcess(benchmark::State &state, const char *unit, double limit) const;
};

/// Watches what the UI thread does while it exists. An event's time includes the events sent from within it.
class EventMeter
{
public:
    EventMeter();
    ~EventMeter();
    Q_DISABLE_COPY_MOVE(EventMeter)

    /// Counts `work` as one event, or as a part of the event that is running.
    static void run(const std::function<void()> &work);
    static void noteTimer(const QObject *receiver);

    double totalMs = 0;
    double longestMs = 0;
    QStringList timers; ///< for each timer that fired, the classes of its receiver and of that one's parents
};

/// Sleeps in the event loop, as a host does, until `condition` holds. Ends the program when it never does.
void runUntil(const std::function<bool()> &condition);

double wallMs();

} // namespace bench
