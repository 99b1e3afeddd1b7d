// A block of shared memory as another process left it, read with every width of header.

#include "fuzz/fuzz.h"
#include "services/sharedmemory.h"

#include <algorithm>
#include <limits>

namespace {

constexpr char kKey[] = "block";

/// The sanitizer does not watch mapped memory, so what is read is compared with what is there.
void readBlock(KSharedMemoryWrapper &memory, const QByteArray &block)
{
    if (!memory.attach(os::Access::ReadOnly))
        return;
    const int header = memory.headerSize();
    const int size = memory.readSizeHeader();
    fuzz::require(size >= 0 && size <= block.size() - header);

    const QByteArray start = memory.readBytes(quint8(block.back()), header);
    const QByteArray rest =
        memory.readBytes(std::numeric_limits<int>::max(), start.isEmpty() ? header : KSharedMemoryWrapper::kAtPosition);
    fuzz::require(start + rest == block.mid(header, size));
}

} // namespace

void fuzz::run(const QByteArray &input)
{
    const auto mapping = os::FileMapping::create(kKey, input.size(), os::Access::ReadWrite);
    if (!mapping)
        return;
    std::ranges::copy(input, mapping->map(os::Access::ReadWrite)->data());

    for (const int headerSize : {1, 2, 8}) {
        KSharedMemoryWrapper memory(headerSize);
        memory.setKey(kKey);
        readBlock(memory, input);
    }

    KSharedMemoryCommon common(kKey);
    readBlock(common, input);
    if (common.isAttached()) {
        const QByteArray data(static_cast<const char *>(common.constData()), common.size());
        require(data == input.mid(common.headerSize(), common.size()));
    }
}
