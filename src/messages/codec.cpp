#include "messages/codec.h"

#include <thrift/TBase.h>
#include <thrift/TConfiguration.h>
#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/protocol/TCompactProtocol.h>
#include <thrift/transport/TBufferTransports.h>
#include <thrift/transport/TTransportException.h>
#include <thrift/transport/TVirtualTransport.h>

#include <algorithm>
#include <memory>
#include <type_traits>
#include <utility>

namespace messages {
namespace {

namespace thrift = apache::thrift;
using thrift::protocol::TProtocolException;
using thrift::protocol::TType;
using thrift::transport::TMemoryBuffer;

/// An element can take 300 times more memory than bytes, so the input's size alone is too generous a limit.
constexpr int32_t kMostElements = 100'000;

/// The types that the encoding defines, a bit for each: one shift and one comparison tell whether a byte is one.
constexpr uint32_t binaryTypeBits()
{
    using namespace thrift::protocol;
    uint32_t bits = 0;
    for (const TType type :
         {T_STOP, T_BOOL, T_BYTE, T_DOUBLE, T_I16, T_I32, T_I64, T_STRING, T_STRUCT, T_MAP, T_SET, T_LIST})
        bits |= uint32_t(1) << type;
    return bits;
}

/// Whether a byte of a Binary field or container header is a type that the encoding defines.
constexpr bool isBinaryType(uint8_t byte)
{
    return byte < 32 && (binaryTypeBits() >> byte & 1) != 0;
}

/// The library's protocol, checking the types that it reads from headers. The library casts Binary's type byte to a
/// `TType` unchecked, and a byte outside the enumeration is undefined behaviour; in either encoding it takes a stop for
/// the type of a container's elements. Both are invalid data here.
template <class Library>
class CheckedProtocol final : public Library
{
public:
    /// Reads what `buffer` holds, and looks at its type bytes in place before the library takes them.
    template <typename... Limits>
    CheckedProtocol(std::shared_ptr<TMemoryBuffer> buffer, Limits... limits)
        : Library(buffer, limits...)
        , m_buffer(buffer.get())
    {
    }

    uint32_t readFieldBegin(std::string &name, TType &type, int16_t &id)
    {
        checkNextTypeBytes(1);
        return Library::readFieldBegin(name, type, id);
    }

    uint32_t readMapBegin(TType &keyType, TType &valueType, uint32_t &size)
    {
        checkNextTypeBytes(2);
        const uint32_t read = Library::readMapBegin(keyType, valueType, size);
        checkElementType(keyType, size);
        checkElementType(valueType, size);
        return read;
    }

    uint32_t readListBegin(TType &type, uint32_t &size)
    {
        checkNextTypeBytes(1);
        const uint32_t read = Library::readListBegin(type, size);
        checkElementType(type, size);
        return read;
    }

    uint32_t readSetBegin(TType &type, uint32_t &size)
    {
        checkNextTypeBytes(1);
        const uint32_t read = Library::readSetBegin(type, size);
        checkElementType(type, size);
        return read;
    }

    // The generated readers come in through TProtocol, and skip() calls back the protocol that it is handed.
    uint32_t readFieldBegin_virt(std::string &name, TType &type, int16_t &id) override
    {
        return readFieldBegin(name, type, id);
    }
    uint32_t readMapBegin_virt(TType &keyType, TType &valueType, uint32_t &size) override
    {
        return readMapBegin(keyType, valueType, size);
    }
    uint32_t readListBegin_virt(TType &type, uint32_t &size) override { return readListBegin(type, size); }
    uint32_t readSetBegin_virt(TType &type, uint32_t &size) override { return readSetBegin(type, size); }
    uint32_t skip_virt(TType type) override { return thrift::protocol::skip(*this, type); }

private:
    /// Binary's header starts with its type bytes. Compact's types are four bits that the library maps by a switch.
    /// The buffer's own borrow is inline, where the transport's would be a virtual call for every header.
    void checkNextTypeBytes(uint32_t count)
    {
        if constexpr (std::is_same_v<Library, thrift::protocol::TBinaryProtocol>) {
            uint32_t available = count;
            const uint8_t *next = m_buffer->borrow(nullptr, &available);
            if (!next)
                throw thrift::transport::TTransportException(thrift::transport::TTransportException::END_OF_FILE);
            for (uint32_t i = 0; i < count; ++i) {
                if (!isBinaryType(next[i]))
                    throw TProtocolException(TProtocolException::INVALID_DATA, "undefined type");
            }
        }
    }

