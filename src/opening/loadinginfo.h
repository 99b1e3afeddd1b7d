#pragma once

#include "shell/cloudfileinfo.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QStringList>
#include <QVariantMap>

#include <array>
#include <optional>

class KDownloadTask;
class KZephRingsProgressBarV2;

/// Where a document's loading page stands.
enum class PageState {
    Loading = 1,          ///< No download progress yet.
    Downloading = 2,      ///< Progress is on show, or the page is entering co-editing.
    HandedOver = 3,       ///< The open request has gone to the host.
    Failed = 4,           ///< An error is on show.
    WaitingForDevice = 5, ///< Waiting for a relay from another device, or for the file's status.
};

/// The stages of an opening that are timed for the loading report.
enum class LoadingStage { Request = 1, Download = 2, Process = 3, None = 999 };

/// What made a page load, or load again.
enum class RepairTrigger {
    None = 0,
    Init = 1,
    RetryClick = 2,
    SlientRepair = 3,
    ManualRepair = 4,
    NuboRepair = 5,
    TimerRepair = 6,
};

/// Everything the loading window knows about one document.
struct LoadingInfoV2
{
    static constexpr int kNotTimed = -1;
    static constexpr int kNoWidgetType = -1;

    /// The entry of `stageTimes` for `stage`, which must not be LoadingStage::None.
    int &stageTime(LoadingStage stage) { return stageTimes[static_cast<size_t>(stage) - 1]; }
    int stageTime(LoadingStage stage) const { return stageTimes[static_cast<size_t>(stage) - 1]; }

    QString filePath; ///< Empty for a document known only in the cloud.
    QString fileName;
    QString loadingText; ///< The status line; the host's loading messages replace it.
    bool bNewCreate = false;
    bool bCloudFile = false;
    bool bDownloading = false;
    bool bCoopChecking = false;
    bool bInCooperation = false;
    bool bClientCoop = false; ///< The document opens in client co-editing.
    bool clientCoopFlag = false;
    bool bOnlineModeTag = false;
    bool bNeedRecheckOnlineMode = false; ///< A retry repeats the co-editing check.
    bool bEnforceEdit = false;           ///< The user chose to edit although others do.
    bool bDownloadFile = false;          ///< A plain download from a URL.
    bool readingModeTag = false;
    bool bFileNotLand = false; ///< The download opens through shared memory.
    PageState state = PageState::Loading;
    qint64 downloadStartTime = 0; ///< Milliseconds since the epoch.
    QString fileCachePath;
    std::optional<qint64> downloadSize; ///< What the whole download measures, when the sync process said so.
    QString permission;
    KZephCloudFileInfo cloudFileInfo;
    QString errDescript;
    qint64 downloadSpeed = 0; ///< Bytes per second.
    QString errCode;
    int lastProgressValue = 0;
    int sameProgressCount = 0; ///< How often in a row `lastProgressValue` was repeated.
    int ringValue = 0;         ///< The ring's frame at the last progress.
    int docWidgetType = kNoWidgetType;
    qint64 cloudVersion = 0;
    QString openCommand;
    QVariantMap downloadArgs; ///< The parameters of a plain download, and further open options.
    KDownloadTask *hostDownloadTask = nullptr;
    QString clientCoopInfo;
    bool bSkipOnlineModeTagCheck = false;
    bool bSkipFinalFileTagCheck = false;
    QVariantMap relayInfo; ///< With a "uuid", the page waits for a relay.
    bool bProgressReceived = false;
    KZephRingsProgressBarV2 *pProcessBar = nullptr; ///< Owned by the window.
    bool bCloudLoadingAnimation = false;
    int loadingDotCount = 0;
    QElapsedTimer stageClock; ///< Invalid until the first stage begins.
    LoadingStage loadingStage = LoadingStage::None;
    std::array<int, 3> stageTimes{kNotTimed, kNotTimed, kNotTimed}; ///< Request, download and process, in ms.
    QString detailTrail;
    bool bNuboRepairing = false; ///< Waits for the sync process to restart.
    bool bUploading = false;     ///< The other device is uploading the file.
    int fileState = 0;
    QString coopLocalPath;
    bool bDriveLocalFile = false;
    bool bInUserCacheFolder = false;
    bool bCheckReview = false;
    bool bRetryDownload = false;
    QString groupType;
    qint64 netDownloadId = 0; ///< Above 0 while a plain download exists.
    QString shmId;
    QJsonObject downloadAcl; ///< The user's rights, as the co-editing open reported them.
    bool bAllowPrint = false;
    bool bCoopOpenAnswered = false;
    QString helpInfo;
    bool bAutoSilentRepair = true;
    int silentRepairCount = 0;
    QString openErrMsg;
    RepairTrigger repairTrigger = RepairTrigger::None;
    QStringList repairTriggers; ///< The names of all triggers so far, in order.
};
