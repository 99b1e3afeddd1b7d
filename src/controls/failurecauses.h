#pragma once

// What the panes find out about a failed upload before each words it in its own way.

#include "shell/clouditemdata.h"

namespace knubodlg {

/// Whether this installation offers to restart the sync process.
bool isRepairEnabled();
/// Whether it does, and somebody is signed in while that process does not run.
bool isSyncProcessDown();

/// Whether the record says that its cloud state cannot be read.
bool isCloudStateUnknown(const CloudItemData &item);

/// The largest file, in MB, that any membership may upload.
qint64 topFileSizeLimit();
/// As in "2G".
QString gigabytesText(qint64 megabytes);
/// As in "20MB" or "2G".
QString limitText(qint64 megabytes);

} // namespace knubodlg
