#pragma once

#include <QHash>
#include <QString>

#include <optional>

/// How thinly an event is sampled: the value N keeps one event in N.
enum class DUdProbability : int { Always = 1 };

/// The data-collection service. Events go to logs/events.jsonl in the data folder, one JSON object a line, and
/// never leave the machine. Thread-safe.
class DUdInfoC
{
public:
    static DUdInfoC *instance();

    void postGeneralEvent(const QString &name, const QHash<QString, QString> &fields,
                          DUdProbability probability = DUdProbability::Always);
};

namespace DUdInfoCDetail {

/// True in `hits` out of `total` calls, at random.
bool randomHit(int hits, int total);

/// Makes every sampling come out as `outcome`; nothing gives it back to chance.
void forceRandomHit(std::optional<bool> outcome);

/// Identifies this installation. The same in all processes that share a data folder.
QString getUuid();

/// Identifies this machine's hardware.
QString getHdid2();

} // namespace DUdInfoCDetail
