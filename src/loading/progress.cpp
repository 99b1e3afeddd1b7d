/*
 * Computes where the ring stands from the progress of the download and of the opening.
 * parseFirstScreenProgress fills a map that the caller owns, and the ratio functions look stages
 * up in it, with the default table as the fallback. Only the width of a stage's range enters the
 * result, not its start.
 */
#include "loading/progress.h"

#include "opening/ringsprogressbar.h"
#include "shell/pluginwidget.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace loading {

namespace {

/// An opening that is quicker than this shows only the waiting picture.
constexpr int kRingDelayMs = 2000;
const QLatin1String kDownloadStage("download");
const QLatin1String kCoreStage("ygo_core_progress");

int stageBound(const QJsonValue &percent)
{
    // Far beyond the ring, yet near enough that no sum or product of percentages overflows.
    constexpr int kFarthest = 10000;
    return qBound(-kFarthest, percent.toInt(), kFarthest);
}

double stageRatio(const StageRatioMap &ratios, int widgetType, const QString &stage)
{
    // Another widget type, or a map without the spreadsheet's entry, gets the defaults.
    const auto configured = ratios.find(kSpreadsheetComponent);
    const bool applies = widgetType == KZephPluginWidget::Spreadsheet && configured != ratios.end();
    StageTable table = applies ? configured->second : defaultStageTable();
    // The table is a copy, because operator[] adds a missing stage. Such a stage has the range 0
    // to 0 and the ratio 0.
    return table[stage].ratio();
}

} // namespace

StageTable defaultStageTable()
{
    return {{kDownloadStage, {0, 16}}, {kCoreStage, {16, 100}}};
}

bool parseFirstScreenProgress(const QString &json, StageRatioMap &ratios)
{
    const QJsonDocument document = QJsonDocument::fromJson(json.toUtf8());
    if (!document.isObject())
        return false;

    const QJsonObject components = document.object();
    for (auto component = components.begin(); component != components.end(); ++component) {
        // Starting from the defaults keeps a stage that the configuration does not name.
        StageTable table = defaultStageTable();
        const QJsonObject stages = component->toObject().value("firstScreenStageRatio").toObject();
        for (auto stage = stages.begin(); stage != stages.end(); ++stage) {
            const QJsonArray range = stage->toArray();
            // A missing or non-numeric bound becomes 0, as QJsonArray::at() gives an undefined
            // value past the end.
            table[stage.key()] = {stageBound(range.at(0)), stageBound(range.at(1))};
        }
        // Replaces what an earlier call stored for this component; other components stay.
        ratios[component.key()] = table;
    }
    return true;
}

double downloadRatio(const StageRatioMap &ratios, int widgetType)
{
    return stageRatio(ratios, widgetType, kDownloadStage);
}

int openingPercent(const StageRatioMap &ratios, int widgetType, int progress)
{
    // With the default table, progress 50 gives 50 * 0.84 = 42, and the download's 16 makes it 58.
    const int opened = int(progress * stageRatio(ratios, widgetType, kCoreStage));
    return int(downloadRatio(ratios, widgetType) * 100 + opened);
}

bool ringTakesOver(KZephRingsProgressBarV2 &ring, bool inProcessRendering, int percent)
{
    // The ring remembers that it has waited, so it is asked first.
    return (ring.isOverTime(kRingDelayMs) || inProcessRendering) && percent >= 0;
}

int transferPercent(qint64 received, qint64 total)
{
    // Counting 0 received bytes as 1 keeps the divisor above zero when the total is unknown too: 0
    // of 0 becomes 1 / 1, so 100.
    const double done = received == 0 ? 1 : received;
    return int(done / (total == 0 ? done : total) * 100.0);
}

QString speedText(qint64 bytesPerSecond)
{
    // 500000 bytes give 488 KB/S; 3000000 give 2929 kilobytes, shown as 2.86 MB/S. Exactly 1024
    // kilobytes still shows in KB/S.
    const qint64 kilobytes = bytesPerSecond / 1024;
    if (kilobytes <= 1024)
        return QStringLiteral("%1 KB/S").arg(kilobytes);
    return QStringLiteral("%1 MB/S").arg(kilobytes / 1024.0, 0, 'f', 2);
}

} // namespace loading
