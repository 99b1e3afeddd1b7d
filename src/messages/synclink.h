#pragma once

// The frames between the host and the sync process: each is its length in four bytes, then a binary Frame.

#include "messages/codec.h"
#include "messages/synclink_types.h"

#include <QMap>
#include <QString>

#include <optional>

class QIODevice;

namespace synclink {

/// The longest frame either side accepts. The longest lists of files take a small part of it.
inline constexpr qint64 kMostFrameBytes = 64 << 20;

/// The `bodyType` of a string-list call.
inline constexpr char kStringListType[] = "StringListArg";

/// The event by which the sync process has the host show a web page, with the values "url" and "title".
inline constexpr char kShowPageEvent[] = "showPage";

Frame makeNotice(FrameKind::type kind, const QString &name, const QMap<QString, QString> &values = {});
Frame makeReply(const std::string &callId, const messages::Message &result);

/// A reply whose result, whatever its type, holds nothing but the state.
Frame makeBareReply(const std::string &callId, bool ok, int state);

void writeFrame(QIODevice &device, const Frame &frame);

/// The next frame that has arrived in full. One that is longer than `kMostFrameBytes`, does not decode or is of no
/// `FrameKind` closes the device.
std::optional<Frame> readFrame(QIODevice &device);

} // namespace synclink
