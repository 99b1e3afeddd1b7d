// What a long Home list costs the host when a document opens over it and when the last one closes back to it.

#include "bench/measure.h"
#include "bench/stage.h"
#include "shell/mainwindow.h"
#include "shell/startpage.h"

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
