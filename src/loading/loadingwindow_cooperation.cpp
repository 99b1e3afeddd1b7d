// What is decided before a cloud document is downloaded: whether it opens online, in client co-editing, or only once
// the user has answered the co-editing notice.

#include "loading/loadingwindow.h"

#include "config/domainurl.h"
#include "config/funcswitch.h"
#include "cooperation/statusopenfile.h"
#include "core/requests.h"
#include "core/sacooperation.h"
#include "core/textcompare.h"
#include "opening/loadinglog.h"

#include "runtime/settings.h"
#include "runtime/zullite.h"
#include "shell/application.h"
#include "shell/cloudsvrproxy.h"
#include "shell/cooperationproxy.h"
#include "shell/tyxpage.h"
#include "shell/tyxsubpage.h"

#include <QDateTime>
#include <QFileInfo>

using Window = KZephWindowLoadingWidgetV2;

namespace {

bool isCooperationCheckEnabled()
{
    static const bool enabled =
        nxl::KPluginsSettings().value("officespace/cooperation/checkCooperationEnabled", true).toBool();
    return enabled;
}

bool readTagCheck(const char *tagKey, const char *checkKey, bool byDefault)
{
    const nxl::KTYXCloudSettings settings;
    return settings.value(tagKey, byDefault).toBool() && settings.value(checkKey, byDefault).toBool();
}

bool isOnlineModeTagCheckEnabled()
{
    static const bool enabled = readTagCheck("enableOnlineModeTag", "checkOnlineModeTagBeforeOpen", true);
    return enabled;
}

bool isFinalFileTagCheckEnabled()
{
    static const bool enabled = readTagCheck("enableFinalFileTag", "checkFinalFileTagBeforeOpen", false);
    return enabled;
}

struct Checks
{
    bool coEditors;
    bool onlineModeTag;
    bool finalFileTag;
};

Checks checksFor(const LoadingInfoV2 &page)
{
    const bool isPdf = equalsAnyCase(QFileInfo(page.fileName).suffix(), "pdf");
    return {!isPdf && !page.readingModeTag && isCooperationCheckEnabled(),
            !page.readingModeTag && !page.bSkipOnlineModeTagCheck && isOnlineModeTagCheckEnabled(),
            !isPdf && !page.bSkipFinalFileTagCheck && isFinalFileTagCheckEnabled()};
}

KZephCooperationProxy *cooperationProxy()
{
    const KZephApplication *app = KZephApplication::instance();
    return app ? app->cooperationProxy() : nullptr;
}

QString orElse(const QString &text, const QString &fallback)
{
    return text.isEmpty() ? fallback : text;
}

Window::StringMap openFlowRequest(const KZephTyxSubPage &subPage)
{
    const Window::StringMap cloud = subPage.getClouldFileInfo();
    const QVariantMap extended = subPage.getFileInfoMap().value("extendParam").toMap();
    const QVariantMap urlParam = extended["urlParam"].toMap();
    return {
        {"docId", QString::number(subPage.documentID())},
        {"groupId", cloud["groupId"]},
        {"fileId", cloud["fileId"]},
        {"fileName", orElse(cloud["fileName"], QFileInfo(subPage.getDocPath()).fileName())},
        {"pageType", QString::number(subPage.page()->widgetType())},
        {"from", orElse(cloud["from"], orElse(extended["from"].toString(), "knubodlg-open"))},
        {"startTime", orElse(extended["startTime"].toString(), QString::number(QDateTime::currentMSecsSinceEpoch()))},
        {"openFrom", cloud["openFrom"]},
        {"source", cloud["source"]},
        {"cmd", urlParam["cmd"].toString()},
        {"cmdParams", urlParam["cmdParams"].toString()},
    };
}

void noteGroup(KZephTyxSubPage &subPage, const QString &groupId, const QString &groupType)
{
    Window::StringMap cloud = subPage.getClouldFileInfo();
    cloud["groupId"] = groupId;
    cloud["groupType"] = groupType;
    subPage.setCloudFileInfo(cloud);

    QVariantMap options = subPage.getFileInfoMap();
    options["shareAndCooperation"] = true;
    subPage.setFileInfoMap(options);
}

void endChecks(LoadingInfoV2 &page, bool clientCoop, bool recheckOnlineMode)
{
    page.bCoopChecking = false;
    page.bInCooperation = false;
    page.bOnlineModeTag = false;
    page.bClientCoop = clientCoop;
    page.bNeedRecheckOnlineMode = recheckOnlineMode;
    page.state = PageState::Loading;
}

} // namespace

