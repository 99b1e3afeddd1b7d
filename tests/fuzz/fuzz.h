#pragma once

#include <QByteArray>

#include <source_location>

namespace fuzz {

/// Each target defines this, and is given one input after the other.
void run(const QByteArray &input);

/// Ends the run as a crash does, so that the input is kept.
inline void require(bool holds, const std::source_location &where = std::source_location::current())
{
    if (!holds)
        qFatal("%s:%u: this does not hold", where.file_name(), where.line());
}

} // namespace fuzz

// libFuzzer's entry point. Only a target's own source file includes this header.
extern "C" int LLVMFuzzerTestOneInput(const char *data, size_t size)
{
    fuzz::run(QByteArray(data, int(size)));
    return 0;
}
