/*
 * Keeps the timed steps of each trace in the plug-in settings, in a group named after the trace
 * id, and turns them into one telemetry event. Starting a trace wipes its group, later steps are
 * appended to a single string there, and the report splits that string again to work out
 * durations. Since everything lies in the settings, the object itself holds no state per trace.
 * Writing and reporting do nothing while the collecting switch is off.
 */
#include "cooperation/infocollect.h"

#include "config/dvxitem.h"
#include "config/telemetry.h"
#include "core/currentuser.h"
#include "shell/coreapplication.h"
#include "widgets/jsonhelper.h"

#include <QDateTime>
#include <QFileInfo>
#include <QUuid>

namespace {

constexpr char kApplicationProperty[] = "CooperateInfoCollectCloudToLocal";
constexpr qint64 kSwitchItem = 51194;

constexpr char kClearDate[] = "cleardate";
constexpr char kTraceId[] = "traceid";
constexpr char kStartTime[] = "starttime";
constexpr char kSuffix[] = "suffix";
constexpr char kCurrentStep[] = "currentstep";
constexpr char kSteps[] = "stepsandtime"; ///< "$step&time" for each

void publish(const QVariant &collector)
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->setProperty(kApplicationProperty, collector);
}

bool isPersonalAccount()
{
    // For a linked account the user id alone decides, and "0" means personal. With no account, or
    // one of another kind, the answer rests on the company check.
    const kacctoutsdk::AccountPtr account = KNuboDlgHelper::currentAccount();
    if (account && account->kind() == kacctoutsdk::LinkedAccount)
        return account->userId() == "0";
    return !KNuboDlgHelper::isCompanyAccount();
}

} // namespace

KCooperateInfoCollectCloudToLocal::KCooperateInfoCollectCloudToLocal(QObject *parent)
    : QObject(parent)
{
    publish(QVariant::fromValue<QObject *>(this));
    // The groups must be entered before clearRecordsDaily(), which deletes the child groups of
    // wherever the settings stand.
    for (const char *group : {"ktyxcloudmodule", "cooperateinfo", "cloudtolocal"})
        m_settings.beginGroup(group);
    clearRecordsDaily();
}

KCooperateInfoCollectCloudToLocal::~KCooperateInfoCollectCloudToLocal()
{
    // An invalid QVariant removes the dynamic property, so that callers don't find a pointer to a
    // destroyed object.
    publish({});
}

bool KCooperateInfoCollectCloudToLocal::isCollectEnabled()
{
    // Read once per process; a later change of the switch has no effect until the next start.
    static const bool enabled = readCollectSwitch();
    return enabled;
}

bool KCooperateInfoCollectCloudToLocal::readCollectSwitch()
{
    // A missing switch counts as on.
    return dvx::boolean(dvx::values(dvx::kCloudProject, kSwitchItem), "cloudtolocal").value_or(true);
}

void KCooperateInfoCollectCloudToLocal::clearRecordsDaily()
{
    const QDate today = QDate::currentDate();
    // A date that was never stored reads as invalid, differs from today and so leads to a
    // clearing. The date is a plain key beside the trace groups, which is why it survives the
    // loop.
    if (m_settings.value(kClearDate).toDate() == today)
        return;
    m_settings.setValue(kClearDate, today);
    for (const QString &trace : m_settings.childGroups()) {
        // QSettings takes an empty name in remove() as the whole current group, which would delete
        // the date as well.
        if (!trace.isEmpty())
            m_settings.remove(trace);
    }
}

void KCooperateInfoCollectCloudToLocal::writeValue(const QString &traceId, const QString &key, const QVariant &value)
{
    // All records pass through here, so the switch and the empty ids are dealt with in one place.
    // Trace "t1" and key "suffix" give "t1/suffix".
    if (isCollectEnabled() && !traceId.isEmpty() && !key.isEmpty())
        m_settings.setValue(traceId + '/' + key, value);
}

QString KCooperateInfoCollectCloudToLocal::readValue(const QString &traceId, const QString &key) const
{
    return traceId.isEmpty() ? QString() : m_settings.value(traceId + '/' + key).toString();
}

void KCooperateInfoCollectCloudToLocal::record(const QString &traceId, const QString &key, qulonglong value)
{
    writeValue(traceId, key, value);
}

void KCooperateInfoCollectCloudToLocal::record(const QString &traceId, const QString &key, const QString &value)
{
    writeValue(traceId, key, value);
}

void KCooperateInfoCollectCloudToLocal::recordStartInfo(const QString &traceId, const QString &filePath,
                                                        qulonglong startTime)
{
    if (!isCollectEnabled() || traceId.isEmpty())
        return;
    // Without this, steps of an earlier run under the same id would stay in front of the new ones.
    m_settings.remove(traceId);
    // The event carries this generated id, not the one the caller chose as group name.
    writeValue(traceId, kTraceId, QUuid::createUuid().toString(QUuid::WithoutBraces));
    writeValue(traceId, kStartTime, startTime);
    writeValue(traceId, kSuffix, filePath.isEmpty() ? "-1" : QFileInfo(filePath).suffix());
    // Makes the start the first entry, from which the next step is measured. A start time of 0
    // adds no step.
    appendStep(traceId, "start", startTime);
}