bool KZephWindowLoadingWidgetV2::_cooperationStatusOpenCloudFile(int docId)
{
    using Flow = SACooperation::KCooperationStatusOpenFile;
    LoadingInfoV2 *page = _page(docId);
    if (!page || !page->bCloudFile || !_hostPage() || !isSupportShareAndCooperation())
        return false;
    page->bCoopOpenAnswered = false;
    _recordDetail(docId, "cooperationStatusOpenCloudFile");

    const KZephTyxSubPage *subPage = _subPage(docId);
    const StringMap request = subPage ? openFlowRequest(*subPage) : StringMap();
    if (request["fileId"].isEmpty() || request["fileName"].isEmpty())
        return false;

    auto *flow = new Flow(this);
    connect(flow, &Flow::sig_cooperationStatusOpenCloudFile, this, &Window::slot_cooperationStatusOpenCloudFile);
    connect(flow, &Flow::sig_recordRequestDetail, this, &Window::slot_recordRequstDetail);
    const bool started = flow->openCloudFile(request, _hostPage());
    _recordDetail(docId, formatText("cooperationStatusOpenCloudFile_%1", started));
    if (started)
        m_docsInOpenFlow.insert(docId);
    else
        delete flow;
    return started;
}

void KZephWindowLoadingWidgetV2::slot_cooperationStatusOpenCloudFile(int docId, bool, const StringMap &result)
{
    _recordDetail(docId, "slot_cooperationStatusOpenCloudFile");
    const bool awaited = m_docsInOpenFlow.remove(docId);
    LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;

    page->bCoopOpenAnswered = true;
    page->groupType = result["groupType"];
    if (page->cloudFileInfo.fileId == result["fileId"]) {
        page->cloudFileInfo.groupId = result["groupId"];
        if (KZephTyxSubPage *subPage = _subPage(docId))
            noteGroup(*subPage, result["groupId"], page->groupType);
        if (const QString rights = result["userAcl"]; !rights.isEmpty())
            page->downloadAcl = JsonHelper::convertStringToQJson(rights);
    }
    if (awaited && _isStillWanted(docId))
        _startDownload(docId, equalsAnyCase(result["cooperationFlag"], "true"));
}

bool KZephWindowLoadingWidgetV2::_isStillWanted(int docId) const
{
    const LoadingInfoV2 *page = _page(docId);
    return page && page->state != PageState::HandedOver && !m_cancelledDocs.contains(docId);
}

bool KZephWindowLoadingWidgetV2::_mayEnterClientCoop(int docId) const
{
    return _isStillWanted(docId) && !_page(docId)->bDownloading;
}