    /// A stop is no type for an element. An empty Compact map has no types at all, and reads as stops.
    static void checkElementType(TType type, uint32_t size)
    {
        if (type == thrift::protocol::T_STOP && size != 0)
            throw TProtocolException(TProtocolException::INVALID_DATA, "elements without a type");
    }

    TMemoryBuffer *m_buffer; ///< the library's transport, held by the library
};

/// Hands `use` the protocol over `buffer`. The protocol lives on the stack: one allocation less for every message.
template <typename Use>
void withProtocol(Protocol protocol, std::shared_ptr<TMemoryBuffer> buffer, int32_t sizeLimit, const Use &use)
{
    const int32_t elements = std::min(sizeLimit, kMostElements);
    if (protocol == Protocol::Compact) {
        CheckedProtocol<thrift::protocol::TCompactProtocol> compact(std::move(buffer), sizeLimit, elements);
        return use(compact);
    }
    CheckedProtocol<thrift::protocol::TBinaryProtocol> binary(std::move(buffer), sizeLimit, elements, false, true);
    use(binary);
}

/// Hands each piece that a protocol writes to `Sink`, a callable that takes its bytes and their number, without
/// keeping them: the generated writers call it inline.
template <typename Sink>
class SinkTransport final : public thrift::transport::TVirtualTransport<SinkTransport<Sink>>
{
public:
    explicit SinkTransport(Sink &sink)
        : m_sink(sink)
    {
    }

    void write(const uint8_t *bytes, uint32_t size) { m_sink(reinterpret_cast<const char *>(bytes), size); }

private:
    Sink &m_sink;
};

template <typename Sink>
void writeTo(const Message &message, Protocol protocol, Sink &sink)
{
    auto transport = std::make_shared<SinkTransport<Sink>>(sink);
    if (protocol == Protocol::Compact) {
        thrift::protocol::TCompactProtocolT<SinkTransport<Sink>> compact(transport);
        message.write(&compact);
    } else {
        thrift::protocol::TBinaryProtocolT<SinkTransport<Sink>> binary(transport);
        message.write(&binary);
    }
}

/// The number of bytes that the message takes, found without writing them; throws as writing would.
size_t encodedSizeOf(const Message &message, Protocol protocol)
{
    size_t size = 0;
    auto count = [&size](const char *, uint32_t length) { size += length; };
    writeTo(message, protocol, count);
    return size;
}

} // namespace

std::string encode(const Message &message, Protocol protocol)
{
    try {
        // Room for most messages at once. A list of a big cloud, megabytes long, grows it, and is not copied once more.
        constexpr size_t kFirstRoom = 1024;
        std::string bytes;
        bytes.reserve(kFirstRoom);
        auto append = [&bytes](const char *piece, uint32_t length) { bytes.append(piece, length); };
        writeTo(message, protocol, append);
        return bytes;
    } catch (const std::exception &) {
        return {};
    }
}

bool encodeInPieces(const Message &message, const std::function<void(size_t)> &size,
                    const std::function<void(std::string_view)> &piece, Protocol protocol)
{
    try {
        size(encodedSizeOf(message, protocol));
        // Small pieces go together, large ones as they are.
        constexpr size_t kGathered = 4096;
        std::string gathered;
        gathered.reserve(kGathered);
        auto pass = [&](const char *bytes, uint32_t length) {
            if (gathered.size() + length <= kGathered) {
                gathered.append(bytes, length);
                return;
            }
            if (!gathered.empty())
                piece(gathered);
            gathered.clear();
            if (length < kGathered)
                gathered.append(bytes, length);
            else
                piece(std::string_view(bytes, length));
        };
        writeTo(message, protocol, pass);
        if (!gathered.empty())
            piece(gathered);
        return true;
    } catch (const std::exception &) {
        return false;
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
        withProtocol(protocol, buffer, size, [&](auto &reader) { message.read(&reader); });
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace messages
