#pragma once

#include "config/log.h"
#include "config/telemetry.h"
#include "opening/loadinginfo.h"

// What follows from a page's record alone, and the switches that the loading window's flows share.
namespace loading {

/// The window's own lines in the host page's log module.
inline constexpr LogModule kPageLog{"KZephTyxPage"};

/// Whether the document is downloaded, from the cloud or from an address, and so has the page with the buttons.
inline bool isFetched(const LoadingInfoV2 &page)
{
    return page.bCloudFile || page.bDownloadFile;
}

/// Whether the service refused the file because it is being reviewed, or was blocked by a review.
bool isHeldForReview(const LoadingInfoV2 &page);

/// Whether the sync process refused the file for a reason of its own, such as a data file to mend, which may have
/// gone since without a word: unlike a sign-out, which it tells of.
bool mayHaveChanged(const LoadingInfoV2 &page);

/// What the button under the status is for.
enum class OptionRole { Cancel, Repairing, Confirm, Appeal, Retry };
OptionRole optionRole(const LoadingInfoV2 &page);

/// "cloud_nocache", "cloud_cache" or "local_file".
QString loadingTypeName(const LoadingInfoV2 &page);
/// Empty for a value that is no stage.
QString stageName(LoadingStage stage);
QString repairTriggerName(RepairTrigger trigger);

/// The fields of the event that tells how a page's loading went, but for those that need the disk.
EventFields fileLoadingFields(const LoadingInfoV2 &page, bool success, const QString &error);

/// The request on which the host opens the downloaded document.
QVariantMap openMap(const LoadingInfoV2 &page, int docId);
/// The same for the version that an earlier download left, which is only read.
QVariantMap cachedVersionMap(const LoadingInfoV2 &page, int docId);

/// Whether a file of this name can be opened without landing on the disk.
bool hasNoLandSuffix(const QString &fileName);

/// Whether a missing sync process is restarted, and the documents that waited for it are opened again.
bool isProcessRepairEnabled();

// Read once per process.
bool isSupportFileNotLand();
bool isDownloadCheckReviewEnabled();
bool isSupportNoLandDocPrint();

} // namespace loading
