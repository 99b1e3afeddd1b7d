// How a document gets its page, and which road it takes from there.

#include "loading/loadingwindow.h"

#include "core/cloudfolders.h"
#include "loading/pagefacts.h"
#include "opening/drivefileinfogetter.h"
#include "opening/relatedlocalfilechecker.h"

#include "runtime/zullite.h"
#include "shell/tyxsubpage.h"
#include "widgets/perfproxy.h"

#include <QStackedWidget>

using Window = KZephWindowLoadingWidgetV2;

namespace {

void setCloudFile(LoadingInfoV2 &page, const KZephCloudFileInfo &file)
{
    page.cloudFileInfo = file;
    page.permission = file.permission;
    page.cloudVersion = file.fileVersion;
}

void setRelay(LoadingInfoV2 &page, const QVariantMap &relayInfo)
{
    page.relayInfo = relayInfo;
    page.state = relayInfo["uuid"].toString().isEmpty() ? PageState::Loading : PageState::WaitingForDevice;
}

void loadLater(KZephTyxSubPage *subPage)
{
    QMetaObject::invokeMethod(subPage, "onLoadFile", Qt::QueuedConnection, Q_ARG(int, subPage->documentID()));
}

void makeLocalDocument(KZephTyxSubPage *subPage, const OpenFileInfo &info)
{
    subPage->setDocPath(info.filePath, true);
    subPage->setOpenDocMode(KZephTyxSubPage::LocalDocument);
    QVariantMap options = subPage->getFileInfoMap();
    if (info.relateType == RelateType::Cache)
        options["permission"] = "read";
    options["iscloudfile"] = 0;
    subPage->setFileInfoMap(options);
}

void makeCloudDocument(KZephTyxSubPage *subPage, const OpenFileInfo &info)
{
    subPage->setDocPath(info.filePath, true);
    subPage->setWindowTitle(info.fileName);
    subPage->setOpenDocMode(KZephTyxSubPage::CloudDocument);

    Window::StringMap cloud = subPage->getClouldFileInfo();
    cloud["fileName"] = info.fileName;
    cloud["doctype"] = info.cloudPath;
    cloud["fileId"] = info.cloudFileInfo.fileId;
    cloud["historyid"] = info.cloudFileInfo.historyId;
    cloud["permission"] = info.cloudFileInfo.permission;
    subPage->setCloudFileInfo(cloud);

    QVariantMap options = subPage->getFileInfoMap();
    options["from"] = cloud.value("csource");
    options["iscloudfile"] = "1";
    options["clouddoctype"] = cloud.value("doctype");
    for (const char *key :
         {"fileName", "permission", "historyid", "skiponlinemodestatuschecking", "skipfinalfilestatuschecking"}) {
        options[key] = cloud.value(key);
    }
    subPage->setFileInfoMap(options);
}

} // namespace

void KZephWindowLoadingWidgetV2::onAddLoadingPage(
    int docId, const QString &fileName, const QString &filePath, const QString &loadingText, bool bCloudFile,
    const KZephCloudFileInfo &cloudFileInfo, bool bNewCreate, int docWidgetType, const QString &openCommand,
    bool readingModeTag, bool bSkipOnlineModeTagCheck, bool bDownloadFile, const QVariantMap &downloadArgs,
    bool bSkipFinalFileTagCheck, int fileState, const QString &coopLocalPath, const QVariantMap &relayInfo)
{
    LoadingInfoV2 record;
    record.fileName = fileName;
    record.filePath = filePath;
    record.loadingText = loadingText;
    record.bCloudFile = bCloudFile;
    record.bNewCreate = bNewCreate;
    record.docWidgetType = docWidgetType;
    record.openCommand = openCommand;
    record.readingModeTag = readingModeTag;
    record.bSkipOnlineModeTagCheck = bSkipOnlineModeTagCheck;
    record.bDownloadFile = bDownloadFile;
    record.downloadArgs = downloadArgs;
    record.bSkipFinalFileTagCheck = bSkipFinalFileTagCheck;
    record.fileState = fileState;
    record.coopLocalPath = coopLocalPath;
    setCloudFile(record, cloudFileInfo);
    setRelay(record, relayInfo);
    addLoadingPage(docId, std::move(record));
}

void KZephWindowLoadingWidgetV2::addLoadingPage(int docId, LoadingInfoV2 record)
{
    const PerfProxy scope("KZephWindowLoadingWidgetV2::addLoadingPage");
    if (m_secondUi)
        return;
    m_curDocID = docId;
    if (m_mapInfo.contains(docId))
        return;

    record.bDriveLocalFile = KNuboDlgHelper::isDriveLocalFile(record.filePath);
    record.bInUserCacheFolder = record.bDriveLocalFile && KNuboDlgHelper::startsWithUserCacheFolder(record.filePath);
    m_mapInfo.insert(docId, record);
    _reportEntryStatus(docId);

    if (loading::isFetched(record)) {
        _initCloudFileUI();
        _createProgressRing(docId);
        _recordDetail(docId, "initCloudFileUi");
    } else {
        _initLocalUI();
        _setLoadingStage(docId, LoadingStage::Process, "initLocalUi");
        if (_isRingStyle()) {
            initProgressStack();
            _createProgressRing(docId);
            m_progressStack->hide();
        }
    }
    _updateRepairTrigger(docId, RepairTrigger::Init);

    if (!_checkRelatedLocalFile(docId, record))
        _takeFirstStep(docId);
    addLoadingtips(record, record.bNewCreate);
}

