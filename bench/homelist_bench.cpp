// What a long Home list costs the host when a document opens over it and when the last one closes back to it.

#include "bench/measure.h"
#include "bench/stage.h"
#include "shell/mainwindow.h"
#include "shell/startpage.h"
#include "support/files.h"

#include <QJsonDocument>

#include <algorithm>

using namespace bench;

namespace {

constexpr int kFewEntries = 25;
constexpr int kManyEntries = 1000;
/// One frame at 60 Hz.
constexpr double kFrameMs = 16;
/// A shared space of another account. The signed-in account sees its files only while it owns the space.
constexpr char kCrowd[] = "crowd";
constexpr char kStranger[] = "9001";

enum class Action { Open, Close };

/// The cloud holds `kManyEntries` files, of which the account sees either `kFewEntries` or all.
class CrowdedStage : public Stage
{
public:
    CrowdedStage()
    {
        describe(QString("groups/%1").arg(kCrowd),
                 QJsonObject{{"name", "Crowd"}, {"type", "special"}, {"ownerId", kStranger}});
        for (int i = 1; i < kFewEntries; ++i)
            addFile(QString("Note %1.docx").arg(i), "A note");
        for (int i = kFewEntries; i < kManyEntries; ++i)
            addFile(QString("Minutes %1.docx").arg(i), "The minutes", {{"groupId", kCrowd}, {"ownerId", kStranger}});
        m_file = newFile();
    }

    /// Lists that many on the Home page, which is in view.
    void showEntries(int count)
    {
        describe(QString("groups/%1/ownerId").arg(kCrowd),
                 count == kManyEntries ? proxy().currentUser().userId : kStranger);
        KZephStartPage *start = window()->startPage();
        emit start->cloudEntriesWanted();
        runUntil([&] { return start->cloudEntries().size() == count; });
        roundTrip();
    }

    const cloud::File &file() const { return m_file; }

private:
    cloud::File m_file;
};

/// The longest event of opening a document over the Home page and of closing it, with many entries and with few.
void homeList(benchmark::State &state, Action action)
{
    CrowdedStage stage;
    Samples samples;
    while (state.KeepRunning()) {
        for (const int count : {kManyEntries, kFewEntries}) {
            stage.showEntries(count);
            std::vector<double> &side = count == kManyEntries ? samples.work : samples.baseline;
            KZephTyxSubPage *document = nullptr;
            {
                const EventMeter meter;
                document = stage.openAndWait(stage.file());
                stage.roundTrip();
                if (action == Action::Open)
                    side.push_back(meter.longestMs);
            }
            const EventMeter meter;
            Stage::close(document);
            stage.roundTrip();
            if (action == Action::Close)
                side.push_back(meter.longestMs);
        }
    }
    samples.reportRatio(state, "ms", 1.3, kFrameMs);
}

BENCHMARK_CAPTURE(homeList, open, Action::Open)->Iterations(15);
BENCHMARK_CAPTURE(homeList, close, Action::Close)->Iterations(15);

} // namespace

namespace {

constexpr int kBigCloud = 10'000;

/// Processor time of another process so far.
double processCpuMs(qint64 processId)
{
    clockid_t clock{};
    return clock_getcpuclockid(pid_t(processId), &clock) == 0 ? cpuMs(clock) : 0;
}

/// Processor time of parsing the description once, as a process that reads it must at least.
double parseMs(const cloud::Folder &cloud)
{
    const QByteArray content = test::readFile(cloud.description().path());
    const double start = cpuMs();
    benchmark::DoNotOptimize(QJsonDocument::fromJson(content).object().size());
    return cpuMs() - start;
}

/// The cloud describes `kBigCloud` documents of the signed-in account, some 3 MB.
class BigStage : public Stage
{
public:
    BigStage()
    {
        m_file = newFile();
        describeMany(true);
    }

