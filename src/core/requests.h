#pragma once

// The one road to the sync process. Every send returns the call's identifier, which is empty when nothing was sent.
// The answer comes later, on the user-interface thread, in the receiver's slot of the given bare name:
//
//     request::call("queryFileUserTag", {{"fileId", fileId}}, this, "onUserTags");
//
//     void Tags::onUserTags(bool ok, const QString &callId, const tyx::nubo::NuboIpcResult &result)
//     {
//         if (reply::succeeded(ok, result))
//             show(reply::json(result, "response"));
//     }
//
// There is no common time-out: a flow that needs one runs its own timer.

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include <map>
#include <string>
#include <typeinfo>
#include <vector>

class KZephCloudSvrProxy;
class QObject;

/// The host's cloud-service proxy; null without an application object or when it has none.
KZephCloudSvrProxy *cloudProxy();

/// Hands the message structure at `arg`, whose bare name is `argTypeName`, to the proxy.
QString invokeCloudSvrMethod(const void *arg, const char *argTypeName, QObject *receiver, const QString &replySlot,
                             const QString &method);

namespace request {

using Arguments = QMap<QString, QString>;

/// `arguments` as a message holds them, for example in its `extraParam`.
std::map<std::string, std::string> toMessageMap(const Arguments &arguments);

/// The name of a message structure without its namespaces, by which the host knows it.
QByteArray bareTypeName(const std::type_info &type);

/// Sends a generic request (`NuboIpcArg`); the slot receives a `NuboIpcResult`.
QString call(const QString &method, const Arguments &arguments = {}, QObject *receiver = nullptr,
             const QString &replySlot = {});

/// Sends a typed request, such as a `RenameArg`; the slot receives that method's own result.
template <class Message>
QString send(const QString &method, const Message &message, QObject *receiver = nullptr, const QString &replySlot = {})
{
    return invokeCloudSvrMethod(&message, bareTypeName(typeid(Message)).constData(), receiver, replySlot, method);
}

/// Sends a list of texts; the slot receives a `KRpcResponse`.
QString callWithList(const QString &method, const QStringList &arguments, QObject *receiver = nullptr,
                     const QString &replySlot = {});

} // namespace request

namespace reply {

/// A reply is a success only when the call went through and the result's state is 0.
template <class Result>
bool succeeded(bool ok, const Result &result)
{
    return ok && result.state == 0;
}

/// The value under `key` in a message's map; empty when there is none.
QString text(const std::map<std::string, std::string> &map, const char *key);

/// The value under `key` read as a JSON object; empty when there is none or it does not parse.
QJsonObject json(const std::map<std::string, std::string> &map, const char *key);

QMap<QString, QString> toMap(const std::map<std::string, std::string> &map);
QStringList toList(const std::vector<std::string> &list);

/// A result whose named values are in `resultMap`.
template <class Result>
concept HasResultMap = requires(Result result)
{
    result.resultMap;
};

bool has(const HasResultMap auto &result, const char *key)
{
    return result.resultMap.contains(key);
}

QString text(const HasResultMap auto &result, const char *key)
{
    return text(result.resultMap, key);
}

QJsonObject json(const HasResultMap auto &result, const char *key)
{
    return json(result.resultMap, key);
}

} // namespace reply
