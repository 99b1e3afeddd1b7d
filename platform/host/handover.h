#pragma once

// What a second start of the host hands to the first over the local socket: its documents, as QDataStream writes a
// list of texts. That is a count, then each text as its length in bytes (all ones for a null text) and its UTF-16,
// all big-endian. Any process of this user may connect and send anything, so nothing is reserved or kept on the word
// of a count or a length.

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace handover {

/// The most that one hand-over may take. The longest command line that the system passes to a program by default,
/// 2 MiB, stays below it in UTF-16 and with the length of each argument.
inline constexpr qint64 kMostBytes = 8 << 20;

/// How long a second start may take from its connection to its last document.
inline constexpr int kMostMsec = 10'000;

QByteArray encode(const QStringList &documents);

/// Reads one hand-over from its bytes as they arrive, in pieces of any size.
class Reader
{
public:
    enum class State { Incomplete, Complete, Refused };

    /// Takes the bytes that arrived since the last call. A hand-over is refused once it would pass `kMostBytes`,
    /// holds a malformed text, or goes on after its last document.
    State add(const QByteArray &bytes);

    State state() const { return m_state; }

    /// The documents read so far; all of them once the state is `Complete`.
    const QStringList &documents() const { return m_documents; }

private:
    /// Reads what has arrived in full, from `at` in `m_pending` on, and returns where the rest begins.
    qsizetype readFrom(qsizetype at);
    void refuse();

    State m_state = State::Incomplete;
    QByteArray m_pending;          ///< what arrived and is not read yet: a part of the next count or document
    qint64 m_read = 0;             ///< the bytes of this hand-over read so far
    std::optional<quint32> m_left; ///< the documents still to come, once the count has arrived
    QStringList m_documents;
};

/// The documents of a hand-over that has arrived whole, or nothing if the bytes are not exactly one.
std::optional<QStringList> decode(const QByteArray &bytes);

} // namespace handover
