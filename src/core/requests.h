#pragma once

// The one road to the sync process. Every send returns the call's identifier, which is empty when nothing was sent.
// The answer comes later, on the user-interface thread, in the receiver's slot of the given bare name:
//
//     request::call("queryFileUserTag", {{"fileId", fileId}}, this, "onUserTags");
//
//     void Tags::onUserTags(bool ok, const QString &callId, const NuboIpcResult &result)
//     {
//         if (reply::succeeded(ok, result))
//             show(reply::json(result, "response"));
//     }
//
// There is no common time-out: a flow that needs one runs its own timer.

#include "messages/ipc.h"
#include "widgets/jsonhelper.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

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

using messages::succeeded;

/// Whether the result's map holds `key`.
bool has(const auto &result, const char *key)
{
    return result.resultMap.contains(key);
}

/// The value under `key` in the result's map; empty when there is none.
QString text(const auto &result, const char *key)
{
    return messages::valueOf(result.resultMap, key);
}

/// The value under `key` read as a JSON object; empty when there is none or it does not parse.
QJsonObject json(const auto &result, const char *key)
{
    return JsonHelper::convertStringToQJson(text(result, key));
}

/// A JSON value as text. Servers send ids as strings or as numbers; a whole number keeps all its digits.
QString toText(const QJsonValue &value);

QStringList toList(const std::vector<std::string> &list);

} // namespace reply
