#include "bench/measure.h"
#include "bench/stage.h"
#include "messages/quonapi.h"
#include "messages/quonapicallback.h"
#include "runtime/dirs.h"
#include "support/files.h"
#include "support/loadingview.h"

#include <QLibrary>

#include <atomic>

using namespace bench;

namespace {

/// Sends requests to the sync process as the add-in does, with nothing around them.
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

    /// Generic requests that go out together, until every one has been answered.
    void callTogether(const QList<std::pair<QString, QMap<QString, QString>>> &requests)
    {
        m_open = int(requests.size());
        for (const auto &[method, arguments] : requests)
            Stage::app().cloudSvrProxy()->asyncCall(messages::kGenericMethod, messages::makeIpcArg(method, arguments),
                                                    this, "onResult");
        runUntil([this] { return m_open == 0; });
    }

public slots:
    void onReply(bool, const QString &, const KRpcResponse &response) { m_response = response; }
    void onResult(bool, const QString &, const NuboIpcResult &) { --m_open; }

private:
    std::optional<KRpcResponse> m_response;
    int m_open = 0;
};

/// The web-API kit, which the add-in loads, called by hand.
class BareKit
{
public:
    BareKit()
        : m_library(test::installPath("addons/quonapi/" + nxl::getLibFileName("quonapi")))
    {
        const auto init = reinterpret_cast<void (*)()>(m_library.resolve("QuonApiInit"));
        m_call = reinterpret_cast<Entry>(m_library.resolve("QuonApiCall"));
        if (!init || !m_call)
            qFatal("The web-API kit does not load: %s", qPrintable(m_library.errorString()));
        init();
    }

    void call(const QString &apiName, const QByteArray &arg)
    {
        const auto answer = std::make_shared<Answer>();
        m_call(apiName, arg, answer);
        runUntil([&] { return answer->done.load(); });
    }

private:
    /// Comes on the kit's thread, as it does for the add-in, and wakes the user-interface thread.
    struct Answer : IQuonApiCallback<QByteArray>
    {
        bool queryFlag() override { return true; }
        void onCompleted(const QByteArray &) override
        {
            done = true;
            QMetaObject::invokeMethod(
                qApp, [] {}, Qt::QueuedConnection);
        }
        std::atomic<bool> done = false;
    };
    using Entry = void (*)(const QString &, const QByteArray &, std::weak_ptr<IQuonApiCallback<QByteArray>>);

    QLibrary m_library;
    Entry m_call = nullptr;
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

/// What an opening has to wait for, one step after the other: the file's information from the web API; the write-back
/// of its co-editing state with the co-editing, online-mode and final-file checks, which go out together; the start
/// of the download, which copies the file, and its progress.
double prescribedWaitsMs(BareKit &kit, const cloud::File &file)
{
    quonapi::clouddoc::GetFileInfoV5Arg info;
    info.baseInfo.requestKey = "metaDataV5";
    info.baseInfo.timeout = 5000;
    info.baseInfo.extraParam["userId"] = Stage::app().cloudSvrProxy()->currentUser().userId.toStdString();
    info.fileId = file.id.toStdString();
    info.extraParam = {
        {"include", "group"}, {"from", "preview"}, {"withLink", "true"}, {"bGetCooperationFlag", "true"}};
    const QByteArray infoBytes = QByteArray::fromStdString(messages::encode(info, messages::Protocol::Compact));
    const QList<std::pair<QString, QMap<QString, QString>>> checks{
        {"shareAndCooperationWriteDb",
         {{"localPath", ""},
          {"fileId", file.id},
          {"groupId", file.groupId()},
          {"parentId", ""},
          {"fileName", file.name()},
          {"cooperationFlag", "false"},
          {"bOpenCloudFile", "true"},
          {"bDeleteData", "true"}}},
        {"queryDocCooperativeStatus",
         {{"fileId", file.id}, {"version", "2"}, {"from", "zephDocCooperation"}, {"lockStatusOnly", "true"}}},
        {"getShareFolderMultiEditState", {{"groupid", file.groupId()}, {"tagid", "1"}}},
        {"batchQueryFilesTags", {{"tagId", "2"}, {"fileIds", file.id}, {"timeout", "5000"}}},
    };

    BareCaller caller;
    const double start = wallMs();
    kit.call("clouddocfile.getFileInfoV5", infoBytes);
    caller.callTogether(checks);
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
    BareKit kit;
    Samples samples;
    while (state.KeepRunning()) {
        const cloud::File file = stage.newFile();
        const cloud::File other = stage.newFile();
        stage.roundTrip();
        Stage::close(stage.openAndWait(file));
        samples.work.push_back(watch.stoppedAt - watch.startedAt);
        stage.roundTrip();
        samples.baseline.push_back(prescribedWaitsMs(kit, other));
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
