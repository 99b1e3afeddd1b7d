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

QByteArray encodeAnswer(const QList<Fate> &fates)
{
    QByteArray bytes(1, kTaken);
    for (const Fate fate : fates)
        bytes += char(fate);
    return bytes;
}

std::optional<QList<Fate>> decodeAnswer(const QByteArray &bytes, qsizetype documents)
{
    if (bytes.isEmpty() || bytes.front() != kTaken)
        return std::nullopt;
    QList<Fate> fates;
    if (bytes.size() != mostAnswerBytes(documents))
        return fates;
    for (const char byte : bytes.mid(1)) {
        const Fate fate = Fate(byte);
        if (fate != Fate::Opened && fate != Fate::NotFound && fate != Fate::NotListed)
            return QList<Fate>();
        fates << fate;
    }
    return fates;
}

std::optional<QStringList> decode(const QByteArray &bytes)
{
    Reader reader;
    if (reader.add(bytes) != Reader::State::Complete)
        return std::nullopt;
    return reader.documents();
}

} // namespace handover
