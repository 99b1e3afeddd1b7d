// The lines of a dialog in another process.

#include "fuzz/fuzz.h"
#include "messages/modalprotocol.h"

#include <QBuffer>

namespace {

void readText(const QString &text)
{
    if (modal::isHeartBeat(text)) {
        const int counter = modal::heartBeatCounter(text);
        fuzz::require(modal::heartBeatCounter(modal::heartBeatText(counter)) == counter);
        return;
    }
    modal::MsgMap message = modal::getMsgMapFromStr(text);
    modal::MsgMap echo = modal::getMsgMapFromStr(modal::getMsgStrFromMap(message));
    message.remove("msgId");
    echo.remove("msgId");
    fuzz::require(echo == message);
}

} // namespace

void fuzz::run(const QByteArray &input)
{
    // The input as it stands, and as the text of a well-formed line.
    QByteArray stream = input + '\n' + input.toBase64() + '\n';
    QBuffer socket(&stream);
    socket.open(QIODevice::ReadOnly);
    const modal::LinesRead read = modal::readLines(socket);
    for (const QString &text : read.texts)
        readText(text);
    // Only a refusal leaves the rest unread: every line ends.
    require(read.state == modal::LinesRead::State::Refused ? read.texts.isEmpty() : socket.atEnd());
    require((read.state == modal::LinesRead::State::Refused) == (input.toBase64().size() > modal::kMostLineBytes));
}
