#pragma once

#include <QString>

#include <map>

class KZephRingsProgressBarV2;

// The arithmetic of the loading window's ring.
namespace loading {

/// The part of the ring that one stage of an opening fills, in percent.
struct StageRange
{
    int start = 0;
    int end = 0;

    double ratio() const { return (end - start) / 100.0; }
    bool operator==(const StageRange &) const = default;
};

using StageTable = std::map<QString, StageRange>;
/// By component.
using StageRatioMap = std::map<QString, StageTable>;

inline const QLatin1String kSpreadsheetComponent("ygo");

/// The frame in which the ring has filled.
inline constexpr int kFullRingFrame = 56;

StageTable defaultStageTable();

/// Adds the components of the open-progress configuration to `ratios`. False when the text is no JSON object.
bool parseFirstScreenProgress(const QString &json, StageRatioMap &ratios);

/// The download's share of the ring. Only a spreadsheet's can be configured.
double downloadRatio(const StageRatioMap &ratios, int widgetType);

/// Where the ring stands when the host has come `progress` percent with opening a downloaded document.
int openingPercent(const StageRatioMap &ratios, int widgetType, int progress);

/// Whether the ring takes the waiting picture's place. Where this process draws the documents it does so at once;
/// elsewhere an opening that is quicker than two seconds shows only the picture. A progress below 0 shows none.
bool ringTakesOver(KZephRingsProgressBarV2 &ring, bool inProcessRendering, int percent);

/// How far a plain download is. One of unknown length counts as complete.
int transferPercent(qint64 received, qint64 total);

/// As in "488 KB/S" and "2.86 MB/S".
QString speedText(qint64 bytesPerSecond);

} // namespace loading
