/*
 * Builds frames and passes them through a QIODevice, each behind its length as a big-endian 32-bit
 * number. The make functions fill a Frame, writeFrame encodes it, and readFrame takes the next one
 * out. No state is kept here: an unfinished frame waits in the device, so readFrame can be called
 * again when more bytes arrive.
 */
#include "messages/synclink.h"

#include "messages/ipc.h"

#include <QIODevice>
#include <QtEndian>

#include <utility>

namespace synclink {
namespace {

constexpr qint64 kHeaderSize = sizeof(quint32);

} // namespace

Frame makeNotice(FrameKind::type kind, const QString &name, const QMap<QString, QString> &values)
{
    Frame frame;
    frame.kind = kind;
    frame.name = name.toStdString();
    frame.values = messages::toStdMap(values);
    return frame;
}

Frame makeReply(const std::string &callId, const messages::Message &result)
{
    Frame frame = makeBareReply(callId, true, messages::kStateOk);
    frame.body = messages::encode(result);
    return frame;
}

Frame makeBareReply(const std::string &callId, bool ok, int state)
{
    Frame frame;
    frame.kind = FrameKind::Reply;
    frame.callId = callId;
    frame.ok = ok;
    frame.state = state;
    return frame;
}

void writeFrame(QIODevice &device, const Frame &frame)
{
    // In pieces, since a listing of a big cloud is megabytes long and each copy of it counts.
    messages::encodeInPieces(
        frame,
        [&device](size_t size) {
            // A frame of 258 bytes gets the header 00 00 01 02.
            QByteArray header(kHeaderSize, '\0');
            qToBigEndian(static_cast<quint32>(size), header.data());
            device.write(header);
        },
        [&device](std::string_view piece) { device.write(piece.data(), qint64(piece.size())); });
}

FrameRead readFrame(QIODevice &device)
{
    if (!device.isReadable() || device.bytesAvailable() < kHeaderSize)
        return {};
    // peek leaves the header in the device, so an unfinished frame is measured afresh on the next
    // call. As a qint64, the size cannot overflow when the header size is added below.
    const qint64 size = qFromBigEndian<quint32>(device.peek(kHeaderSize).constData());
    // Waiting for a frame that long would hold every later one, and buffer whatever arrives meanwhile.
    if (size > kMostFrameBytes)
        return {FrameRead::State::Refused, {}};
    if (device.bytesAvailable() < kHeaderSize + size)
        return {};

    device.skip(kHeaderSize);
    // The whole frame is buffered by now, so this read ends exactly where the next header begins.
    auto frame = messages::decodeAs<Frame>(device.read(size).toStdString());
    // The kind is looked up among the named values, so a Complete frame never carries an unknown
    // one.
    if (!frame || !_FrameKind_VALUES_TO_NAMES.contains(frame->kind))
        return {FrameRead::State::Refused, {}};
    return {FrameRead::State::Complete, std::move(*frame)};
}

} // namespace synclink