bool KZephWindowLoadingWidgetV2::_checkRelatedLocalFile(int docId, const LoadingInfoV2 &record)
{
    using Checker = KRelatedLocalFileChecker;
    const bool follows = Checker::isLoadingDocumentCheckEnabled();
    if (!m_relatedLocalFileChecker || record.state == PageState::WaitingForDevice
        || (!follows && !Checker::isCheckFileReportEnabled())) {
        return false;
    }

    // The checker drops the document it is busy with, which therefore goes on without its answer.
    const std::optional<int> dropped =
        std::exchange(m_docIdInRelatedCheck, follows ? std::optional(docId) : std::nullopt);
    m_relatedLocalFileChecker->setOpenFileInfo(docId, record.fileName, record.filePath, record.loadingText,
                                               record.bCloudFile, record.cloudFileInfo, record.bNewCreate,
                                               record.docWidgetType, record.openCommand, record.bDownloadFile,
                                               record.downloadArgs, record.relayInfo);
    const bool gated = m_relatedLocalFileChecker->startCheck() && follows;
    if (!gated)
        m_docIdInRelatedCheck.reset();
    if (dropped)
        _takeFirstStep(*dropped);
    return gated;
}

void KZephWindowLoadingWidgetV2::_takeFirstStep(int docId)
{
    const LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;

    const bool onDrive = page->bDriveLocalFile && !page->bDownloadFile;
    if (onDrive && page->cloudFileInfo.fileId.isEmpty()) {
        if (!m_cloudInfoGetter) {
            m_cloudInfoGetter = std::make_unique<KDriveLocalFileCloudInfoGetter>();
            connect(m_cloudInfoGetter.get(), &KDriveLocalFileCloudInfoGetter::getCloudInfoFinished, this,
                    &Window::onGetCloudInfoFinished);
        }
        m_cloudInfoGetter->getCloudInfo(docId, page->filePath);
    } else if (!_cooperationStatusOpenCloudFile(docId)
               || (!onDrive && zullite::isSupported(zullite::CollaborationService))) {
        _startDownload(docId);
    }
}

void KZephWindowLoadingWidgetV2::onRelateLocalFileCheckFinished()
{
    if (!m_relatedLocalFileChecker)
        return;
    m_docIdInRelatedCheck.reset();
    const OpenFileInfo info = m_relatedLocalFileChecker->getOpenFileInfo();
    m_readOnlyNoticePages.remove(info.filePath);
    KZephTyxSubPage *subPage = _subPage(info.docId);
    if (!subPage)
        return;

    switch (info.relateType) {
    case RelateType::Cache:
        m_readOnlyNoticePages.insert(info.filePath, subPage);
        [[fallthrough]];
    case RelateType::Roaming:
        makeLocalDocument(subPage, info);
        break;
    case RelateType::Cloud:
    case RelateType::Sync:
        makeCloudDocument(subPage, info);
        break;
    case RelateType::None:
        break;
    }
    _updatePageInfoByUuid(info);
    _updateCenterWidget(subPage, info.docId);
}

void KZephWindowLoadingWidgetV2::_updatePageInfoByUuid(const OpenFileInfo &info)
{
    const bool known = m_mapInfo.contains(info.docId);
    LoadingInfoV2 &page = m_mapInfo[info.docId];
    page.fileName = info.fileName;
    page.filePath = info.filePath;
    page.bCloudFile = info.bCloudFile;
    setCloudFile(page, info.cloudFileInfo);
    if (known)
        return;

    page.loadingText = info.loadingText;
    page.bDownloadFile = info.bDownloadFile;
    page.bNewCreate = info.bNewCreate;
    page.docWidgetType = info.docWidgetType;
    page.openCommand = info.openCommand;
    page.downloadArgs = info.downloadArgs;
    setRelay(page, info.relayInfo);
}

void KZephWindowLoadingWidgetV2::_updateCenterWidget(KZephTyxSubPage *subPage, int docId)
{
    if (!subPage || !_page(docId))
        return;
    const LoadingInfoV2 page = *_page(docId);

    if (!loading::isFetched(page)) {
        _initLocalUI();
        _setLoadingStage(docId, LoadingStage::Process, "updateCenterWidgetInitLocalUI");
        _refreshPage(docId);
        loadLater(subPage);
        return;
    }

    _initCloudFileUI();
    _createProgressRing(docId);
    _refreshPage(docId);
    if (!page.bCloudFile)
        downloadFile(docId);
    else if (page.state == PageState::WaitingForDevice)
        _startRelayWait(docId);
    else if (!checkCooperativeStatus(docId, page.fileState, page.coopLocalPath, false))
        downloadCloudFile(docId);
}

void KZephWindowLoadingWidgetV2::onGetCloudInfoFinished(int docId, const QString &fileId, const QString &groupId,
                                                        const QString &fileName)
{
    _recordDetail(docId, "onGetCloudInfoFinished");
    LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;

    KZephTyxSubPage *subPage = _subPage(docId);
    if (fileId.toULongLong() != 0) {
        page->cloudFileInfo.fileId = fileId;
        if (subPage && subPage->getClouldFileInfo().value("fileId") != fileId) {
            StringMap cloud = subPage->getClouldFileInfo();
            cloud.insert({{"fileId", fileId}, {"groupId", groupId}, {"fileName", fileName}});
            subPage->setCloudFileInfo(cloud);
        }
    } else {
        page->bCloudFile = false;
        page->bDownloadFile = false;
        if (subPage) {
            subPage->setOpenDocMode(KZephTyxSubPage::LocalDocument);
            loadLater(subPage);
        }
    }
    if (!_cooperationStatusOpenCloudFile(docId))
        _startDownload(docId);
}
