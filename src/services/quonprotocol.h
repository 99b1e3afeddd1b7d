#pragma once

#include "messages/codec.h"

#include <QByteArray>

#include <string>

namespace quonapi {
class RequestBaseInfo;
}

/// The web-API kit's messages as bytes, in Thrift's compact protocol. Nothing here throws.
namespace quon {

/// A failure leaves `out` as it was.
bool encodeProtocol(const messages::Message &arg, QByteArray &out);

/// A failure leaves in `out` the fields read so far.
bool decodeProtocol(const QByteArray &data, messages::Message &out);
bool decodeProtocol(const std::string &data, messages::Message &out);

/// Names the current user in a request's header. The kit repeats the name in its answer.
void addUserId(quonapi::RequestBaseInfo &baseInfo);

template <typename Arg>
bool encodeProtocolWithUserId(Arg &arg, QByteArray &out)
{
    addUserId(arg.baseInfo);
    return encodeProtocol(arg, out);
}

} // namespace quon
