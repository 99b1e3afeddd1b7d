#pragma once

// What a second start of the host hands to the first over the local socket: its documents, as QDataStream writes a
// list of texts. That is a count, then each text as its length in bytes (all ones for a null text) and its UTF-16,
// all big-endian. Any process of this user may connect and send anything, so nothing is reserved or kept on the word
// of a count or a length.
//
// The host answers `kTaken` once it has read the documents whole, then what became of each document, in their order,
// each once it is decided, and closes after the last. A host that closes before `kTaken` has not taken them, and the
// second start asks again; one that closes after it, before the last fate, has left the rest untold: it ended, or it
// gave the connection up to make room for others, which it says with `kDropped`.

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
/// What the host sends before it closes a connection whose answer it has not finished, to make room for others.
inline constexpr char kDropped = '!';

/// What the host did with one document of a hand-over. All but the first two say why the document was not looked
/// for among the cloud's, which are not listed.
enum class Fate : char {
    Opened = 'o',      ///< opened, or shown again if it was open
    NotFound = 'n',    ///< no file, address or document of the Home tab has that name
    SignedOut = 's',   ///< nobody is signed in
    SyncStopped = 'x', ///< the sync process does not run, or cannot be reached
    Unreadable = 'd',  ///< the sync process cannot read its description: the detail is what it says of that
    Unlisted = 'u',    ///< the sync process runs and is connected, but did not list them in time
};

/// One document's fate, as the host tells it.
struct Told
{
    Fate fate;
    QString detail = {}; ///< of a fate that carries one, at most `kMostDetailBytes` of UTF-8

    bool operator==(const Told &other) const = default;
};

/// The most that the detail of one fate may take.
inline constexpr qint64 kMostDetailBytes = 4096;
/// The length of a fate's detail, which goes before it.
inline constexpr int kDetailLengthBytes = sizeof(quint16);

QByteArray encode(const QStringList &documents);

/// One fate, as the host sends it after `kTaken`: its byte, and for `Unreadable` the detail's length in two bytes,
/// big-endian, and its UTF-8. A longer detail is cut at a character.
QByteArray encodeTold(const Told &told);

/// The host's whole answer to a hand-over of these fates' documents.
QByteArray encodeAnswer(const QList<Told> &told);

/// The longest answer to a hand-over of `documents` documents.
inline qint64 mostAnswerBytes(qsizetype documents)
{
    // `kTaken`, then each fate's byte with the longest detail and its length.
    return sizeof(kTaken) + qint64(documents) * (sizeof(Fate) + kDetailLengthBytes + kMostDetailBytes);
}

/// What the host's answer told, as far as it went.
struct Answer
{
    enum class End {
        Whole,     ///< every document's fate
        HostEnded, ///< the host closed after `told` without a word: it has ended
        Dropped,   ///< the host gave up the connection after `told`
        Garbled,   ///< the host said something else, or more than it may: nothing of it is believed
    };
    QList<Told> told;
    End end;
};

/// The host's answer to a hand-over of `documents` documents, from all that it sent before it closed: nothing at all
/// when it did not take them.
std::optional<Answer> decodeAnswer(const QByteArray &bytes, qsizetype documents);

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
