#pragma once

#include <QString>

namespace knubodlg {

/// Which remedy goes with the text of a failed upload. The classic pane uses the first five.
enum class UploadFailHandleType {
    None = 0,
    ExpandSpace = 1,
    ManageStorage = 2,
    UpgradeFileSize = 3,
    FileSizeCeiling = 4, ///< too large for the membership, or for any
    EnterpriseSpace = 5,
    FileInaccessible = 6,
};

enum class LimitKind { SpaceFull = 0, FileSize = 1 };

/// Puts the tips manager's guide in place of `text` and `kind`, when it may be shown today.
void getLimitGuideTip(LimitKind limitKind, QString &text, UploadFailHandleType &kind);

} // namespace knubodlg
