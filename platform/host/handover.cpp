#include "host/handover.h"

#include <QDataStream>
#include <QtEndian>

namespace handover {
namespace {

constexpr qint64 kWordBytes = sizeof(quint32);
constexpr quint32 kNullText = 0xffffffff;
constexpr qint64 kUnitBytes = sizeof(char16_t); ///< a text is written as UTF-16

} // namespace

QByteArray encode(const QStringList &documents)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << documents;
    return bytes;
}

Reader::State Reader::add(const QByteArray &bytes)
{
    if (bytes.isEmpty() || m_state == State::Refused)
        return m_state;
    if (m_state == State::Complete || m_read + m_pending.size() + bytes.size() > kMostBytes) {
        refuse();
        return m_state;
    }
    m_pending += bytes;
    const qsizetype rest = readFrom(0);
    if (m_state == State::Refused)
        refuse();
    else
        m_pending.remove(0, rest);
    return m_state;
}

qsizetype Reader::readFrom(qsizetype at)
{
    while (m_state == State::Incomplete) {
        const qint64 arrived = m_pending.size() - at;
        if (m_left == 0u) {
            m_state = arrived == 0 ? State::Complete : State::Refused;
            break;
        }
        if (arrived < kWordBytes)
            break;
        const quint32 word = qFromBigEndian<quint32>(m_pending.constData() + at);
        if (!m_left) {
            // Each document takes at least its length: a count that cannot fit is refused before it is waited for.
            if (m_read + kWordBytes + qint64(word) * kWordBytes > kMostBytes) {
                m_state = State::Refused;
                break;
            }
            m_left = word;
            at += kWordBytes;
            m_read += kWordBytes;
            continue;
        }

        const qint64 textBytes = word == kNullText ? 0 : qint64(word);
        const qint64 least = m_read + kWordBytes + textBytes + qint64(*m_left - 1) * kWordBytes;
        if (textBytes % kUnitBytes != 0 || least > kMostBytes) {
            m_state = State::Refused;
            break;
        }
        if (arrived < kWordBytes + textBytes)
            break;
        QString text = word == kNullText ? QString() : QString(int(textBytes / kUnitBytes), Qt::Uninitialized);
        if (textBytes > 0)
            qFromBigEndian<quint16>(m_pending.constData() + at + kWordBytes, textBytes / kUnitBytes, text.data());
        m_documents << text;
        at += kWordBytes + textBytes;
        m_read += kWordBytes + textBytes;
        --*m_left;
    }
    return at;
}

void Reader::refuse()
{
    m_state = State::Refused;
    m_pending.clear();
    m_documents.clear();
}

std::optional<QStringList> decode(const QByteArray &bytes)
{
    Reader reader;
    if (reader.add(bytes) != Reader::State::Complete)
        return std::nullopt;
    return reader.documents();
}

} // namespace handover
