#pragma once

// What passes between a window of the host and a dialog that another process shows over it: lines of base64, each
// a heartbeat or a message of "key=value" pairs. Nothing is escaped, so no value may hold "&" or "=".

#include <QMap>
#include <QStringList>

class QIODevice;
class QLocalSocket;

namespace modal {

enum MsgType : int {
    WIN_DESTROYED = 16, ///< the client's window went without an answer
    WIN_CLOSED = 19,    ///< from the client with its answer; from the server, to close the dialog
    WIN_ACTIVED = 24,   ///< the sender's window was activated
    CONN_INIT = 1000,   ///< the client announces its window
};

using MsgMap = QMap<QString, QString>;

constexpr char kMsgType[] = "msgType";
constexpr char kWid[] = "wid";
constexpr char kResult[] = "result";

/// The log module of both sides.
constexpr char kLogModule[] = "KxWindowModal";

/// The longest line either side reads, newline aside. The longest answers take a small part of it.
constexpr qint64 kMostLineBytes = 1 << 20;

/// How long a side waits for its last message to be written.
constexpr int kCloseWriteMsec = 10000;

/// How often a side checks that its own window still exists.
constexpr int kWindowCheckMsec = 10000;

/// A window's id as it travels: its low 32 bits.
QString windowIdText(quintptr id);

/// A message that leaves out a window id of 0 and an empty result.
MsgMap makeMsg(int type, quintptr windowId, const QString &result = {});

QString getMsgStrFromMap(const MsgMap &message);
MsgMap getMsgMapFromStr(const QString &text);

QString heartBeatText(qint64 counter);
bool isHeartBeat(const QString &text);
/// 0 when the heartbeat has no number.
int heartBeatCounter(const QString &text);

/// Writes a text as one line, unless it is empty or the socket is not connected, and waits up to `waitMsec` for it
/// to leave.
void writeLine(QLocalSocket &socket, const QString &text, int waitMsec = 0);

/// What `readLines` found in a device.
struct LinesRead
{
    enum class State { Incomplete, Complete, Refused };
    State state = State::Incomplete;
    QStringList texts; ///< the texts of the non-empty lines, when `Complete`
};

/// The lines that have arrived in full: `Complete` once a line has, `Incomplete` until then. A partial line stays in
/// the device. A line longer than `kMostLineBytes`, complete or not, is `Refused`, and so are the lines before it:
/// its peer is not one of ours, and its connection is to be dropped.
[[nodiscard]] LinesRead readLines(QIODevice &device);

} // namespace modal