bool KZephWindowLoadingWidgetV2::checkCooperativeStatus(int docId, int fileState, const QString &coopLocalPath,
                                                        bool cooperationFlag)
{
    _recordDetail(docId, "checkCooperativeStatus");
    const LoadingInfoV2 *page = _page(docId);
    if (!page)
        return false;
    m_docsInOpenFlow.remove(docId);

    auto [checkCoop, checkOnline, checkFinal] = checksFor(*page);
    const bool isIntranet = KNuboDlgHelper::isIntranet();
    logVersionConflict("bCheckCooperativeStatus:%1,cooperationFlag:%2,isIntranet:%3", checkCoop, cooperationFlag,
                       isIntranet);
    if (cooperationFlag && !isIntranet)
        checkCoop = false;
    if (!checkCoop && !checkOnline && !checkFinal)
        return false;

    if (const QString fileId = page->cloudFileInfo.fileId; !fileId.isEmpty() && cloudProxy()) {
        const bool opened = cloudProxy()->cooperativeDocHasOpened(fileId);
        _recordDetail(docId, formatText("cooperativeDocHasOpened_%1", opened));
        if (opened)
            return false;
    }
    return asyncCheckCooperativeStatus(docId, checkCoop, checkOnline, checkFinal, fileState, coopLocalPath);
}

bool KZephWindowLoadingWidgetV2::_recheckCooperativeStatus(int docId)
{
    const LoadingInfoV2 page = m_mapInfo.value(docId);
    const Checks checks = checksFor(page);
    return asyncCheckCooperativeStatus(docId, checks.coEditors, true, checks.finalFileTag, page.fileState,
                                       page.coopLocalPath);
}

bool KZephWindowLoadingWidgetV2::asyncCheckCooperativeStatus(int docId, bool bCheckCoop, bool bCheckOnlineModeTag,
                                                             bool bCheckFinalFileTag, int fileState,
                                                             const QString &coopLocalPath)
{
    KZephCloudSvrProxy *proxy = cloudProxy();
    const QObject *addIn = proxy ? proxy->nuboDlgObj() : nullptr;
    if (!addIn || !_page(docId) || _page(docId)->cloudFileInfo.fileId.isEmpty())
        return false;

    _page(docId)->bCoopChecking = true;
    const LoadingInfoV2 page = *_page(docId);
    _setLoadingDots(docId, true);
    _setLoadingStage(docId, LoadingStage::Request, "asyncCheckCooperativeStatus");
    _setOptionButtonState(docId);
    _connectCheckAnswers(addIn);

    const bool clientCoop = _qualifiesForClientCoop(page, fileState, coopLocalPath);
    if (clientCoop) {
        _setLoadingStage(docId, LoadingStage::Request, "asyncCheckCooperativeStatusCheckClientCoop");
        _connectClientCoopAnswers(addIn);
    }
    return proxy->checkDocCooperativeStatus(this, parentWidget(), docId, page.cloudFileInfo.fileId, page.fileName,
                                            page.openCommand, page.cloudVersion, bCheckCoop, bCheckOnlineModeTag,
                                            bCheckFinalFileTag, clientCoop);
}

bool KZephWindowLoadingWidgetV2::_qualifiesForClientCoop(const LoadingInfoV2 &page, int fileState,
                                                         const QString &coopLocalPath) const
{
    const KZephCooperationProxy *proxy = cooperationProxy();
    return KCoopSwitch::instance()->isCurrCoopSwitchEnable()
           && coop::enableDocCooperation(KZephPage::pageTypeToAppName(m_widgetType))
           && KZephCooperationProxy::isSupportClientCooperative(_hostPage())
           && coop::isFileFormatSupportCooperative(page.fileName) && proxy
           && !proxy->isHistoryVersion(page.cloudVersion) && proxy->isFileStateCorrect(fileState)
           && !zullite::checkIsSyncFolderFile(coopLocalPath);
}

void KZephWindowLoadingWidgetV2::_connectCheckAnswers(const QObject *addIn)
{
    connect(addIn, SIGNAL(cooperationCheckResult(int, bool, bool, bool, bool, bool, bool)),
            SLOT(onCooperationCheckResult(int, bool, bool, bool, bool, bool, bool)), Qt::UniqueConnection);
    connect(addIn, SIGNAL(openDocDirect(int)), SLOT(onOpenDocDirect(int)), Qt::UniqueConnection);
    connect(addIn, SIGNAL(openDocReadOnly(int)), SLOT(onOpenDocReadOnly(int)), Qt::UniqueConnection);
    connect(addIn, SIGNAL(openDocForEdit(int)), SLOT(onOpenDocForEdit(int)), Qt::UniqueConnection);
    connect(addIn, SIGNAL(sigRecordDetail(QString)), SLOT(onRecordCooperationDetail(QString)), Qt::UniqueConnection);
}

