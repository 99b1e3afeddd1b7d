// The trail of details that each page leaves, the times of its stages, and the events made of them.

#include "loading/loadingwindow.h"

#include "core/cloudfolders.h"
#include "loading/pagefacts.h"
#include "opening/loadingreport.h"
#include "opening/relatedlocalfilechecker.h"

#include "shell/application.h"
#include "shell/tyxsubpage.h"

#include <QDateTime>
#include <QFileInfo>

using Facts = KZephWindowLoadingWidgetV2::StringMap;

namespace {

constexpr LogModule kLog{"knubodlg"};
const QLatin1String kRoaming("roaming");
/// A download that stays here has its bytes, and waits for something else.
constexpr int kStuckPercent = 99;

// Adds nothing for a path in neither folder.
void addCacheLocation(Facts &facts, const QString &path)
{
    if (KNuboDlgHelper::isInAppCacheFolder(path))
        facts["location"] = "appcache";
    else if (KNuboDlgHelper::isInUserCacheFolder(path))
        facts["location"] = "usercache";
}

// Adds facts only if both files exist and differ in time or size. Times are compared in whole
// seconds, and the interval is positive when the local file is newer: local 1000 and cached 940
// give 60.
void addDifference(Facts &facts, const QFileInfo &local, const QFileInfo &cached)
{
    if (!local.exists() || !cached.exists())
        return;
    const qint64 localTime = local.lastModified().toSecsSinceEpoch();
    const qint64 cachedTime = cached.lastModified().toSecsSinceEpoch();
    if (localTime == cachedTime && local.size() == cached.size())
        return;
    facts["cachemtime"] = QString::number(cachedTime);
    facts["cachesize"] = QString::number(cached.size());
    facts["localmtime"] = QString::number(localTime);
    facts["localsize"] = QString::number(local.size());
    facts["mtimeinterval"] = QString::number(localTime - cachedTime);
}

} // namespace

// Appends to the page's trail, so that "a" followed by "b" reads "a | b". An empty detail is
// logged but leaves the trail as it is; an unknown page is neither logged nor recorded.
void KZephWindowLoadingWidgetV2::_recordDetail(int docId, const QString &detail)
{
    LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;
    if (!detail.isEmpty())
        page->detailTrail += page->detailTrail.isEmpty() ? detail : " | " + detail;
    kLog.info("DetailRecord=%1, filename=%2, docId=%3, fileId=%4", detail, page->fileName, docId,
              page->cloudFileInfo.fileId);
}

// Begins a new run of timing: the clock restarts and earlier stage times are wiped. To go from one
// stage to the next within a run, _closeStage is the one to use.
void KZephWindowLoadingWidgetV2::_setLoadingStage(int docId, LoadingStage stage, const QString &detail)
{
    LoadingInfoV2 *page = _page(docId);
    // Entering the current stage again must not restart its clock. None is the exception and
    // always resets.
    if (!page || (page->loadingStage == stage && stage != LoadingStage::None))
        return;
    page->stageClock.start();
    page->loadingStage = stage;
    page->stageTimes.fill(LoadingInfoV2::kNotTimed);
    _recordDetail(docId, detail);
}

// Stores the time of the current stage without leaving it. A page at None has no stage to time and
// is skipped.
void KZephWindowLoadingWidgetV2::_recordStageCost(int docId)
{
    if (const LoadingInfoV2 *page = _page(docId); page && page->loadingStage != LoadingStage::None)
        _closeStage(docId, page->loadingStage, page->loadingStage);
}

void KZephWindowLoadingWidgetV2::_closeStage(int docId, LoadingStage closed, LoadingStage next)
{
    LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;
    // A clock that was never started gives 0, since elapsed() has no meaning on an invalid timer.
    page->stageTime(closed) = page->stageClock.isValid() ? int(page->stageClock.elapsed()) : 0;
    // Restarted at once, so the time of the next stage does not include this one.
    page->stageClock.start();
    page->loadingStage = next;
}

