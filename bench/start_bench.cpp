/*
 * Runs the host program once per iteration and compares its figures from before the add-in loaded
 * with those after.
 */
#include "bench/measure.h"

#include <QCoreApplication>
#include <QProcess>

using namespace bench;

namespace {

// The values are indexes into the host's output: Time reads figures 0 and 2, Memory 1 and 3.
enum Resource { Time, Memory };

/// The host with the add-in, against the same process before it loaded that.
void start(benchmark::State &state, Resource resource)
{
    Samples samples;
    while (state.KeepRunning()) {
        QProcess host;
        host.start(QCoreApplication::applicationDirPath() + "/hoststart/hoststart", QStringList());
        host.waitForFinished();
        const QByteArrayList figures = host.readAllStandardOutput().split(' ');
        if (figures.size() != 4)
            qFatal("The host did not load the add-in.");
        samples.baseline.push_back(figures[resource].toDouble());
        // The second pair holds increases: for "200 80 10 4", memory is 80 before and 84 after.
        samples.work.push_back(samples.baseline.back() + figures[2 + resource].toDouble());
    }
    if (resource == Time)
        samples.reportRatio(state, "ms", 1.1);
    else
        samples.reportExcess(state, "MB", 10);
}

BENCHMARK_CAPTURE(start, time, Time)->Iterations(21);
BENCHMARK_CAPTURE(start, memory, Memory)->Iterations(5);

} // namespace
