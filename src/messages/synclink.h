#pragma once

// The frames between the host and the sync process: each is its length in four bytes, then a binary Frame.

#include "messages/codec.h"
#include "messages/synclink_types.h"

#include <QMap>
#include <QString>

class QIODevice;

namespace synclink {

/// The longest frame either side accepts. The longest lists of files take a small part of it.
inline constexpr qint64 kMostFrameBytes = 64 << 20;

/// The log module of both sides.
inline constexpr char kLogModule[] = "SyncLink";

/// The `bodyType` of a string-list call.
inline constexpr char kStringListType[] = "StringListArg";

/// The value of a request that tells where the host's window that the person works in is now, in the form of
/// `placement::textOf`: the sync process opens its windows over it.
inline constexpr char kHostWindowValue[] = "hostWindow";
/// The native id of that window, of which the sync process's windows are dialogs.
inline constexpr char kHostWindowIdValue[] = "hostWindowId";

/// The event by which the sync process has the host show a web page, with the values "url" and "title".
inline constexpr char kShowPageEvent[] = "showPage";
/// The event by which the sync process tells that its cloud was written to, by itself or from outside.
inline constexpr char kCloudChangedEvent[] = "cloudChanged";

Frame makeNotice(FrameKind::type kind, const QString &name, const QMap<QString, QString> &values = {});
Frame makeReply(const std::string &callId, const messages::Message &result);

/// A reply whose result, whatever its type, holds nothing but the state.
Frame makeBareReply(const std::string &callId, bool ok, int state);

void writeFrame(QIODevice &device, const Frame &frame);

/// What `readFrame` found in a device.
struct FrameRead
{
    enum class State { Incomplete, Complete, Refused };
    State state = State::Incomplete;
    Frame frame; ///< when `Complete`
};

/// The next frame, once it has arrived in full: `Incomplete` leaves what has arrived of it in the device. A frame
/// that is longer than `kMostFrameBytes`, does not decode or is of no `FrameKind` is `Refused`: nothing after it can
/// be told to begin a frame, so its connection is to be dropped.
[[nodiscard]] FrameRead readFrame(QIODevice &device);

} // namespace synclink
