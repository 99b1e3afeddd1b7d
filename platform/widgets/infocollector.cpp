/*
 * Samples events, appends the kept ones to a journal as JSON lines, and derives identifiers from
 * the machine. Sampling goes through randomHit(), whose chance a forced outcome overrides for the
 * whole process. Both identifiers come from one digest and differ only in its salt.
 */
#include "widgets/infocollector.h"

#include "os/folders.h"
#include "widgets/journal.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRandomGenerator>
#include <QSysInfo>

#include <atomic>

namespace {

std::atomic<std::optional<bool>> forcedOutcome;

/// A digest of the machine's identity and `salt`, which does not give the identity away.
QString machineDigest(const QString &salt)
{
    const QByteArray identity = QSysInfo::machineUniqueId() + QSysInfo::machineHostName().toUtf8() + salt.toUtf8();
    // The first 16 of the hash's 32 bytes, written as 32 hex digits.
    return QCryptographicHash::hash(identity, QCryptographicHash::Sha256).left(16).toHex();
}

} // namespace

DUdInfoC *DUdInfoC::instance()
{
    static DUdInfoC collector;
    return &collector;
}

void DUdInfoC::postGeneralEvent(const QString &name, const QHash<QString, QString> &fields, DUdProbability probability)
{
    static auto *const journal = new Journal("events.jsonl");

    // With a probability of 10, bounded(10) gives 0 to 9 and only 0 is below 1, so one event in
    // ten stays. Always skips the draw, so a forced miss does not drop such events.
    if (probability > DUdProbability::Always && !DUdInfoCDetail::randomHit(1, static_cast<int>(probability)))
        return;

    QJsonObject values;
    for (auto field = fields.begin(); field != fields.end(); ++field)
        values.insert(field.key(), field.value());
    const QJsonObject event{{"name", name}, {"time", QDateTime::currentMSecsSinceEpoch()}, {"fields", values}};
    journal->append(QJsonDocument(event).toJson(QJsonDocument::Compact));
}

namespace DUdInfoCDetail {

bool randomHit(int hits, int total)
{
    // A total of zero or less never hits by chance, and bounded() is not called with it.
    return forcedOutcome.load().value_or(total > 0 && QRandomGenerator::global()->bounded(total) < hits);
}

void forceRandomHit(std::optional<bool> outcome)
{
    forcedOutcome = outcome;
}

QString getUuid()
{
    static const QString id = machineDigest(os::dataFolder());
    return id;
}

QString getHdid2()
{
    static const QString id = machineDigest("hardware");
    return id;
}

} // namespace DUdInfoCDetail
