#pragma once

#include "opening/downloadrecords.h"

#include <optional>

namespace tyx::nubo {
class KRpcResponse;
}

namespace knubodlg {

/// The numeric codes of a start reply that the add-in acts on.
enum class StartError {
    NotRead = -1,
    DownloadDenied = 8,
    SecretFolderLocked = 9,
    LightLinkVerifying = 11,
    LightLinkForbidden = 12,
    AccountUpgrading = 13,
};

/// The sync process's answer to the start of a download.
struct StartReply
{
    /// With `ok` false the call did not get through, and nothing is read.
    static StartReply read(bool ok, const tyx::nubo::KRpcResponse &response);

    bool isAccepted() const { return !taskId.isEmpty(); }
    /// Whether the task, though accepted, is already over, and the file's roaming record is to be removed.
    bool endsRoaming() const;
    /// The answer in one line, for the page's trail of details.
    QString detail() const;

    bool wasRead = false;
    StartError error = StartError::NotRead;
    QString errorText; ///< `error` as it came.
    QString stringCode;
    QString description;
    QString helpInfo;
    QString taskId;
    QString fileCachePath;
    QString oldVersionFile;
    QString permission;
    std::optional<qint64> size; ///< In bytes, when the reply gave one.
    bool fileNotLand = false;
};

/// The error record of a refused start, with the text for the user; nothing when the refusal only says that the user
/// may not download the file. Its `errCode` is never empty, since that would read as progress.
std::optional<TaskProgressInfo> refusalRecord(const StartReply &reply, const QString &fileId, bool signedIn);

} // namespace knubodlg
