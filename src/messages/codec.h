#pragma once

#include <functional>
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

/// The same bytes for a writer that takes them in pieces, such as a socket: the whole is never copied. `size` is told
/// their number first, once they are known to be writable, and `piece` then takes them all in order. False when they
/// cannot be written, and then neither has been called. Never throws.
bool encodeInPieces(const Message &message, const std::function<void(size_t)> &size,
                    const std::function<void(std::string_view)> &piece, Protocol protocol = Protocol::Binary);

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
