#include "messages/codec.h"

#include <thrift/TBase.h>
#include <thrift/TConfiguration.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/protocol/TCompactProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <algorithm>
#include <memory>

namespace messages {
namespace {

namespace thrift = apache::thrift;
using thrift::transport::TMemoryBuffer;

constexpr int32_t kNoLimit = 0;
/// An element can take 300 times more memory than bytes, so the input's size alone is too generous a limit.
constexpr int32_t kMostElements = 100'000;

std::unique_ptr<thrift::protocol::TProtocol> makeProtocol(Protocol protocol, std::shared_ptr<TMemoryBuffer> buffer,
                                                          int32_t sizeLimit)
{
    const int32_t elements = std::min(sizeLimit, kMostElements);
    if (protocol == Protocol::Compact)
        return std::make_unique<thrift::protocol::TCompactProtocol>(std::move(buffer), sizeLimit, elements);
    return std::make_unique<thrift::protocol::TBinaryProtocol>(std::move(buffer), sizeLimit, elements, false, true);
}

} // namespace

std::string encode(const Message &message, Protocol protocol)
{
    try {
        const auto buffer = std::make_shared<TMemoryBuffer>();
        message.write(makeProtocol(protocol, buffer, kNoLimit).get());
        return buffer->getBufferAsString();
    } catch (const std::exception &) {
        return {};
    }
}

bool decode(std::string_view bytes, Message &message, Protocol protocol)
{
    if (bytes.empty() || bytes.size() > thrift::TConfiguration::DEFAULT_MAX_MESSAGE_SIZE)
        return false;
    try {
        // An observing buffer only reads.
        auto *data = reinterpret_cast<uint8_t *>(const_cast<char *>(bytes.data()));
        const auto size = static_cast<int32_t>(bytes.size());
        const auto buffer = std::make_shared<TMemoryBuffer>(data, size, TMemoryBuffer::OBSERVE);
        // A list is resized to its announced length before it is read. Each element takes at least one byte.
        message.read(makeProtocol(protocol, buffer, size).get());
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace messages
