#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace apache::thrift {
class TBase;
}

namespace messages {

/// The base of every message structure.
using Message = apache::thrift::TBase;

/// The sync process and the collaboration service speak Binary, the web-API kit Compact.
enum class Protocol { Binary, Compact };

/// The structure's bytes, without an envelope; empty when it could not be written. Never throws.
std::string encode(const Message &message, Protocol protocol = Protocol::Binary);

/// Reads one structure and ignores what follows it. Never throws, and never believes a size larger than the input.
[[nodiscard]] bool decode(std::string_view bytes, Message &message, Protocol protocol = Protocol::Binary);

template <typename T>
std::optional<T> decodeAs(std::string_view bytes, Protocol protocol = Protocol::Binary)
{
    T message;
    if (!decode(bytes, message, protocol))
        return std::nullopt;
    return message;
}

} // namespace messages
