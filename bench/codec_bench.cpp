/*
 * Compares converting a sample result to and from Thrift bytes through messages::encode and
 * messages::decode with driving the bare Thrift protocol over a memory buffer. Batches of both
 * sides alternate within one iteration and land in Samples, whose reportRatio turns their medians
 * into a verdict. The difference between the sides is what the messages layer adds.
 */
#include "bench/measure.h"
#include "messages/codec.h"
#include "messages/ipc.h"

#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/protocol/TCompactProtocol.h>
#include <thrift/transport/TBufferTransports.h>

using namespace bench;
using apache::thrift::protocol::TBinaryProtocol;
using apache::thrift::protocol::TCompactProtocol;
using apache::thrift::transport::TMemoryBuffer;
using messages::Protocol;

namespace {

constexpr int kBatch = 500;

NuboIpcResult sampleResult()
{
    NuboIpcResult result;
    for (const char *key : {"fileId", "groupId", "filePath", "virtualPath", "fileSize", "fileState", "modifier"})
        result.resultMap[key] = "My Cloud Documents\\Projects\\Plan.docx";
    return result;
}

// Averages over the batch, so that the cost of reading the clock spreads over 500 calls. A batch
// of 3 ms comes to 3 * 1000 / 500 = 6 µs a call.
template <typename Work>
double microsecondsEach(Work work)
{
    const double start = cpuMs();
    for (int i = 0; i < kBatch; ++i)
        benchmark::DoNotOptimize(work());
    return (cpuMs() - start) * 1000 / kBatch;
}

template <typename Bare, Protocol kProtocol>
void encode(benchmark::State &state)
{
    const NuboIpcResult result = sampleResult();
    Samples samples;
    while (state.KeepRunning()) {
        samples.work.push_back(microsecondsEach([&] { return messages::encode(result, kProtocol); }));
        samples.baseline.push_back(microsecondsEach([&] {
            const auto buffer = std::make_shared<TMemoryBuffer>();
            Bare protocol(buffer);
            result.write(&protocol);
            return buffer->getBufferAsString();
        }));
    }
    samples.reportRatio(state, "µs", 1.1);
}

template <typename Bare, Protocol kProtocol>
void decode(benchmark::State &state)
{
    // Not const, because TMemoryBuffer takes a mutable pointer. By default it reads this memory in
    // place without owning it, so the string must outlive the buffers below.
    std::string bytes = messages::encode(sampleResult(), kProtocol);
    Samples samples;
    while (state.KeepRunning()) {
        samples.work.push_back(microsecondsEach([&] {
            NuboIpcResult result;
            return messages::decode(bytes, result, kProtocol);
        }));
        samples.baseline.push_back(microsecondsEach([&] {
            NuboIpcResult result;
            Bare protocol(std::make_shared<TMemoryBuffer>(reinterpret_cast<uint8_t *>(bytes.data()), bytes.size()));
            return result.read(&protocol);
        }));
    }
    samples.reportRatio(state, "µs", 1.05);
}

// With 301 samples on either side the median is the true middle one, at index 150.
BENCHMARK(encode<TBinaryProtocol, Protocol::Binary>)->Name("encode/binary")->Iterations(301);
BENCHMARK(encode<TCompactProtocol, Protocol::Compact>)->Name("encode/compact")->Iterations(301);
BENCHMARK(decode<TBinaryProtocol, Protocol::Binary>)->Name("decode/binary")->Iterations(301);
BENCHMARK(decode<TCompactProtocol, Protocol::Compact>)->Name("decode/compact")->Iterations(301);

} // namespace
