/*
 * Answers what can be bought for a privilege and which tips to show, from one JSON object that
 * offers() reads anew for each answer, so no state is kept between calls. getPayInfo() answers at
 * once, while getVeskErConfigAsync() queues its answer on the context object. Both log the
 * question first. The collect methods go another way: through postTipEvent() to the info
 * collector.
 */
#include "shell/privilegeresource.h"

#include "os/folders.h"
#include "widgets/infocollector.h"
#include "widgets/jsonhelper.h"
#include "widgets/logger.h"

#include <QFile>
#include <QJsonArray>

#include <algorithm>
#include <vector>

namespace {

constexpr char kChannelKey[] = "channel_code";

QJsonObject offers()
{
    const QString configured = os::dataFolder() + "/config/privileges.json";
    QFile file(QFile::exists(configured) ? configured : ":/shell/privileges.json");
    return file.open(QIODevice::ReadOnly) ? JsonHelper::convertByteArrayToQJson(file.readAll()) : QJsonObject();
}

/// Each question goes to the log with all that came with it.
void logQuestion(const QString &question, const QStringList &values, const QVariantMap &extra)
{
    const QString extraText = JsonHelper::convertQJsonToString(QJsonObject::fromVariantMap(extra));
    KxLoggerLite::writeInfo("privileges", QString("%1 %2 %3").arg(question, values.join(", "), extraText));
}

// The fields go in after the channel and the source, so a field named "channel_code" or "source"
// replaces the value given by the argument.
void postTipEvent(const QString &name, const QString &channel, const QString &source, const QVariantMap &fields)
{
    QHash<QString, QString> event{{kChannelKey, channel}, {"source", source}};
    for (auto field = fields.begin(); field != fields.end(); ++field)
        event.insert(field.key(), field->toString());
    DUdInfoC::instance()->postGeneralEvent(name, event);
}

} // namespace

// With packages of 10, 50 and 100, an amount of 60 yields the one of 100 as Upgrade; an amount of
// 200 yields the same one as AboveTopPackage. When it returns false, info is left as it was.
bool KPrivilegeResource::getPayInfo(const QString &position, const QString &privilege, qint64 amount,
                                    KPrivilegePayInfo &info, const QVariantMap &extra)
{
    logQuestion("getPayInfo", {"position:" + position, "privilege:" + privilege, "amount:" + QString::number(amount)},
                extra);
    const QJsonObject catalogue = offers().value("packages").toObject();
    std::vector<KPrivilegePayInfo> packages;
    for (const QJsonValue package : catalogue[catalogue.contains(privilege) ? privilege : position].toArray()) {
        const qint64 given = package["amount"].toVariant().toLongLong();
        packages.push_back({given >= amount ? KPrivilegePayInfo::Upgrade : KPrivilegePayInfo::AboveTopPackage,
                            package["name"].toString(), given});
    }
    if (packages.empty())
        return false;

    // lower_bound() needs ascending amounts, and back() is the largest package only after this
    // sort.
    std::ranges::sort(packages, {}, &KPrivilegePayInfo::amount);
    const auto smallest = std::ranges::lower_bound(packages, amount, {}, &KPrivilegePayInfo::amount);
    info = smallest != packages.end() ? *smallest : packages.back();
    return true;
}

bool KPrivilegeResource::getVeskErConfigAsync(const QString &channels, const QString &position, QObject *context,
                                              ConfigCallback callback, bool useCache, int cacheSeconds,
                                              const QVariantMap &extra, bool forCurrentAccount)
{
    logQuestion("getVeskErConfigAsync",
                {"channels:" + channels, "position:" + position, QString("useCache:%1").arg(useCache),
                 "cacheSeconds:" + QString::number(cacheSeconds),
                 QString("forCurrentAccount:%1").arg(forCurrentAccount)},
                extra);
    // The lambda owns its copies, as it runs after this call has returned. The offers are also
    // read only then.
    const auto answer = [wanted = channels.split(','), callback = std::move(callback)] {
        const QJsonValue configured = offers().value("tips");
        QList<QJsonObject> tips;
        for (const QJsonValue tip : configured.toArray()) {
            if (wanted.contains(tip[kChannelKey].toString()))
                tips.append(tip.toObject());
        }
        // The status tells whether a list of tips exists at all: when no channel matches, the
        // answer is still Success, with an empty list.
        callback(configured.isArray() ? VeskErStatus::Success : VeskErStatus::Unavailable, tips);
    };
    // The result says whether the answer was queued, not whether there are tips.
    return QMetaObject::invokeMethod(context, answer, Qt::QueuedConnection);
}

void KPrivilegeResource::collectVeskerShow(const QString &channel, const QVariantMap &fields, ProbabiltyLevel level,
                                           const QString &source)
{
    if (level != ProbabiltyLevel::None)
        postTipEvent("vesker_show", channel, source, fields);
}

void KPrivilegeResource::collectVeskerClicked(const QString &channel, const QString &position,
                                              const QVariantMap &fields, const QString &source)
{
    QVariantMap withPosition = fields;
    withPosition.insert("position", position);
    postTipEvent("vesker_click", channel, source, withPosition);
}