void KZephWindowLoadingWidgetV2::_connectClientCoopAnswers(const QObject *addIn)
{
    connect(addIn, SIGNAL(updateClientCoopInfo(int, bool, bool, QString)),
            SLOT(onUpdateClientCoopInfo(int, bool, bool, QString)), Qt::UniqueConnection);
    connect(cooperationProxy(), &KZephCooperationProxy::cooperationStatusResult, this,
            &Window::onCooperationProxyCheckResult, Qt::UniqueConnection);
    connect(cooperationProxy(), &KZephCooperationProxy::checkCoopFileStatusResult, this,
            &Window::onCheckCoopFileStatusResult, Qt::UniqueConnection);
}

void KZephWindowLoadingWidgetV2::onCooperationCheckResult(int docId, bool inCooperation, bool, bool onlineModeTag,
                                                          bool needRecheckOnlineMode, bool finalFileTag,
                                                          bool readingMode)
{
    _recordDetail(docId, "onCooperationCheckResult");
    LoadingInfoV2 *page = _page(docId);
    if (page) {
        // The notice is up before the last tag is known, and the user may have been quicker.
        const bool awaited = std::exchange(page->bCoopChecking, false);
        page->bInCooperation = inCooperation && awaited;
        page->bOnlineModeTag = onlineModeTag;
        page->bNeedRecheckOnlineMode = needRecheckOnlineMode;

        const bool reads = funcSwitch("TyxCloudDocReadingMode", false) && (page->readingModeTag || readingMode);
        if (finalFileTag || (onlineModeTag && !reads)) {
            page->readingModeTag = false;
            _recordDetail(docId, finalFileTag ? "onCooperationCheckResultOpenCloudFileByOnlineMode"
                                              : "onCooperationCheckResultOpenCloudFileByOnlineMode2");
            return openCloudFileByOnlineMode(docId, finalFileTag);
        }
        if (reads) {
            page->readingModeTag = true;
            page->bClientCoop = false;
        }
        if (!awaited)
            return;
    }

    if (inCooperation) {
        _awaitNoticeAnswer(docId);
    } else if (page && page->bClientCoop) {
        _recordDetail(docId, "onCooperationCheckResultEnterClientCoop");
        enterClientCoop(docId);
    } else {
        _recordDetail(docId, "onCooperationCheckResultOnOpenDocDirect");
        onOpenDocDirect(docId);
    }
}

void KZephWindowLoadingWidgetV2::_awaitNoticeAnswer(int docId)
{
    const QPointer<QObject> alive(this);
    emit signalDocInCooperation(docId);
    if (!alive)
        return;
    if (const LoadingInfoV2 *page = _page(docId); page && page->bDriveLocalFile)
        _updateSubPageFileId(docId, page->cloudFileInfo.fileId);
    _recordDetail(docId, "onCooperationCheckResultSignalDocInCooperation");
    // The notice was held back if the document was behind another one until a moment ago.
    if (docId == m_curDocID)
        _refreshPage(docId);
}

void KZephWindowLoadingWidgetV2::onCooperationProxyCheckResult(int docId, bool ok)
{
    _recordDetail(docId, formatText("onCooperationProxyCheckResult_%1", ok));
    if (!_mayEnterClientCoop(docId))
        return;
    endChecks(*_page(docId), ok, true);
    if (ok)
        _refreshPage(docId);
    else
        onOpenDocDirect(docId);
}

