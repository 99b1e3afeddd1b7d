/*
 * Derives answers from one LoadingInfoV2 record, which is read but never changed: the button's
 * role, the names and fields for telemetry, and the maps that go to the host. Both maps start from
 * the same identity entries and then add their own path and permission. optionRole and openMap
 * also depend on switches defined at the end, so the same record can give another result when a
 * switch differs.
 */
#include "loading/pagefacts.h"

#include "config/funcswitch.h"
#include "opening/downloadrecords.h"

#include "runtime/switches.h"

#include <QFileInfo>

using namespace knubodlg::downloaderror;

namespace loading {

namespace {

// Support for "isSupportNoLandDocPrint" is required first. Without "NoLocalDocPrint" that is
// enough, and the registered switch is not asked; with it, the switch decides.
bool readSupportNoLandDocPrint()
{
    if (!nxl::kcmc::support("isSupportNoLandDocPrint"))
        return false;
    return !nxl::kcmc::support("NoLocalDocPrint")
           || nxl::product::getFuncRegSwitchState("isSupportNoLandDocPrint", true);
}

QVariantMap identityMap(const LoadingInfoV2 &page, int docId)
{
    const KZephCloudFileInfo &file = page.cloudFileInfo;
    // The cast picks an integer type that QVariant can be built from without ambiguity.
    return {{"fileId", file.fileId},
            {"fileName", file.fileName},
            {"historyId", file.historyId},
            {"docId", docId},
            {"fileVersion", qulonglong(file.fileVersion)},
            {"readingModeTag", page.readingModeTag}};
}

} // namespace

bool isHeldForReview(const LoadingInfoV2 &page)
{
    return page.errCode == kLightLinkVerifying || page.errCode == kLightLinkForbid;
}

bool mayHaveChanged(const LoadingInfoV2 &page)
{
    // This goes by the message, not by errCode, so the tag has to reach openErrMsg unaltered to be
    // recognised.
    return page.openErrMsg == knubodlg::refusaltag::kDescribed;
}

OptionRole optionRole(const LoadingInfoV2 &page)
{
    // The order of the tests is the priority. Work that is still running wins over an error code:
    // a page with bDownloading set and errCode kLightLinkForbid gives Cancel, not Appeal.
    if (page.state == PageState::WaitingForDevice || page.bDownloading || page.bCoopChecking || page.bClientCoop)
        return OptionRole::Cancel;
    // With the switch off, a repairing page falls through to the error codes, and gives Retry
    // unless it is held for review.
    if (page.bNuboRepairing && isProcessRepairEnabled())
        return OptionRole::Repairing;
    if (page.errCode == kLightLinkVerifying)
        return OptionRole::Confirm;
    return page.errCode == kLightLinkForbid ? OptionRole::Appeal : OptionRole::Retry;
}

QString loadingTypeName(const LoadingInfoV2 &page)
{
    // For a cloud file bDownloadFile is not looked at. It counts as cached until progress has been
    // received, so the answer can change while the page loads.
    if (page.bCloudFile)
        return page.bProgressReceived ? "cloud_nocache" : "cloud_cache";
    return page.bDownloadFile ? "cloud_nocache" : "local_file";
}

QString stageName(LoadingStage stage)
{
    switch (stage) {
    case LoadingStage::Request:
        return "request";
    case LoadingStage::Download:
        return "download";
    case LoadingStage::Process:
        return "process";
    case LoadingStage::None:
        return "finish";
    }
    return {};
}

QString repairTriggerName(RepairTrigger trigger)
{
    // The position in this list is the enumerator's number, so a new RepairTrigger needs its name
    // at the same index. A number beyond the list gives an empty string.
    static const QStringList names{"None",         "Init",       "RetryClick", "SlientRepair",
                                   "ManualRepair", "NuboRepair", "TimerRepair"};
    return names.value(int(trigger));
}

EventFields fileLoadingFields(const LoadingInfoV2 &page, bool success, const QString &error)
{
    EventFields fields{{"type", loadingTypeName(page)},
                       {"result", success ? "success" : "fail"},
                       {"error", error},
                       {"stage", stageName(page.loadingStage)},
                       {"load_source", repairTriggerName(page.repairTrigger)},
                       {"event_version", "1.0"}};
    const std::pair<LoadingStage, const char *> times[] = {{LoadingStage::Request, "request_time"},
                                                           {LoadingStage::Download, "download_time"},
                                                           {LoadingStage::Process, "process_time"}};
    for (const auto &[stage, key] : times) {
        // A stage that was not timed leaves its key out, so kNotTimed is never reported as a
        // duration.
        if (page.stageTime(stage) != LoadingInfoV2::kNotTimed)
            fields.insert(key, QString::number(page.stageTime(stage)));
    }
    return fields;
}

QVariantMap openMap(const LoadingInfoV2 &page, int docId)
{
    QVariantMap map = identityMap(page, docId);
    map["docPath"] = page.fileCachePath;
    map["permission"] = page.permission;
    map["shmId"] = page.shmId;
    // The print entry exists only for a document with a shmId. Either source can forbid:
    // bAllowPrint being false, or an ACL "print" other than 1. A missing or non-numeric "print"
    // counts as 1, so {"print": 0} forbids while {} leaves it to bAllowPrint.
    if (!page.shmId.isEmpty() && isSupportNoLandDocPrint())
        map["noLandPrintforbid"] = !page.bAllowPrint || page.downloadAcl.value("print").toInt(1) != 1;
    return map;
}

QVariantMap cachedVersionMap(const LoadingInfoV2 &page, int docId)
{
    QVariantMap map = identityMap(page, docId);
    // Here the path comes from the cloud record instead of fileCachePath, and the permission is
    // fixed, whatever page.permission says.
    map["docPath"] = page.cloudFileInfo.localCachePath;
    map["permission"] = "read";
    return map;
}

bool hasNoLandSuffix(const QString &fileName)
{
    static const QStringList suffixes{"doc", "docx", "docm", "dot", "dotx", "dotm", "tyx", "tyxt",
                                      "xls", "xlsx", "xlsm", "xlt", "xltx", "xltm", "ygo", "ygot",
                                      "ppt", "pptx", "pptm", "pot", "potx", "potm", "mrv", "mrvt"};
    // Only the part after the last dot counts, in any case: "a.b.DOCX" gives "docx" and matches. A
    // name without a dot gives an empty suffix and does not.
    return suffixes.contains(QFileInfo(fileName).suffix().toLower());
}

bool isProcessRepairEnabled()
{
    return funcSwitch("NuboProcessRepairOptimize", true);
}

bool isSupportFileNotLand()
{
    return funcSwitchOnce("SupportFileNotLand", true);
}

bool isDownloadCheckReviewEnabled()
{
    return funcSwitchOnce("enableDownloadCloudFileCheckReview", true);
}

bool isSupportNoLandDocPrint()
{
    // The static is initialised on the first call, once even with several threads, and later
    // changes of the switches have no effect on it.
    static const bool supported = readSupportNoLandDocPrint();
    return supported;
}

} // namespace loading
