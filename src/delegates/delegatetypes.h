#pragma once

#include "shell/clouditemdata.h"

#include <QMap>
#include <QMetaType>
#include <QString>

namespace knubodlg {

using StringMap = QMap<QString, QString>;

/// What a delegate or a detail pane asks of the status panel.
enum class NotifyActionType {
    Hide = 0,
    Refit = 1, ///< restarts the panel's update timer
    HideUnlessHovered = 2,
};

/// The parts of a detail pane whose state a delegate decides.
enum class PaneElement {
    Pane = 0,
    Title = 1, ///< enabled when the document can be renamed
    Location = 2,
    MoveTo = 3,
    RecentSaveTime = 4,
    CloudDocumentRow = 5,
    NotSavedRow = 6,
    AssociateRow = 7,
    WarningText = 8,
    ShareRow = 9,
    ModifiedRow = 10,
    LocalCard = 12,
    CloudCard = 13,
    Download = 14,
    ConvertToOnline = 15,
    EditUsingLocal = 16,
    ReturnToCollaboration = 17,
    AssociatedDocuments = 18,
};

/// The bits of an element's state.
inline constexpr int kElementHidden = 0;
inline constexpr int kElementShown = 1;
inline constexpr int kElementEnabled = 2;
inline constexpr int kElementActive = kElementShown | kElementEnabled;
inline constexpr int kElementUnrestricted = 0x7fffffff;

/// How the transfer of a document stands. The numbers are not those of `FileState`.
enum class LocalStateKind { None = 0, Uploading = 1, UploadFailed = 2, Waiting = 3 };

/// The folder that is shown as a document's location.
struct LocationInfo
{
    QString path;
    bool isCloud = false;
};

/// How the panes write a time.
inline constexpr char kPaneTimeFormat[] = "yyyy-MM-dd hh:mm";

/// The values of `itemkey::kTitleIcon`.
inline constexpr char kTitleIconLoading[] = "loading";
inline constexpr char kTitleIconDefault[] = "default";

} // namespace knubodlg

/// The keys that the delegates add to the host's record.
namespace itemkey {

inline constexpr char kFileSrc[] = "fileSrc";
inline constexpr char kFileName[] = "fileName";
inline constexpr char kLocalFilePath[] = "localFilePath";
inline constexpr char kTitle[] = "title";
inline constexpr char kTitleIcon[] = "titleIcon";
inline constexpr char kIsDirty[] = "isDitry";
inline constexpr char kFileIcv[] = "fileIcv";
inline constexpr char kRecentSaveFileSize[] = "recentSaveFileSize";
inline constexpr char kRecentDataTime[] = "custom.recentDataTime";
inline constexpr char kIsLoading[] = "custom.isLoading";
inline constexpr char kLabelTags[] = "custom.labelTags";
inline constexpr char kFileStateErrorString[] = "custom.fileStateErrorString"; ///< rich text
inline constexpr char kUploadFailHandleType[] = "custom.uploadFailHandleType"; ///< an UploadFailHandleType

// The history version that the page shows.
inline constexpr char kHistoryModifyTime[] = "historyVersionModifyerTime";
inline constexpr char kHistoryModifierName[] = "historyVersionModfierName";
inline constexpr char kHistoryFileSize[] = "specificHistoryFileSize";
inline constexpr char kCanSaveOrRestore[] = "canSaveOrRestore";
inline constexpr char kLimitFreeConfig[] = "litmitFreeConfig";

} // namespace itemkey

Q_DECLARE_METATYPE(knubodlg::NotifyActionType)
