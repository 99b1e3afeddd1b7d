#include "messages/ipc.h"

#include <algorithm>

namespace messages {
namespace {

/// As QString::toStdString() writes it, made in place where the text is ASCII, as a listing's texts mostly are.
std::string utf8Of(const QString &text)
{
    std::string converted(size_t(text.size()), '\0');
    const char16_t *characters = reinterpret_cast<const char16_t *>(text.utf16());
    // One pass that the compiler can widen: any character beyond ASCII shows in the bits that it leaves.
    char16_t seen = 0;
    for (size_t at = 0; at < converted.size(); ++at) {
        seen |= characters[at];
        converted[at] = char(characters[at]);
    }
    return seen < 0x80 ? converted : text.toStdString();
}

} // namespace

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
        converted.push_back(utf8Of(text));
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
