#pragma once

// What the detail panes say about a failed upload or backup. `groupCorpId` is the company whose space holds the file.

#include "controls/limitguide.h"
#include "shell/clouditemdata.h"

namespace knubodlg {

/// A failure as a pane shows it.
struct Failure
{
    QString text; ///< rich text
    UploadFailHandleType handleType = UploadFailHandleType::None;
};

/// Whether the error is a full space or the size limit of a file.
bool isQuotaError(UploadError error);

// A limit guide that these three choose counts as shown.
Failure uploadFailure(const CloudItemData &record, const QString &groupCorpId);
Failure backupFailure(const CloudItemData &status, const QString &groupCorpId);
/// Puts what can be done about the quota in place of `failure`, which stays when nothing is known.
void explainQuota(LimitKind limit, qint64 fileSize, const QString &groupCorpId, Failure &failure);

/// What the sync process's state manager knows of a failure; usually nothing.
QString stateManagerText(const CloudItemData &record);

/// The size that a package gives, as in "1.5GB".
QString formatPaySize(qint64 bytes, bool keepTrailingZeros, int precision);

} // namespace knubodlg