void KCooperateInfoCollectCloudToLocal::recordStep(const QString &traceId, const QString &step, qulonglong time)
{
    appendStep(traceId, step, time != 0 ? time : QDateTime::currentMSecsSinceEpoch());
}

void KCooperateInfoCollectCloudToLocal::appendStep(const QString &traceId, const QString &step, qulonglong time)
{
    if (step.isEmpty() || time == 0)
        return;
    writeValue(traceId, kCurrentStep, step);
    // Steps at 1000 and 1200 give "$start&1000$openfilebegin&1200". Nothing is escaped, so a step
    // name must contain neither '$' nor '&'.
    writeValue(traceId, kSteps, readValue(traceId, kSteps) + '$' + step + '&' + QString::number(time));
}

void KCooperateInfoCollectCloudToLocal::reportCloudToLocalFinish(const QString &traceId, bool success, bool clearRecord,
                                                                 const QString &errorMessage)
{
    const KCoreApplication *app = KCoreApplication::instance();
    if (!isCollectEnabled() || !app || !app->getDcInfo() || traceId.isEmpty())
        return;
    const qulonglong start = readValue(traceId, kStartTime).toULongLong();
    // A trace without a start time is dropped unreported if it was to be cleared anyway.
    if (start == 0 && clearRecord)
        return m_settings.remove(traceId);

    const qulonglong total = QDateTime::currentMSecsSinceEpoch() - start;
    QString nodeTime;
    QString nodeList;
    const QString durations = buildStepDurations(traceId, start, nodeTime, nodeList);
    // If the steps cannot be evaluated, the event is still sent, with the error text in place of
    // the durations. A missing "delayinittime" reads as 0; with a total of 900 and a delay of 200
    // the unadjusted time is 700.
    EventFields fields{
        {"result", success ? "1" : "0"},
        {"totalusetime", QString::number(total)},
        {"stepsandusetime", durations},
        {"nodetime", nodeTime},
        {"nodelist", nodeList},
        {"errormsg", errorMessage},
        {"unadjustedusetime", QString::number(total - readValue(traceId, "delayinittime").toLongLong())},
        {"ispersonal", isPersonalAccount() ? "1" : "0"},
        {"reportver", "1.2"},
    };
    // "existpage" and "delaynotify", like "delayinittime" above, get here only if a caller stored
    // them through record(); otherwise they are sent empty.
    for (const char *key : {kTraceId, kCurrentStep, kSuffix, "existpage", "delaynotify"})
        fields.insert(key, readValue(traceId, key));
    postGeneralEvent("share_file_cooperater_cloudtolocal", fields);

    if (clearRecord)
        m_settings.remove(traceId);
}

QString KCooperateInfoCollectCloudToLocal::buildStepDurations(const QString &traceId, qulonglong start,
                                                              QString &nodeTime, QString &nodeList) const
{
    if (traceId.isEmpty())
        return errorJson("groupname is empty");
    const QString steps = readValue(traceId, kSteps);
    if (steps.isEmpty())
        return errorJson("stepandtimes is empty");

    QJsonObject durations;
    QHash<QString, qulonglong> times;
    qulonglong previous = 0;
    for (const QString &entry : steps.split('$', Qt::SkipEmptyParts)) {
        const QStringList pieces = entry.split('&');
        if (pieces.size() < 2)
            return errorJson("stepandtime invalid");
        const QString &step = pieces[0];
        const qulonglong time = pieces[1].toULongLong();
        // toULongLong() also gives 0 for text that is no number.
        if (time == 0)
            return errorJson("step is empty");
        if (time < previous)
            return errorJson("time invalid");
        // A step's duration runs from the step before it. Starting at 1000, with openfilebegin at
        // 1200 and openfilefinish at 1700, the durations are 0, 200 and 500. A repeated name keeps
        // its last duration, while `nodeList` names it each time and in order.
        durations[step] = QString::number(previous == 0 ? 0 : time - previous);
        times[step] = previous = time;
        nodeList += step + ';';
    }

    QJsonObject nodeTimes;
    for (const char *node : {"openfilebegin", "openfilefinish"}) {
        // Measured from the start, not from the step before: 200 and 700 in that example. A node
        // that was not recorded reads as 0 and is left out.
        if (times.value(node) > start)
            nodeTimes[node] = QString::number(times[node] - start);
    }
    if (!nodeTimes.isEmpty())
        nodeTime = JsonHelper::convertQJsonToString(nodeTimes);
    return JsonHelper::convertQJsonToString(durations);
}

QString KCooperateInfoCollectCloudToLocal::errorJson(const QString &message)
{
    return JsonHelper::convertQJsonToString({{"errormsg", message}});
}
