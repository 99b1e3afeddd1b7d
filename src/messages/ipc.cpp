#include "messages/ipc.h"

namespace messages {

QString valueOf(const StringMap &map, const std::string &key)
{
    const auto entry = map.find(key);
    return entry == map.end() ? QString() : QString::fromStdString(entry->second);
}

StringMap toStdMap(const QMap<QString, QString> &map)
{
    StringMap converted;
    for (auto entry = map.begin(); entry != map.end(); ++entry)
        converted.emplace(entry.key().toStdString(), entry.value().toStdString());
    return converted;
}

QMap<QString, QString> toQtMap(const StringMap &map)
{
    QMap<QString, QString> converted;
    for (const auto &[key, value] : map)
        converted.insert(QString::fromStdString(key), QString::fromStdString(value));
    return converted;
}

std::vector<std::string> toStdList(const QStringList &list)
{
    std::vector<std::string> converted;
    converted.reserve(size_t(list.size()));
    for (const QString &text : list)
        converted.push_back(text.toStdString());
    return converted;
}

QStringList toQtList(const std::vector<std::string> &list)
{
    QStringList converted;
    for (const std::string &text : list)
        converted.append(QString::fromStdString(text));
    return converted;
}

tyx::nubo::NuboIpcArg makeIpcArg(const QString &method, const QMap<QString, QString> &arguments)
{
    tyx::nubo::NuboIpcArg arg;
    arg.method = method.toStdString();
    arg.argMap = toStdMap(arguments);
    return arg;
}

} // namespace messages
