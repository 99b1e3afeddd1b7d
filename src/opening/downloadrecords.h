#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

namespace knubodlg {

/// Values of TaskProgressInfo::errCode that the add-in gives itself; all others are the sync process's.
namespace downloaderror {
inline const QLatin1String kNetwork("-1");
inline const QLatin1String kUnspecified("-2");
inline const QLatin1String kSignedOut("unlogined");
inline const QLatin1String kLightLinkVerifying("lightlinkVerifying");
inline const QLatin1String kLightLinkForbid("lightlinkForbid");
inline const QLatin1String kAccountUpgrading("AccountUpgrading");
} // namespace downloaderror

/// Values of TaskProgressInfo::helpInfo that have a meaning here.
namespace downloadhelp {
inline const QLatin1String kUnUploaded("UnUploaded");
inline const QLatin1String kFileSizeExceeded("FileSizeExceeded");
} // namespace downloadhelp

/// Values of TaskProgressInfo::openErrMsg after a refused start.
namespace refusaltag {
inline const QLatin1String kDescribed("ipcRetMsgExist");
inline const QLatin1String kSignedOut("ipcRetMsgLogout");
inline const QLatin1String kHelpInfo("ipcRetHelpInfo");
inline const QLatin1String kNetwork("ipcRetError");
} // namespace refusaltag

/// TaskProgressInfo::ipcState when the start request itself failed.
inline const QLatin1String kIpcError("ipcError");

/// The progress of a download, or the reason why it could not start.
struct TaskProgressInfo
{
    QString taskId;
    qint64 value = 0; ///< Percent; negative once the task has ended.
    qint64 speed = 0; ///< Bytes per second.
    QString errCode;  ///< Empty or "0" while all is well.
    QString errDescript;
    QString fileId;
    QString oldVersionFile; ///< A cached earlier version that could be opened instead.
    QString fileCachePath;
    QString helpInfo;
    QString ipcState;
    QString openErrMsg;
    QString historyId; ///< Empty for the newest version. Several versions of a file can be under way at once.
};

/// What the sync process said when it accepted a download.
struct StartDownParams
{
    QString requestId;
    QString fileCachePath;
    qint64 startTime = 0; ///< Milliseconds since the epoch.
    QString fileId;
    QString oldVersionFile;
    QString permission;
    qint64 fileVersion = 0;
    bool fileNotLand = false;       ///< The file is no plain local file: it opens through shared memory.
    QString historyId;              ///< Empty for the newest version.
    std::optional<qint64> fileSize; ///< What the whole file measures, when the sync process said so.
};

} // namespace knubodlg

Q_DECLARE_METATYPE(knubodlg::TaskProgressInfo)
Q_DECLARE_METATYPE(knubodlg::StartDownParams)