void KZephWindowLoadingWidgetV2::onCheckCoopFileStatusResult(int docId, bool ok)
{
    if (ok && _mayEnterClientCoop(docId)) {
        endChecks(*_page(docId), true, false);
        _recordDetail(docId, "onCheckCoopFileStatusResult");
        _refreshPage(docId);
    } else {
        _recordDetail(docId, "onCheckCoopFileStatusResultOnOpenDocDirect");
        onOpenDocDirect(docId);
    }
}

void KZephWindowLoadingWidgetV2::onUpdateClientCoopInfo(int docId, bool clientCoop, bool flag, const QString &info)
{
    if (LoadingInfoV2 *page = _page(docId)) {
        page->bClientCoop = clientCoop;
        page->clientCoopFlag = flag;
        page->clientCoopInfo = info;
    }
}

void KZephWindowLoadingWidgetV2::enterClientCoop(int docId)
{
    LoadingInfoV2 *page = _page(docId);
    if (!page || !cooperationProxy())
        return onOpenDocDirect(docId);

    page->bInCooperation = false;
    page->bCoopChecking = true;
    _recordDetail(docId, "enterClientCoop");
    cooperationProxy()->asyncCheckFileStatus(this, docId, page->cloudFileInfo.fileId, page->fileName);
    _refreshPage(docId);
}

void KZephWindowLoadingWidgetV2::onOpenDocDirect(int docId)
{
    if (const LoadingInfoV2 *page = _page(docId))
        _downloadAsDecided(docId, "onOpenDocDirect", page->cloudFileInfo.permission);
}

void KZephWindowLoadingWidgetV2::onOpenDocForEdit(int docId)
{
    LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;
    page->bEnforceEdit = true;
    if (page->bClientCoop)
        enterClientCoop(docId);
    else
        _downloadAsDecided(docId, "onOpenDocForEdit", page->cloudFileInfo.permission);
}

void KZephWindowLoadingWidgetV2::onOpenDocReadOnly(int docId)
{
    const LoadingInfoV2 *page = _page(docId);
    if (!page)
        return;
    if (page->bClientCoop)
        enterClientCoop(docId);
    else
        _downloadAsDecided(docId, "onOpenDocReadOnly", "read");
}

void KZephWindowLoadingWidgetV2::_downloadAsDecided(int docId, const QString &detail, const QString &permission)
{
    _recordDetail(docId, detail);
    LoadingInfoV2 &page = *_page(docId);
    page.bCoopChecking = false;
    page.bInCooperation = false;
    page.bClientCoop = false;
    if (!_isStillWanted(docId))
        return _setOptionButtonState(docId);
    page.permission = permission;
    _refreshPage(docId);
    downloadCloudFile(docId);
}

void KZephWindowLoadingWidgetV2::_updateSubPageFileId(int docId, const QString &fileId)
{
    KZephTyxSubPage *subPage = _subPage(docId);
    if (!subPage)
        return;
    subPage->setDocPath({}, true);
    if (StringMap cloud = subPage->getClouldFileInfo(); !fileId.isEmpty() && cloud["fileId"] != fileId) {
        cloud["fileId"] = fileId;
        subPage->setCloudFileInfo(cloud);
    }
}

void KZephWindowLoadingWidgetV2::onRecordCooperationDetail(const QString &detail)
{
    _recordDetail(m_curDocID, formatText("onRecordCooperationDetail:%1", detail));
}

void KZephWindowLoadingWidgetV2::slot_recordRequstDetail(const QString &detail)
{
    _recordDetail(m_curDocID, formatText("slot_recordRequstDetail:%1", detail));
}

void KZephWindowLoadingWidgetV2::checkAndShowReadOnlyMsg(const QString &path)
{
    if (path.isEmpty())
        return;
    if (m_readOnlyNoticePages.value(path))
        m_readOnlyNoticePages.take(path)->knubodlgCall("showReadOnlyMsg", {{"path", path}});
    else if (KZephTyxSubPage *subPage = _hostPage() ? _hostPage()->findSubPage(path) : nullptr)
        subPage->knubodlgCall("getReadOnlyFileState", {{"path", path}});
}
