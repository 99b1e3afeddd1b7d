#pragma once

#include "fuzz/fuzz.h"
#include "messages/codec.h"

#include <array>

namespace fuzz {

/// Whatever decodes must come back the same from its own bytes.
template <typename Message>
void roundTrip(std::string_view bytes, messages::Protocol protocol)
{
    if (const auto message = messages::decodeAs<Message>(bytes, protocol))
        require(messages::decodeAs<Message>(messages::encode(*message, protocol), protocol) == message);
}

/// The first byte chooses one of the structures, and the others are its bytes.
template <typename... Messages>
void decodeOneOf(const QByteArray &input, messages::Protocol protocol)
{
    constexpr std::array decoders{&roundTrip<Messages>...};
    if (!input.isEmpty())
        decoders[quint8(input.front()) % decoders.size()](std::string_view(input, input.size()).substr(1), protocol);
}

} // namespace fuzz
