// The documents that a second start of the host hands to the first, and the first's answer.

#include "fuzz/fuzz.h"
#include "host/handover.h"

using State = handover::Reader::State;

namespace {

/// Whatever the host answers, a second start believes no more than it says.
void readAnswer(const QByteArray &input)
{
    const qsizetype documents = input.isEmpty() ? 0 : uchar(input.back()) % 8;
    const std::optional<handover::Answer> answer = handover::decodeAnswer(input, documents);
    fuzz::require(answer.has_value() == (!input.isEmpty() && input.front() == handover::kTaken));
    if (!answer)
        return;
    fuzz::require(answer->told.size() <= documents);
    const QByteArray told = handover::encodeAnswer(answer->told);
    switch (answer->end) {
    case handover::Answer::End::Whole:
        fuzz::require(answer->told.size() == documents && told == input);
        return;
    case handover::Answer::End::Dropped:
        fuzz::require(answer->told.size() < documents && told + handover::kDropped == input);
        return;
    case handover::Answer::End::HostEnded:
        fuzz::require(answer->told.size() < documents && input.startsWith(told));
        return;
    case handover::Answer::End::Garbled:
        fuzz::require(answer->told.isEmpty());
        return;
    }
}

} // namespace

void fuzz::run(const QByteArray &input)
{
    readAnswer(input);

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
