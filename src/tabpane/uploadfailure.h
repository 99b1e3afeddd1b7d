#pragma once

// The words for an upload that did not happen, and the remedy that goes with them.

#include "controls/limitguide.h"
#include "shell/clouditemdata.h"

namespace knubodlg {

/// What the error row shows.
struct UploadFailure
{
    QString text;
    QString subText = {};
    UploadFailHandleType kind = UploadFailHandleType::None;
    Qt::TextFormat format = Qt::PlainText;
};

/// For a record whose upload has failed. The text is never empty.
UploadFailure uploadFailureOf(const CloudItemData &item);

/// Empty unless the record says that its cloud state cannot be read.
QString cloudStateText(const CloudItemData &item);

} // namespace knubodlg
