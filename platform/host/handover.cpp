#include "host/handover.h"

#include <QDataStream>
#include <QtEndian>

namespace handover {
namespace {

constexpr qint64 kWordBytes = sizeof(quint32);
constexpr quint32 kNullText = 0xffffffff;
constexpr qint64 kUnitBytes = sizeof(char16_t); ///< a text is written as UTF-16
/// The version whose list and text layout a second start writes; it is the same from Qt 4 to Qt 5.
constexpr QDataStream::Version kStreamVersion = QDataStream::Qt_5_15;
/// The bits that mark a byte inside a UTF-8 sequence, and their value there.
constexpr uchar kContinuationMask = 0xc0;
constexpr uchar kContinuation = 0x80;

} // namespace

QByteArray encode(const QStringList &documents)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(kStreamVersion);
    stream << documents;
    return bytes;
}

Reader::State Reader::add(const QByteArray &bytes)
{
    if (bytes.isEmpty() || m_state == State::Refused)
        return m_state;
    if (m_state == State::Complete || m_bytes.size() + bytes.size() > kMostBytes) {
        finish(State::Refused);
        return m_state;
    }
    m_bytes += bytes;
    walk();
    return m_state;
}

void Reader::walk()
{
    while (m_state == State::Incomplete) {
        if (m_left == 0u) {
            if (m_next < m_bytes.size())
                finish(State::Refused);
            else if (m_next == m_bytes.size())
                finish(State::Complete);
            return;
        }
        if (m_next + kWordBytes > m_bytes.size())
            return;
        const quint32 word = qFromBigEndian<quint32>(m_bytes.constData() + m_next);
        m_next += kWordBytes;
        if (!m_left) {
            // Each document takes at least its length: a count that cannot fit is refused before it is waited for.
            if (m_next + qint64(word) * kWordBytes > kMostBytes)
                finish(State::Refused);
            m_left = word;
            continue;
        }
        const qint64 textBytes = word == kNullText ? 0 : qint64(word);
        m_next += textBytes;
        --*m_left;
        if (textBytes % kUnitBytes != 0 || m_next + qint64(*m_left) * kWordBytes > kMostBytes)
            finish(State::Refused);
    }
}

void Reader::finish(State state)
{
    m_state = state;
    if (state == State::Complete) {
        // Every length has been checked against what arrived, so the stream reserves and reads no more than that.
        QDataStream stream(m_bytes);
        stream.setVersion(kStreamVersion);
        stream >> m_documents;
        if (stream.status() != QDataStream::Ok || !stream.atEnd())
            m_state = State::Refused;
    }
    if (m_state == State::Refused)
        m_documents.clear();
    m_bytes = QByteArray();
}

QByteArray encodeTold(const Told &told)
{
    QByteArray bytes(1, char(told.fate));
    if (told.fate != Fate::Unreadable)
        return bytes;
    QByteArray detail = told.detail.left(kMostDetailBytes).toUtf8();
    if (detail.size() > kMostDetailBytes) {
        int cut = int(kMostDetailBytes);
        while (cut > 0 && (uchar(detail[cut]) & kContinuationMask) == kContinuation)
            --cut;
        detail.truncate(cut);
    }
    QByteArray length(kDetailLengthBytes, Qt::Uninitialized);
    qToBigEndian(quint16(detail.size()), length.data());
    return bytes + length + detail;
}

QByteArray encodeAnswer(const QList<Told> &told)
{
    QByteArray bytes(1, kTaken);
    for (const Told &each : told)
        bytes += encodeTold(each);
    return bytes;
}

namespace {

bool isFate(char byte)
{
    switch (Fate(byte)) {
    case Fate::Opened:
    case Fate::NotFound:
    case Fate::SignedOut:
    case Fate::SyncStopped:
    case Fate::Unreadable:
    case Fate::Unlisted:
        return true;
    }
    return false;
}

/// The fate at `at`, and moves past it; nothing when it is not one, or not whole.
std::optional<Told> readTold(const QByteArray &bytes, int &at)
{
    if (at >= bytes.size() || !isFate(bytes[at]))
        return std::nullopt;
    Told told{Fate(bytes[at])};
    int next = at + 1;
    if (told.fate == Fate::Unreadable) {
        if (next + kDetailLengthBytes > bytes.size())
            return std::nullopt;
        const int length = qFromBigEndian<quint16>(bytes.constData() + next);
        next += kDetailLengthBytes;
        const QByteArray detail = bytes.mid(next, length);
        told.detail = QString::fromUtf8(detail);
        // What is not UTF-8 is not what a host writes.
        if (length > kMostDetailBytes || detail.size() != length || told.detail.toUtf8() != detail)
            return std::nullopt;
        next += length;
    }
    at = next;
    return told;
}

/// Whether the bytes from `at` on are the start of a fate that its host did not finish.
bool isCutShort(const QByteArray &bytes, int at)
{
    if (Fate(bytes[at]) != Fate::Unreadable)
        return false;
    const int detail = at + 1 + kDetailLengthBytes;
    return detail > bytes.size() || detail + qFromBigEndian<quint16>(bytes.constData() + at + 1) > bytes.size();
}

} // namespace

std::optional<Answer> decodeAnswer(const QByteArray &bytes, qsizetype documents)
{
    if (bytes.isEmpty() || bytes.front() != kTaken)
        return std::nullopt;
    Answer answer{{}, Answer::End::Whole};
    int at = 1;
    while (answer.told.size() < documents && at < bytes.size()) {
        const std::optional<Told> told = readTold(bytes, at);
        if (!told)
            break;
        answer.told << *told;
    }
    if (answer.told.size() == documents && at == bytes.size())
        return answer;
    const bool untold = answer.told.size() < documents;
    if (untold && (at == bytes.size() || isCutShort(bytes, at)))
        answer.end = Answer::End::HostEnded;
    else if (untold && at + 1 == bytes.size() && bytes[at] == kDropped)
        answer.end = Answer::End::Dropped;
    else
        answer = {{}, Answer::End::Garbled};
    return answer;
}

std::optional<QStringList> decode(const QByteArray &bytes)
{
    Reader reader;
    if (reader.add(bytes) != Reader::State::Complete)
        return std::nullopt;
    return reader.documents();
}

} // namespace handover