    /// The `kBigCloud` documents, or none of them.
    void describeMany(bool many)
    {
        const bool written = cloud().description().edit([many](QJsonObject &root) {
            QJsonObject files = root["files"].toObject();
            for (int i = 0; i < kBigCloud; ++i) {
                const QString id = QString::number(900000 + i);
                if (!many) {
                    files.remove(id);
                    continue;
                }
                files.insert(id, QJsonObject{{"name", QString("Report %1 of the harbour works.docx").arg(i)},
                                             {"groupId", "100"},
                                             {"ownerId", "1001"},
                                             {"folder", "Reports/Old"},
                                             {"version", 3},
                                             {"size", 20480 + i},
                                             {"modifyTime", 1700000000 + i},
                                             {"modifier", "Ada Lindqvist"},
                                             {"starred", i % 7 == 0}});
            }
            root.insert("files", files);
            return true;
        });
        if (!written)
            qFatal("The big cloud could not be written");
        roundTrip();
    }

    /// What the sync process takes of the processor to start, as far as its link is up and answering.
    double startMs()
    {
        killSyncProcess();
        proxy().startNuboProcess();
        const qint64 processId = proxy().nuboProcessId();
        runUntil([&] { return proxy().nuboEventObject()->isConnected(); });
        roundTrip();
        return processCpuMs(processId);
    }

    /// An outside write that Home shows, and what the sync process takes of the processor to follow it.
    double outsideWriteMs()
    {
        const qint64 processId = proxy().nuboProcessId();
        const double before = processCpuMs(processId);
        const int listings = ++m_writes;
        cloud().updateFile("900001", {{"size", 30000 + listings}});
        KZephStartPage *start = window()->startPage();
        runUntil([&] {
            const QList<KZephStartPage::Entry> entries = start->cloudEntries();
            return std::ranges::any_of(entries, [&](const KZephStartPage::Entry &entry) {
                return entry.cloudFile.fileId == "900001" && entry.size == 30000 + listings;
            });
        });
        roundTrip();
        return processCpuMs(processId) - before;
    }

    const cloud::File &file() const { return m_file; }

private:
    cloud::File m_file;
    int m_writes = 0;
};

enum class BigCloudPhase { Start, OutsideWrite, OpenAfterWrite };

/// With a big cloud, the sync process's start and what it does after an outside write, against parsing the
/// description once; and an open right after such a write against one without.
void bigCloud(benchmark::State &state, BigCloudPhase phase)
{
    BigStage stage;
    Samples samples;
    while (state.KeepRunning()) {
        switch (phase) {
        case BigCloudPhase::Start: {
            // What the documents add to a start: the process's own start is no part of reading them.
            stage.describeMany(false);
            const double few = stage.startMs();
            stage.describeMany(true);
            samples.work.push_back(stage.startMs() - few);
            samples.baseline.push_back(parseMs(stage.cloud()));
            break;
        }
        case BigCloudPhase::OutsideWrite:
            samples.work.push_back(stage.outsideWriteMs());
            samples.baseline.push_back(parseMs(stage.cloud()));
            break;
        case BigCloudPhase::OpenAfterWrite:
            for (const bool written : {true, false}) {
                // A change that Home shows, which it lists again for.
                if (written)
                    stage.cloud().updateFile("900002", {{"size", 40000 + int(samples.work.size())}});
                const double start = wallMs();
                KZephTyxSubPage *document = stage.openAndWait(stage.file());
                (written ? samples.work : samples.baseline).push_back(wallMs() - start);
                Stage::close(document);
                stage.roundTrip();
            }
            break;
        }
    }
    samples.reportRatio(state, "ms", phase == BigCloudPhase::OpenAfterWrite ? 1.2 : 2);
}

BENCHMARK_CAPTURE(bigCloud, start, BigCloudPhase::Start)->Iterations(5);
BENCHMARK_CAPTURE(bigCloud, outsideWrite, BigCloudPhase::OutsideWrite)->Iterations(9);
BENCHMARK_CAPTURE(bigCloud, openAfterWrite, BigCloudPhase::OpenAfterWrite)->Iterations(9);

} // namespace
