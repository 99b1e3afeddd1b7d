/*
 * Turns modal messages into lines and back. Outgoing, a map from makeMsg becomes text in
 * getMsgStrFromMap and leaves through writeLine as one base64 line. Incoming, readLines yields the
 * decoded texts, isHeartBeat tells heartbeats apart, and getMsgMapFromStr rebuilds the map.
 * Nothing is kept between calls.
 */
#include "messages/modalprotocol.h"

#include <QDateTime>
#include <QLocalSocket>
#include <QRandomGenerator>

#include <limits>

namespace modal {
namespace {

constexpr char kHeartBeat[] = "heartBeatMsg";

/// The same for all messages of one second; nobody reads it.
int messageNumber()
{
    QRandomGenerator generator(static_cast<quint32>(QDateTime::currentSecsSinceEpoch()));
    return generator.bounded(std::numeric_limits<int>::max());
}

} // namespace

QString windowIdText(quintptr id)
{
    // The cast drops the high half of a 64-bit id: 0x100000010 travels as "16".
    return QString::number(quint32(id));
}

MsgMap makeMsg(int type, quintptr windowId, const QString &result)
{
    MsgMap message{{kMsgType, QString::number(type)}};
    if (windowId != 0)
        message.insert(kWid, windowIdText(windowId));
    if (!result.isEmpty())
        message.insert(kResult, result);
    return message;
}

QString getMsgStrFromMap(const MsgMap &message)
{
    QString text;
    // QMap iterates in key order, so type 19, window 5 and result "ok" give
    // "msgType=19&result=ok&wid=5&" before the msgId is added.
    for (auto pair = message.begin(); pair != message.end(); ++pair)
        text += QStringLiteral("%1=%2&").arg(pair.key(), pair.value());
    return text + QStringLiteral("msgId=%1").arg(messageNumber());
}

MsgMap getMsgMapFromStr(const QString &text)
{
    MsgMap message;
    for (const QString &part : text.split('&')) {
        // A part without "=" is skipped, and a repeated key keeps its last value, because insert
        // replaces.
        const QStringList pieces = part.split('=');
        if (pieces.size() >= 2)
            message.insert(pieces[0], pieces[1]);
    }
    return message;
}

QString heartBeatText(qint64 counter)
{
    return kHeartBeat + QStringLiteral("=%1\n").arg(counter);
}

bool isHeartBeat(const QString &text)
{
    return text.startsWith(kHeartBeat);
}

int heartBeatCounter(const QString &text)
{
    // Takes what follows the first "=". toInt ignores white space, so the newline from
    // heartBeatText does no harm: "heartBeatMsg=7\n" gives 7.
    return text.section('=', 1).toInt();
}

void writeLine(QLocalSocket &socket, const QString &text, int waitMsec)
{
    if (text.isEmpty() || socket.state() != QLocalSocket::ConnectedState)
        return;
    // Base64 text holds no newline, so the one added here marks the end of the line even when the
    // text itself contains newlines.
    socket.write(text.toUtf8().toBase64() + '\n');
    socket.flush();
    if (waitMsec > 0 && socket.bytesToWrite() > 0)
        socket.waitForBytesWritten(waitMsec);
}

LinesRead readLines(QIODevice &device)
{
    LinesRead read;
    while (device.canReadLine()) {
        // Room for the longest line, its newline and the terminating zero that readLine counts: a line cut short
        // was longer.
        constexpr qint64 kNewlineAndTerminator = 2;
        const QByteArray line = device.readLine(kMostLineBytes + kNewlineAndTerminator);
        if (!line.endsWith('\n'))
            return {LinesRead::State::Refused, {}};
        // Set before the check for content, so a blank line counts as complete although it adds no
        // text.
        read.state = LinesRead::State::Complete;
        if (const QByteArray text = line.trimmed(); !text.isEmpty())
            read.texts << QString::fromUtf8(QByteArray::fromBase64(text));
    }
    // A line that never ends would take all the memory there is.
    if (device.bytesAvailable() > kMostLineBytes)
        return {LinesRead::State::Refused, {}};
    return read;
}

} // namespace modal
