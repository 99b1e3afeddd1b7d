// What a person's whole session costs the host: its longest stall, its timers at rest, and its memory.

#include "bench/measure.h"
#include "bench/stage.h"

#include <QRegularExpression>

using namespace bench;

namespace {

enum class Action { Open, Hover, Rename };

double repaintMs(QWidget *window)
{
    const double start = cpuMs();
    window->repaint();
    return cpuMs() - start;
}

/// With one iteration it is the first time in the process, when widgets are made and pictures rendered.
void longestEvent(benchmark::State &state, Action action)
{
    constexpr int kRepaints = 5;
    Stage stage;
    Samples samples;
    while (state.KeepRunning()) {
        const auto step = [&](Action kind, const std::function<void()> &work) {
            const EventMeter meter;
            work();
            stage.roundTrip();
            if (kind == action)
                samples.work.push_back(meter.longestMs);
        };
        const cloud::File file = stage.newFile();
        stage.roundTrip();
        KZephTyxSubPage *document = nullptr;
        step(Action::Open, [&] { document = stage.openAndWait(file); });
        step(Action::Hover, [&] {
            stage.hover(document);
            stage.leave();
        });
        if (action == Action::Rename) {
            step(Action::Rename, [&] { stage.rename(document); });
            stage.leave();
        }
        for (int i = 0; i < kRepaints; ++i)
            samples.baseline.push_back(repaintMs(stage.window()));
        Stage::close(document);
    }
    samples.reportRatio(state, "ms", 3);
}

/// Ten minutes, beginning a minute after a document was opened, pointed at and renamed.
void idle(benchmark::State &state, Pane pane)
{
    Stage stage(pane);
    const KZephTyxSubPage *document = stage.openAndWait(stage.newFile());
    stage.hover(document);
    stage.leave();
    stage.rename(document);
    stage.leave();
    test::advance(1min);
    stage.roundTrip();

    const EventMeter meter;
    while (state.KeepRunning())
        test::jump(1s);

    // Qt sweeps its pixmap cache, and the document's caret blinks. Any other timer counts against the add-in.
    const QStringList timers = meter.timers.filter(QRegularExpression("^(?!QPMCache|.*KZephDocumentView)"));
    for (const QString &owner : QSet(timers.begin(), timers.end()))
        qWarning("A timer of %s fired %d times.", qPrintable(owner), timers.count(owner));
    Samples{{double(timers.size())}, {0}}.reportExcess(state, "timers", 0);
}

/// The memory of the whole process after the last cycle, against that after the hundredth.
void cycles(benchmark::State &state)
{
    constexpr int kWarmUp = 100;
    Stage stage;
    const cloud::File file = stage.newFile();
    Samples samples;
    for (int cycle = 1; state.KeepRunning(); ++cycle) {
        KZephTyxSubPage *document = stage.openAndWait(file);
        stage.hover(document);
        stage.leave();
        Stage::close(document);
        if (cycle == kWarmUp)
            samples.baseline.push_back(residentMegabytes());
    }
    samples.work.push_back(residentMegabytes());
    samples.reportExcess(state, "MB", 2);
}

BENCHMARK_CAPTURE(longestEvent, open, Action::Open)->Iterations(15);
BENCHMARK_CAPTURE(longestEvent, hover, Action::Hover)->Iterations(15);
BENCHMARK_CAPTURE(longestEvent, rename, Action::Rename)->Iterations(9);
BENCHMARK_CAPTURE(longestEvent, firstOpen, Action::Open)->Iterations(1);
BENCHMARK_CAPTURE(longestEvent, firstHover, Action::Hover)->Iterations(1);
BENCHMARK_CAPTURE(longestEvent, firstRename, Action::Rename)->Iterations(1);
BENCHMARK_CAPTURE(idle, panel2024, Pane::Panel2024)->Iterations(600);
BENCHMARK_CAPTURE(idle, classicPanel, Pane::ClassicPanel)->Iterations(600);
BENCHMARK_CAPTURE(idle, classicPane, Pane::ClassicPane)->Iterations(600);
BENCHMARK(cycles)->Iterations(1000);

} // namespace
