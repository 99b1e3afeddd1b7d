#pragma once

// The generic requests and results of the sync process, and what every reply has in common.

#include "messages/ipc_types.h"

#include <QMap>
#include <QStringList>

#include <map>
#include <string>
#include <vector>

// Reply slots name their result without its namespace.
using tyx::nubo::KRpcResponse;
using tyx::nubo::NuboIpcResult;

namespace messages {

using StringMap = std::map<std::string, std::string>;

/// The method that carries a NuboIpcArg.
inline constexpr char kGenericMethod[] = "nuboIpcCall";

inline constexpr int kStateOk = 0;
inline constexpr int kStateFailed = 1;
inline constexpr int kStateMethodNotFound = 8;

/// A reply counts only when the call went through and the operation worked.
template <typename Result>
bool succeeded(bool ok, const Result &result)
{
    return ok && result.state == kStateOk;
}

/// The UTF-8 text under `key`, empty when there is none.
QString valueOf(const StringMap &map, const std::string &key);

StringMap toStdMap(const QMap<QString, QString> &map);
QMap<QString, QString> toQtMap(const StringMap &map);
std::vector<std::string> toStdList(const QStringList &list);
QStringList toQtList(const std::vector<std::string> &list);

tyx::nubo::NuboIpcArg makeIpcArg(const QString &method, const QMap<QString, QString> &arguments = {});

} // namespace messages
