#pragma once

#include <QMetaType>

namespace knubodlg {

/// Where a tab's document lies.
enum class FileSrcType {
    None = 0, ///< or not known yet
    Local = 1,
    MyCloud = 2,
    Enterprise = 3,
    SharedFolder = 4,
    ReceivedShare = 5,
    SentShare = 6,
    RoamingCloud = 7, ///< the device space
    RoamingLocal = 8,
    SyncFolder = 9,
    DesktopSync = 10,
    Unsaved = 11,
    SecretFolder = 12,
};

/// Whether a rename has sent a request.
enum class RenameState { NotStarted = 0, Started = 1 };

/// Why a document cannot be renamed.
enum class RenameNotSupportType {
    None = 0,
    SwitchedOff = 1, ///< has no text
    PageLoading = 2,
    Loading = 3, ///< the loading window still stands in for it
    Inactive = 4,
    UnsupportedType = 5, ///< has no text
    NewDocument = 6,
    SharedWorkbook = 7,
    Attachment = 8,
    SharedDocument = 9,
    LocalDocument = 10,
    Uploading = 11,
    NetworkDocument = 12,
    ReadOnly = 13,
    HistoryVersion = 14,
    SameNameAsOpenTable = 15,
};

} // namespace knubodlg

Q_DECLARE_METATYPE(knubodlg::RenameState)
Q_DECLARE_METATYPE(knubodlg::RenameNotSupportType)
