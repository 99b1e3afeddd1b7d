#pragma once

// The proxy's knowledge of message structures by their type names.

#include "messages/codec.h"
#include "messages/synclink_types.h"

#include <QByteArray>
#include <QObject>

namespace messagetypes {

/// "const tyx::nubo::RenameArg&" gives "RenameArg".
QByteArray bareName(const char *typeName);

/// The request that `argument` points to; null when its type name is not that of a request.
const messages::Message *messageIn(QGenericArgument argument);

/// Fills `result` from a reply, and answers the call's ok flag.
template <typename Result>
bool readResult(const synclink::Frame &reply, Result &result)
{
    result.state = reply.state;
    return (reply.body.empty() || messages::decode(reply.body, result)) && reply.ok;
}

/// Calls the receiver's slot of that bare name, if it has one, with the result type that the slot declares.
void invokeReplySlot(QObject &receiver, const QString &slotName, const synclink::Frame &reply);

} // namespace messagetypes
