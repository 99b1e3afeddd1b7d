#pragma once

// A trigger dot is a trace point of the suite's login: the process that passes it stores the time in the settings.

#include <QStringList>
#include <QVector>

/// The trace points in the order in which a login passes them.
const QStringList &triggerDotKeys();

/// A trace point as stored.
struct TriggerDotRecord
{
    QString key;
    quint64 time = 0; ///< milliseconds since the epoch
    int index = -1;   ///< in `triggerDotKeys`
};

/// A trace point of one monitoring period, with its delays in milliseconds.
struct TriggerDotItem
{
    int index = -1;
    QString key;
    int sinceStart = 0;
    int sinceFirst = 0;
    int sincePrevious = 0;
};

using TriggerDotItems = QVector<TriggerDotItem>;

/// The records that belong to the period from `startTime`, in the order of their times.
TriggerDotItems itemsOfPeriod(QVector<TriggerDotRecord> records, qint64 startTime);

/// Whether no item comes before one that a login passes earlier.
bool isInLoginOrder(const TriggerDotItems &items);

/// Whether `fresh` tells another story than `collected`, rather than the same one or more of it.
bool contradicts(const TriggerDotItems &fresh, const TriggerDotItems &collected);

/// "key|since start|since first|since previous|position|index" for each item.
QStringList reportLines(const TriggerDotItems &items);