// Sent for fetched documents only, and only when there is trouble with the sync process or its
// connection.
void KZephWindowLoadingWidgetV2::_reportEntryStatus(int docId)
{
    const LoadingInfoV2 *page = _page(docId);
    if (!page || !loading::isFetched(*page))
        return;
    const bool running = _checkNuboRunning();
    bool connected = false;
    const bool answered = checkConnectServerState(connected);
    // A running process counts as healthy both when it says that it is connected and when it gives
    // no answer. Only a stopped process or an explicit "not connected" is reported.
    if (running && (!answered || connected))
        return;

    EventFields fields{{"docid", QString::number(docId)},
                       {"fileid", page->cloudFileInfo.fileId},
                       {"version", "1.2"},
                       {"coudfile", QString::number(page->bCloudFile)},
                       {"downloadfile", QString::number(page->bDownloadFile)},
                       {"web_open", QString::number(m_openKind == OpenKind::Web)},
                       {"nubo_run", QString::number(running)},
                       {"qint_reconnect_count", QString::number(m_nuboReconnectCount)}};
    if (answered)
        fields["nubo_connect"] = "1";
    postGeneralEvent("cloud_clientfunctions_opencloudfile_loadingerror_entrystatus", fields);
}

void KZephWindowLoadingWidgetV2::_reportFileLoading(int docId, bool success, const QString &error)
{
    const LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;
    EventFields fields = loading::fileLoadingFields(*page, success, error);

    const KZephApplication *application = KZephApplication::instance();
    // The size is read from disk only while the document is not found in the current main window.
    // The final path is preferred, and the cache path serves while that is empty.
    if (!application || !_findDocument(application->currentMainWindow(), docId)) {
        const QFileInfo file(page->filePath.isEmpty() ? page->fileCachePath : page->filePath);
        if (file.exists())
            fields["size"] = QString::number(file.size());
    }

    if (m_relatedLocalFileChecker && KRelatedLocalFileChecker::isCheckFileReportEnabled()) {
        // take() hands the facts over once; a second report for the same document goes out without
        // them.
        Facts facts = m_reportData.take(docId);
        // A working value kept for onDownCloudFileFinished, not a fact for the event.
        facts.remove("localPath");
        // A fact replaces a field of the same name that is already there, the size included.
        for (auto fact = facts.cbegin(); fact != facts.cend(); ++fact)
            fields[fact.key()] = fact.value();
    }
    postGeneralEvent("cloud_clientfunctions_homepage_file_loading", fields);
}

// Decides what the end of loading amounts to. A page that was handed over, or never needed
// fetching, is a success; a crashed tab is reported as a failure; the rest send no event here and
// only give a result.
bool KZephWindowLoadingWidgetV2::_reportOutcome(int docId)
{
    const LoadingInfoV2 *page = _page(docId);
    if (!page)
        return false;

    if (page->state == PageState::HandedOver || !loading::isFetched(*page)) {
        _recordDetail(docId, "stopLoadingSuccess");
        // Closed before the report is made, so the page already holds the time. With the stage at
        // None, a later _recordStageCost adds nothing.
        _closeStage(docId, LoadingStage::Process, LoadingStage::None);
        _reportFileLoading(docId, true, {});
        return true;
    }

    const KZephTyxSubPage *subPage = findSubPageByDocId(docId);
    const bool underWay = page->state == PageState::Loading || page->state == PageState::Downloading;
    // Only a page still loading or downloading counts as ended by the crash. A page that had
    // already failed goes on to the last case.
    if (underWay && subPage && subPage->isCrash()) {
        _recordDetail(docId, "stopLoadingLoading");
        _recordStageCost(docId);
        _reportFileLoading(docId, false, knubodlg::downloaderror::kUnspecified);
        return false;
    }

    _recordDetail(docId, "stopLoadingOther");
    // A page under silent repair counts as failed even though its state does not say so.
    const bool failed = page->state == PageState::Failed || (_isSilentlyRepairing() && m_silentRepairDocId == docId);
    return !failed && !page->bCoopOpenAnswered;
}

void KZephWindowLoadingWidgetV2::_reportFinished(int docId, bool success)
{
    const LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;

    // Applies only if the last value was exactly 99; a download that stopped at 98 or reached 100
    // sends no such event.
    if (page->lastProgressValue == kStuckPercent) {
        EventFields fields = getLoadingButtonReportParams(docId);
        fields["repeat_count"] = QChar(uchar(page->sameProgressCount));
        fields["result"] = QString::number(success);
        postGeneralEvent("cloud_clientfunctions_opencloudfile_loadingerror_repeartcount", fields);
    }

    const QString status = _statusOf(docId);
    postGeneralEvent("cloud_clientfunctions_homepage_file_finished",
                     {{"event_version", "2.0"},
                      {"fileid", page->cloudFileInfo.fileId},
                      {"success", QString::number(success)},
                      {"load_chain", page->repairTriggers.join('|')},
                      {"ui_description", success ? QString() : status}});
}

