#pragma once

// What a second start of the host hands to the first over the local socket: its documents, as QDataStream writes a
// list of texts. That is a count, then each text as its length in bytes (all ones for a null text) and its UTF-16,
// all big-endian. Any process of this user may connect and send anything, so nothing is reserved or kept on the word
// of a count or a length.
//
// The host answers `kTaken` once it has read the documents whole, then one `Fate` byte for each document, in their
// order, once it has done what it could with them, and closes. A host that closes before `kTaken` has not taken them,
// and the second start asks again; one that closes after it has them, whatever became of them.

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace handover {

/// The most that one hand-over may take. The longest command line that the system passes to a program by default,
/// 2 MiB, stays below it in UTF-16 and with the length of each argument.
inline constexpr qint64 kMostBytes = 8 << 20;

/// How long a peer may take from its connection to its last document, and to read the host's answer. A second start
/// sends its all at once and reads at once, so this binds only a peer that holds a place or an answer without a
/// word; one that passes it is dropped, and a second start that was dropped asks again.
inline constexpr int kMostMsec = 10'000;

/// What the host answers once it has read the documents whole.
inline constexpr char kTaken = '\n';

/// What the host did with one document of a hand-over.
enum class Fate : char {
    Opened = 'o',    ///< opened, or shown again if it was open
    NotFound = 'n',  ///< no file, address or document of the Home tab has that name
    NotListed = 'l', ///< no local document has that name, and the sync process has not listed the cloud's
};

QByteArray encode(const QStringList &documents);

/// The host's whole answer to a hand-over of these fates' documents.
QByteArray encodeAnswer(const QList<Fate> &fates);

/// The longest answer to a hand-over of `documents` documents.
inline qint64 mostAnswerBytes(qsizetype documents)
{
    return 1 + qint64(documents);
}

/// The fates of a hand-over of `documents` documents from the host's answer: none when the host closed after
/// `kTaken` or said something else after it, and nothing at all when it did not take them.
std::optional<QList<Fate>> decodeAnswer(const QByteArray &bytes, qsizetype documents);

/// Reads one hand-over from its bytes as they arrive, in pieces of any size. It walks the counts and lengths as they
/// come, so that the hand-over's whole length is known and bounded before QDataStream reads it.
class Reader
{
public:
    enum class State { Incomplete, Complete, Refused };

    /// Takes the bytes that arrived since the last call. A hand-over is refused once it would pass `kMostBytes`,
    /// holds a malformed text, or goes on after its last document.
    State add(const QByteArray &bytes);

    State state() const { return m_state; }

    /// The documents, once the state is `Complete`.
    const QStringList &documents() const { return m_documents; }

    /// The bytes that the reader holds: those that have arrived, until the hand-over is read or refused.
    qint64 heldBytes() const { return m_bytes.size(); }

private:
    /// Walks the counts and lengths that have arrived since the last call.
    void walk();
    void finish(State state);

    State m_state = State::Incomplete;
    QByteArray m_bytes;            ///< the hand-over as far as it has arrived
    qint64 m_next = 0;             ///< where the next count or length begins, perhaps beyond what has arrived
    std::optional<quint32> m_left; ///< the documents still to come, once the count has arrived
    QStringList m_documents;
};

/// The documents of a hand-over that has arrived whole, or nothing if the bytes are not exactly one.
std::optional<QStringList> decode(const QByteArray &bytes);

} // namespace handover
