// What a long Home list costs the host when a document opens over it and when the last one closes back to it.

#include "bench/measure.h"
#include "bench/stage.h"
#include "shell/mainwindow.h"
#include "shell/startpage.h"
#include "support/files.h"

#include <QJsonDocument>
#include <QTimer>

#include <algorithm>
#include <chrono>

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
constexpr int kHugeCloud = 50'000;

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

/// The cloud describes `count` documents of the signed-in account, some 3 MB for 10,000.
class BigStage : public Stage
{
public:
    explicit BigStage(int count = kBigCloud)
        : m_count(count)
    {
        m_file = newFile();
        describeMany(true);
    }

    /// The `kBigCloud` documents, or none of them.
    void describeMany(bool many) { describe(many ? m_count : 0); }

    /// The first `documents` of them. Each `dating` gives them all other dates, so that none of their summaries is one
    /// that Home has seen.
    void describe(int documents, int dating = 0)
    {
        const bool written = cloud().description().edit([this, documents, dating](QJsonObject &root) {
            QJsonObject files = root["files"].toObject();
            for (int i = 0; i < m_count; ++i) {
                const QString id = QString::number(900000 + i);
                if (i >= documents) {
                    files.remove(id);
                    continue;
                }
                files.insert(id, QJsonObject{{"name", QString("Report %1 of the harbour works.docx").arg(i)},
                                             {"groupId", "100"},
                                             {"ownerId", "1001"},
                                             {"folder", "Reports/Old"},
                                             {"version", 3},
                                             {"size", 20480 + i},
                                             {"modifyTime", 1700000000 + i + dating * m_count},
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

    /// Waits until Home lists the first document with that size.
    void waitForSize(qint64 size)
    {
        KZephStartPage *start = window()->startPage();
        runUntil([&] {
            const QList<KZephStartPage::Entry> entries = start->cloudEntries();
            return std::ranges::any_of(entries, [&](const KZephStartPage::Entry &entry) {
                return entry.cloudFile.fileId == "900001" && entry.size == size;
            });
        });
    }

    /// Waits until Home lists the first `documents` with the dates of `dating`.
    void waitForDating(int documents, int dating)
    {
        KZephStartPage *start = window()->startPage();
        const qint64 first = 1700000000 + qint64(dating) * m_count;
        runUntil([&] {
            const QList<KZephStartPage::Entry> entries = start->cloudEntries();
            const auto many = std::ranges::count_if(entries, [](const KZephStartPage::Entry &entry) {
                return entry.cloudFile.fileId.size() == 6 && entry.cloudFile.fileId.startsWith('9');
            });
            return many == documents && std::ranges::any_of(entries, [&](const KZephStartPage::Entry &entry) {
                       return entry.cloudFile.fileId == "900000" && entry.modified.toSecsSinceEpoch() == first;
                   });
        });
    }

    const cloud::File &file() const { return m_file; }

private:
    int m_count;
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

/// A few documents, for the baseline of the big listings.
constexpr int kSmallCloud = 25;
/// How long after a write a person opens a document, in the row that opens one.
constexpr auto kOpenAfterWrite = std::chrono::milliseconds(200);

enum class Listing { First, Write, OpenAfterWrite };

/// Lets the event loop run for that long, as a host does while nobody acts.
void idleFor(std::chrono::milliseconds span)
{
    const double end = wallMs() + double(span.count());
    QTimer tick;
    tick.start(5);
    runUntil([end] { return wallMs() >= end; });
}

/// The longest event on the window thread while Home lists a big cloud whose every entry is new to it (`First`), and
/// while it follows an outside write of one document (`Write`), against the same with a few documents; and an open
/// 0.2 s after such a write against one without.
void bigListing(benchmark::State &state, Listing listing, int count)
{
    BigStage stage(count);
    BigStage::close(stage.openAndWait(stage.file()));
    stage.roundTrip();
    Samples samples;
    int turn = 0;
    while (state.KeepRunning()) {
        ++turn;
        if (listing == Listing::OpenAfterWrite) {
            for (const bool written : {true, false}) {
                if (written)
                    stage.cloud().updateFile("900001", {{"size", 30000 + turn}});
                idleFor(kOpenAfterWrite);
                const double start = wallMs();
                KZephTyxSubPage *document = stage.openAndWait(stage.file());
                (written ? samples.work : samples.baseline).push_back(wallMs() - start);
                Stage::close(document);
                stage.roundTrip();
                if (written)
                    stage.waitForSize(30000 + turn);
            }
            continue;
        }
        for (const int documents : {count, kSmallCloud}) {
            std::vector<double> &side = documents == count ? samples.work : samples.baseline;
            if (listing == Listing::First) {
                stage.describe(documents, turn);
                const EventMeter meter;
                stage.waitForDating(documents, turn);
                stage.roundTrip();
                side.push_back(meter.longestMs);
            } else {
                stage.describe(documents);
                stage.waitForDating(documents, 0);
                stage.roundTrip();
                const qint64 size = 30000 + turn;
                const EventMeter meter;
                stage.cloud().updateFile("900001", {{"size", size}});
                stage.waitForSize(size);
                stage.roundTrip();
                side.push_back(meter.longestMs);
            }
        }
    }
    if (listing == Listing::OpenAfterWrite)
        return samples.reportRatio(state, "ms", 1.2);
    samples.reportRatio(state, "ms", 16, kFrameMs);
}

BENCHMARK_CAPTURE(bigListing, first10000, Listing::First, kBigCloud)->Iterations(5);
BENCHMARK_CAPTURE(bigListing, first50000, Listing::First, kHugeCloud)->Iterations(5);
BENCHMARK_CAPTURE(bigListing, write10000, Listing::Write, kBigCloud)->Iterations(9);
BENCHMARK_CAPTURE(bigListing, write50000, Listing::Write, kHugeCloud)->Iterations(9);
BENCHMARK_CAPTURE(bigListing, openAfterWrite50000, Listing::OpenAfterWrite, kHugeCloud)->Iterations(9);

} // namespace
