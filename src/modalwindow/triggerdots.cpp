#include "modalwindow/triggerdots.h"

#include "config/log.h"

#include <algorithm>
#include <limits>
#include <tuple>

namespace {

/// The login may be under way a little before the period starts.
constexpr qint64 kLeadMsec = 2000;

int delay(quint64 from, quint64 to)
{
    return to > from ? int(qMin<quint64>(to - from, std::numeric_limits<int>::max())) : 0;
}

} // namespace

const QStringList &triggerDotKeys()
{
    static const QStringList keys = {
        "TD_TYX_EXEC_HOST",
        "TD_TYX_PROCESS_ENTRY_VERIFY",
        "TD_TYX_PROCESS_ENTRY_VERIFIED",
        "TD_TYX_PROCESS_ENTRY_DLL_LOAD",
        "TD_TYX_PROCESS_ENTRY_DLL_LOADED",
        "TD_TYX_PROCESS_ENTRY_DLL_FIND_ENTRY",
        "TD_TYX_ENTRY_POINT_CALL",
        "TD_TYXCLOUDSVRIMP_ENTRY_POINT_CALLED",
        "TD_TYXCLOUDSVRIMP_RUN_INVOKE_TASK",
        "TD_KPLUGINRUNNER_APPEND_TO_RUN_PLUGIN",
        "TD_KPLUGINRUNNER_DLL_RUN",
        "TD_KPLUGINRUNNER_DLL_VERIFIED",
        "TD_KPLUGINRUNNER_DLL_VERIFIED_LOADED",
        "TD_KPLUGINRUNNER_DLL_DISPATCH_MESSAGE",
        "TD_NUBODESK_ACCEPT_HOST_MESSAGE",
        "TD_NUBODESK_NUBOMODULE_INIT",
        "TD_NUBODESK_NUBOMODULE_FINISHED",
        "TD_NUBODESK_LOGIN_CMD_NOTIFY",
        "TD_NUBODESK_NOTIFY_WEB2LOGIN",
        "TD_NUBODESK_LOGIN_MANAGER_LOGIN",
        "TD_NUBODESK_CONTROLLER_LOGIN",
        "TD_NUBODESK_CONTROLLER_LOGIN_NOT_SLIENT",
        "TD_KNUBOACCOUNTSDK_ACCOUNT_MANAGER_LOGIN",
        "TD_KNUBOACCOUNTSDK_GOTO_LOGIN",
        "TD_KNUBOACCOUNTSDK_GOTO_CREATE_WEBVIEW",
        "TD_KNUBOACCOUNTSDK_CEF_LOAD_START",
        "TD_KNUBOACCOUNTSDK_CEF_LOAD_FINISHED",
    };
    return keys;
}

TriggerDotItems itemsOfPeriod(QVector<TriggerDotRecord> records, qint64 startTime)
{
    std::ranges::stable_sort(records, {}, [](const auto &record) { return std::tie(record.time, record.index); });

    TriggerDotItems items;
    quint64 first = 0;
    quint64 previous = 0;
    for (const TriggerDotRecord &record : qAsConst(records)) {
        if (record.time < quint64(qMax<qint64>(startTime - kLeadMsec, 0)))
            continue;
        if (items.isEmpty())
            first = previous = record.time;
        items.append({record.index, record.key, delay(quint64(startTime), record.time), delay(first, record.time),
                      delay(previous, record.time)});
        previous = record.time;
    }
    return items;
}

bool isInLoginOrder(const TriggerDotItems &items)
{
    return std::ranges::is_sorted(items, {}, &TriggerDotItem::index);
}

bool contradicts(const TriggerDotItems &fresh, const TriggerDotItems &collected)
{
    for (int i = 0; i < qMin(fresh.size(), collected.size()); ++i) {
        if (fresh[i].key != collected[i].key || fresh[i].sinceStart != collected[i].sinceStart)
            return true;
    }
    return false;
}

QStringList reportLines(const TriggerDotItems &items)
{
    QStringList lines;
    for (const TriggerDotItem &item : items) {
        lines << formatText("%1|%2|%3|%4|%5|%6", item.key, item.sinceStart, item.sinceFirst, item.sincePrevious,
                            lines.size(), item.index);
    }
    return lines;
}
