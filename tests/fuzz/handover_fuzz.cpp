// The documents that a second start of the host hands to the first.

#include "fuzz/fuzz.h"
#include "host/handover.h"

using State = handover::Reader::State;

void fuzz::run(const QByteArray &input)
{
    const std::optional<QStringList> whole = handover::decode(input);

    // As a socket delivers it, in pieces of a size that the input's last byte picks.
    const qsizetype piece = input.isEmpty() ? 1 : 1 + uchar(input.back()) % 64;
    handover::Reader reader;
    for (qsizetype at = 0; at < input.size(); at += piece)
        reader.add(input.mid(at, piece));
    require((reader.state() == State::Complete) == whole.has_value());
    require(reader.state() != State::Refused || reader.documents().isEmpty());
    if (!whole)
        return;
    require(reader.documents() == *whole);
    // The encoding is the one a second start writes, null texts included.
    require(handover::encode(*whole) == input);
}
