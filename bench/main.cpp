// Prints each benchmark as a row of a Markdown table. Many values are read once per process, so scripts/bench gives
// each row a process of its own.

#include "bench/measure.h"
#include "shell/application.h"
#include "support/files.h"
#include "support/outside.h"
#include "widgets/logger.h"

#include <QTemporaryDir>
#include <QThread>

#include <cstdio>

namespace {

// Routes event delivery on its own thread through EventMeter, so a benchmark can meter events
// without touching the code that handles them.
class MeteredApplication : public KZephApplication
{
public:
    using KZephApplication::KZephApplication;

    bool notify(QObject *receiver, QEvent *event) override
    {
        // The meter's state is plain globals without locks, so events of other threads bypass it.
        if (QThread::currentThread() != thread())
            return KZephApplication::notify(receiver, event);
        // Noted before delivery, because the handler may delete the receiver.
        if (event->type() == QEvent::Timer)
            bench::EventMeter::noteTimer(receiver);
        bool handled = false;
        const auto deliver = [&] { handled = KZephApplication::notify(receiver, event); };
        bench::EventMeter::run(std::ref(deliver));
        return handled;
    }
};

// The label already holds the inner cells joined by bars, so the name and the outer bars complete
// the row.
class RowReporter : public benchmark::BenchmarkReporter
{
public:
    bool ReportContext(const Context &) override { return true; }

    void ReportRuns(const std::vector<Run> &runs) override
    {
        for (const Run &run : runs)
            GetOutputStream() << "| " << run.run_name.function_name << " | " << run.report_label << " |\n";
    }
};

void onQtMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (!message.startsWith("This plugin does not support")) // the offscreen platform, on every raise()
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

} // namespace

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);

    // Declared before the application, so the directory is removed after the application is gone.
    const QTemporaryDir home(QDir::tempPath() + "/knubo-XXXXXX");
    test::isolateProcess(home.path());
    qInstallMessageHandler(onQtMessage);
    KxLoggerLite::takeWriteFailures();

    const MeteredApplication application(argc, argv);
    test::recordOutsideCalls();
    RowReporter reporter;
    // Fails when no benchmark matched the filter. A missed target still exits with success, as it
    // shows just in the row.
    return benchmark::RunSpecifiedBenchmarks(&reporter) > 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
