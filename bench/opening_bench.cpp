#include "bench/measure.h"
#include "bench/stage.h"
#include "support/loadingview.h"

using namespace bench;

namespace {

/// Sends a request as the add-in would, with nothing around it.
class BareCaller : public QObject
{
    Q_OBJECT

public:
    KRpcResponse call(const QString &method, const QStringList &arguments)
    {
        m_response.reset();
        Stage::app().cloudSvrProxy()->asyncCall(method, arguments, this, "onReply");
        runUntil([this] { return m_response.has_value(); });
        return m_response.value_or(KRpcResponse());
    }

public slots:
    void onReply(bool, const QString &, const KRpcResponse &response) { m_response = response; }

private:
    std::optional<KRpcResponse> m_response;
};

/// Takes the time of two signals of the add-in's window and its page.
class Stopwatch : public QObject
{
    Q_OBJECT

public:
    double startedAt = 0;
    double stoppedAt = 0;

public slots:
    void start() { startedAt = wallMs(); }
    void stop() { stoppedAt = wallMs(); }
};

double bareDownloadMs(const cloud::File &file)
{
    BareCaller caller;
    const double start = wallMs();
    const KRpcResponse started =
        caller.call("startFileDownTask", {file.id + ':' + file.groupId() + ':', "0", file.name(), "", "", "true",
                                          "false", "true", "false", "true", "false", "false"});
    const QString taskId = messages::valueOf(started.resultMap, "taskid");
    if (taskId.isEmpty())
        qFatal("The download did not start.");
    caller.call("getAllDowningFileProgress", {taskId});
    return wallMs() - start;
}

/// Waiting is the subject here, so this one goes by the clock on the wall.
void openRequest(benchmark::State &state)
{
    Stage stage;
    const KZephTyxSubPage *first = stage.openAndWait(stage.newFile());
    Stopwatch watch;
    // The page asks for the source just before it adds the loading page.
    QObject::connect(first->page(), SIGNAL(sigGetSource(QString &)), &watch, SLOT(start()));
    QObject::connect(test::LoadingView(first).window(), SIGNAL(signalDownFinishedV2(QVariantMap)), &watch,
                     SLOT(stop()));
    Samples samples;
    while (state.KeepRunning()) {
        const cloud::File file = stage.newFile();
        const cloud::File other = stage.newFile();
        stage.roundTrip();
        Stage::close(stage.openAndWait(file));
        samples.work.push_back(watch.stoppedAt - watch.startedAt);
        stage.roundTrip();
        samples.baseline.push_back(bareDownloadMs(other));
    }
    samples.reportRatio(state, "ms", 1.1);
}

/// The UI thread's time for each of `count` documents that are all added before the first has arrived.
double msPerDocument(Stage &stage, int count)
{
    std::vector<cloud::File> files;
    std::ranges::generate_n(std::back_inserter(files), count, [&] { return stage.newFile(); });
    stage.roundTrip();

    QList<KZephTyxSubPage *> documents;
    const double start = cpuMs();
    for (const cloud::File &file : files)
        documents << stage.open(file);
    runUntil([&] { return std::ranges::none_of(documents, &KZephTyxSubPage::isLoading); });
    const double spent = cpuMs() - start;
    std::ranges::for_each(documents, Stage::close);
    return spent / count;
}

void manyAtOnce(benchmark::State &state)
{
    Stage stage;
    stage.openAndWait(stage.newFile());
    Samples samples;
    while (state.KeepRunning()) {
        samples.baseline.push_back(msPerDocument(stage, 10));
        samples.work.push_back(msPerDocument(stage, 200));
    }
    samples.reportRatio(state, "ms", 1.5);
}

BENCHMARK(openRequest)->Iterations(31);
BENCHMARK(manyAtOnce)->Iterations(1);

} // namespace

#include "opening_bench.moc"
