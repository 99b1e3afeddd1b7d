#pragma once

// The assistant client, as the add-on "kcopilotclient" offers it.

#include <QObject>
#include <QVariantMap>

namespace kcopilot {

struct KCopilotIpcArg
{
    QString method;
    QVariantMap params;
};

struct KCopilotIpcResult
{
    int state = 0;
    QVariantMap resultMap; ///< "data", a JSON text; after a failure "error_code" and "error_message"
};

} // namespace kcopilot

/// Carries requests to the AI service. It is made and destroyed by the add-on's entry points.
class ICopilotRequestChannel
{
public:
    using ChangeCallback = void (QObject::*)();

    /// Later, never inside this call, the receiver's slot of that bare name gets the id and a `KCopilotIpcResult`.
    /// The id is empty when the call was not accepted.
    virtual void asyncCall(QString &requestId, const QString &method, QGenericArgument argument, QObject *receiver,
                           const QString &replySlot) = 0;

    /// `callback` is called on `context` when the configuration of the assistant's entries changes.
    virtual void addChangeCallback(QObject *context, ChangeCallback callback) = 0;
    virtual void removeChangeCallback(QObject *context, ChangeCallback callback) = 0;

protected:
    ~ICopilotRequestChannel() = default;
};
