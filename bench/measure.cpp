/*
 * Turns samples into table cells with a verdict, and meters events for the benchmarks. An
 * EventMeter registers itself in a global while it exists, and run() adds the time of an outermost
 * event to it. runUntil() turns the event loop by hand, so events reach the application, and
 * through it the meter, while a benchmark waits.
 */
#include "bench/measure.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace bench {
namespace {

constexpr auto kPatience = 120s;

EventMeter *activeMeter = nullptr;
bool inEvent = false;

// Takes a copy, so sorting leaves the samples in order. An even count yields the upper of the two
// middle values: {4, 1, 3, 2} gives 3. An empty list makes at() throw.
double median(std::vector<double> values)
{
    std::ranges::sort(values);
    return values.at(values.size() / 2);
}

QString figure(double value, const char *unit)
{
    return QString::number(value, 'f', value < 10 ? 2 : 1) + ' ' + unit;
}

/// The label is the row's cells; the counters are for --benchmark_out.
void report(benchmark::State &state, const Samples &samples, const char *unit, const QString &result,
            const QString &target, bool met)
{
    const double work = median(samples.work);
    const double baseline = median(samples.baseline);
    state.counters["work"] = work;
    state.counters["baseline"] = baseline;
    const QStringList cells{figure(work, unit), figure(baseline, unit), result, target, met ? "met" : "missed"};
    state.SetLabel(cells.join(" | ").toStdString());
}

} // namespace

void Samples::reportRatio(benchmark::State &state, const char *unit, double limit) const
{
    const double ratio = median(work) / median(baseline);
    report(state, *this, unit, figure(ratio, "times"), QString::number(limit) + " times", ratio <= limit);
}

// Both limits must hold: with 16 times and at most 16 ms, 20 ms against 10 ms is 2 times and still
// missed.
void Samples::reportRatio(benchmark::State &state, const char *unit, double limit, double most) const
{
    const double ratio = median(work) / median(baseline);
    report(state, *this, unit, figure(ratio, "times"), QString("%1 times, %2").arg(limit).arg(figure(most, unit)),
           ratio <= limit && median(work) <= most);
}

void Samples::reportExcess(benchmark::State &state, const char *unit, double limit) const
{
    const double excess = median(work) - median(baseline);
    report(state, *this, unit, figure(excess, unit) + " more", QString("%1 %2 more").arg(limit).arg(unit),
           excess <= limit);
}

EventMeter::EventMeter()
{
    activeMeter = this;
}

EventMeter::~EventMeter()
{
    activeMeter = nullptr;
}

void EventMeter::run(const std::function<void()> &work)
{
    // An event sent from within another is already inside the outer one's time, so counting it
    // again would inflate totalMs.
    if (!activeMeter || inEvent)
        return work();
    inEvent = true;
    const double start = cpuMs();
    work();
    const double spent = cpuMs() - start;
    inEvent = false;
    activeMeter->totalMs += spent;
    activeMeter->longestMs = std::max(activeMeter->longestMs, spent);
}

void EventMeter::noteTimer(const QObject *receiver)
{
    if (!activeMeter)
        return;
    QStringList owners;
    for (; receiver; receiver = receiver->parent())
        owners << receiver->metaObject()->className();
    activeMeter->timers << owners.join(" in ");
}

void runUntil(const std::function<bool()> &condition)
{
    // Besides setting the deadline, the timer wakes the loop when it ends, as WaitForMoreEvents
    // would otherwise sleep on while nothing else happens.
    QTimer patience;
    patience.setSingleShot(true);
    patience.start(kPatience);
    // A turn that has run queued calls would go on to sleep, although one of them may have been the awaited one.
    for (QCoreApplication::sendPostedEvents(); !condition(); QCoreApplication::sendPostedEvents()) {
        if (!patience.isActive())
            qFatal("What the benchmark waits for did not happen.");
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        // Outside exec(), processEvents() leaves objects given to deleteLater() alive, so their
        // deletion is sent here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Counts from an arbitrary point, so just the difference of two readings means anything.
double wallMs()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

} // namespace bench