// Completes an earlier click on a button of the error page. Without a click on record for the
// document there is nothing to finish.
void KZephWindowLoadingWidgetV2::_reportClickOutcome(int docId, bool success)
{
    if (!m_loadingReport->hasLoadingErrorClickReport(true, docId))
        return;
    EventFields fields = getLoadingButtonReportParams(docId);
    fields.insert({{"action", "finish"},
                   {"result_from", "ReportLoadingRecord"},
                   {"result", success ? "success" : "fail"},
                   {"result_docid", QString::number(docId)},
                   {"result_error", {}}});
    postGeneralEvent("cloud_clientfunctions_opencloudfile_loadingerror_lbbuttonclicked", fields);
}

// Collects facts for _reportFileLoading to send later. Only cloud files and files in the cloud
// folders have any; for the others nothing is stored.
void KZephWindowLoadingWidgetV2::onHandleReportData(int docId, const QString &relatedLocalPath,
                                                    const QString &cachePath, const QString &fileType, bool createdFlag,
                                                    bool directOpen)
{
    const LoadingInfoV2 *page = _page(docId);
    if (!page || fileType.isEmpty())
        return;
    const bool inCloudFolder = KNuboDlgHelper::isInCloudFolders(page->filePath);
    if (!page->bCloudFile && !inCloudFolder)
        return;

    Facts facts{{"filetype", fileType}};
    // Kept until the download ends, when the local file can be compared with the one that arrived.
    // A direct open has no such second step.
    if (page->bCloudFile && !directOpen)
        facts["localPath"] = relatedLocalPath;
    if (fileType == kRoaming)
        facts["device"] = QString::number(createdFlag);
    // Replaces whatever an earlier call stored, and has to come before _setRelateFileReportInfo,
    // which returns when the document has no facts.
    m_reportData[docId] = facts;

    // A file in a cloud folder with no cache path is itself the copy to compare with.
    const QString comparePath = inCloudFolder && cachePath.isEmpty() ? page->filePath : cachePath;
    _setRelateFileReportInfo(docId, relatedLocalPath, comparePath, page->bCloudFile, directOpen);
}

void KZephWindowLoadingWidgetV2::onDownCloudFileFinished(const QString &docPath, const QString &, const QString &,
                                                         const QString &, const QString &, int docId, qint64, bool,
                                                         const QString &)
{
    if (!m_reportData.contains(docId))
        return;
    _recordDetail(docId, "onDownCloudFileFinished");
    // Taken out even when the type is not roaming, so the path does not linger among the facts.
    const QString localPath = m_reportData[docId].take("localPath");
    // Repeats the comparison against the file just downloaded, which did not have to exist when
    // the facts were first collected.
    if (m_reportData[docId].value("filetype") == kRoaming)
        _setRelateFileReportInfo(docId, localPath, docPath, true, false);
}

// Adds location for every type that has one, and the comparison with a related local file for
// roaming documents alone.
void KZephWindowLoadingWidgetV2::_setRelateFileReportInfo(int docId, const QString &relatedLocalPath,
                                                          const QString &comparePath, bool isCloudFile, bool directOpen)
{
    const LoadingInfoV2 *page = _page(docId);
    if (!page || !m_reportData.contains(docId))
        return;
    Facts &facts = m_reportData[docId];
    const QString fileType = facts.value("filetype");

    if (fileType != kRoaming) {
        // A "cache" file always gets its location looked up; a "cloud" or "sync" file only if it
        // lies in the cloud folders.
        const bool synced = fileType == "cloud" || fileType == "sync";
        if (fileType == "cache" || (synced && KNuboDlgHelper::isInCloudFolders(page->filePath)))
            addCacheLocation(facts, page->filePath);
        return;
    }

    if (isCloudFile)
        facts["location"] = "cloud";
    else
        addCacheLocation(facts, page->filePath);
    // "0" means that no related file is known, "1" that it exists, and "2" that its path is known
    // but nothing is there.
    facts["relatestatus"] = relatedLocalPath.isEmpty() ? "0" : QFileInfo::exists(relatedLocalPath) ? "1" : "2";
    addDifference(facts, QFileInfo(relatedLocalPath), QFileInfo(comparePath));
    // Comes last, once the roaming facts are filled. From here on the type is no longer roaming,
    // so onDownCloudFileFinished does not compare again.
    if (directOpen)
        facts["filetype"] = "local";
}
