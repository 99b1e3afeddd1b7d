/*
 * Asks which local or cloud file stands for the document in m_openFileInfo and rewrites that
 * record to match. setOpenFileInfo() must come before startCheck(), which sends the question; the
 * answer then runs through onGetRelateLocalPath() to _takeAnswer(), or to _retryOrFinish() when
 * refused, and ends in _finishCheck(). m_callId names the question still of interest, so clearing
 * or replacing it is how a check is abandoned. Login changes and broadcasts keep the roaming state
 * current, and it is tested at the start and again at the end.
 */
#include "opening/relatedlocalfilechecker.h"

#include "config/log.h"
#include "core/broadcast.h"
#include "core/cloudfolders.h"
#include "core/currentuser.h"
#include "core/requests.h"
#include "messages/ipc.h"

#include "runtime/cloudpath.h"
#include "runtime/settings.h"
#include "runtime/switches.h"
#include "shell/cloudsvrproxy.h"
#include "shell/tyxpage.h"

#include <QFileInfo>

namespace {

constexpr LogModule kLog{"knubodlg"};
constexpr int kDefaultRetryWindowMs = 3000;
constexpr int kRetryDelayMs = 500;

bool userSwitch(const QString &name, bool byDefault)
{
    return nxl::product::getFuncRegSwitchState(name, byDefault, {"Zentrova", "TYXCloud", {"usercenter"}});
}

int retryWindowMs()
{
    const nxl::KTYXCloudSettings settings;
    const int window = settings.value("usercenter/checkRelateLocalTimeoutInterval", kDefaultRetryWindowMs).toInt();
    // A negative setting falls back to 3000 ms; zero is kept and leaves practically no time for a
    // retry.
    return window < 0 ? kDefaultRetryWindowMs : window;
}

RelateType relateTypeNamed(const QString &fileType)
{
    static const QHash<QString, RelateType> types{{"cache", RelateType::Cache},
                                                  {"roaming", RelateType::Roaming},
                                                  {"cloud", RelateType::Cloud},
                                                  {"sync", RelateType::Sync}};
    // An unknown type becomes None, for which rewrite() leaves the opening fields alone.
    return types.value(fileType, RelateType::None);
}

bool isEarlierVersion(const KZephCloudFileInfo &file)
{
    return !file.historyId.isEmpty() && file.historyId != "0";
}

/// The record's relate type if the related file can stand in for the document, else none.
RelateType usableRelateType(const OpenFileInfo &record, bool directOpen)
{
    const bool exists = QFileInfo::exists(record.relatedLocalPath);
    // A direct open needs the named file to be there, whatever the type. An empty path passes, so
    // a Cloud answer without a local path stays Cloud.
    if (directOpen && !record.relatedLocalPath.isEmpty() && !exists)
        return RelateType::None;
    // The question names no version, so a copy on this machine is one of the newest.
    const bool isCopy = record.relateType == RelateType::Cache || record.relateType == RelateType::Roaming;
    // A Cache record whose historyId is "12" ends as None even if the copy exists; with "0" or an
    // empty id the copy is used.
    if (isCopy && (!exists || isEarlierVersion(record.cloudFileInfo)))
        return RelateType::None;
    // A roaming copy counts only for a direct open: with bDirectOpen "false" the result is None
    // although the file exists.
    if (record.relateType == RelateType::Roaming && !directOpen)
        return RelateType::None;
    return record.relateType;
}

void pointAtLocalFile(OpenFileInfo &record)
{
    record.filePath = record.relatedLocalPath;
    // A cache copy keeps the document's own name; for a roaming copy the name becomes the full
    // local path.
    if (record.relateType == RelateType::Roaming)
        record.fileName = record.relatedLocalPath;
    record.bCloudFile = false;
    record.cloudFileInfo = {};
    record.bDownloadFile = false;
    record.downloadArgs.clear();
}

void pointAtCloudFile(OpenFileInfo &record, const NuboIpcResult &answer)
{
    record.filePath.clear();
    // The name must be reduced first, because the cloud info below copies it.
    record.fileName = nxl::cloudpath::fileName(record.fileName);
    record.cloudPath = reply::text(answer, "cloudPath");
    record.cloudFileInfo.fileId = reply::text(answer, "fileId");
    record.cloudFileInfo.groupId = reply::text(answer, "groupId");
    record.cloudFileInfo.fileName = record.fileName;
    record.bCloudFile = true;
}

void rewrite(OpenFileInfo &record, const NuboIpcResult &answer, bool directOpen)
{
    // The verdict is stored before the switch, so a rejected file leaves None in the record for
    // whoever reads it afterwards.
    record.relateType = usableRelateType(record, directOpen);
    switch (record.relateType) {
    case RelateType::Cache:
    case RelateType::Roaming:
        pointAtLocalFile(record);
        break;
    case RelateType::Cloud:
    case RelateType::Sync:
        pointAtCloudFile(record, answer);
        break;
    case RelateType::None:
        break;
    }
}

} // namespace

KRelatedLocalFileChecker::KRelatedLocalFileChecker(KZephTyxPage *page, QObject *parent)
    : QObject(parent)
    , m_page(page)
{
    m_retryTimer.setSingleShot(true);
    m_retryTimer.setInterval(retryWindowMs());

    if (const KZephCloudSvrProxy *proxy = cloudProxy()) {
        connect(proxy, &KZephCloudSvrProxy::loginStatusChanged, this, &KRelatedLocalFileChecker::onLoginStatusChanged);
        connect(proxy, &KZephCloudSvrProxy::signal_broadcast, this, &KRelatedLocalFileChecker::onNotifyBroadcast);
        // The signals tell only of later changes, so the present login state is read by hand;
        // otherwise roaming would be judged by an unfilled m_userInfo until the next login event.
        onLoginStatusChanged();
    }
}

KRelatedLocalFileChecker::~KRelatedLocalFileChecker() = default;

bool KRelatedLocalFileChecker::isLoadingDocumentCheckEnabled()
{
    return userSwitch("loadingDocumentCheck", false);
}

bool KRelatedLocalFileChecker::isCheckFileReportEnabled()
{
    return userSwitch("checkFileReport", true);
}

void KRelatedLocalFileChecker::setOpenFileInfo(int docId, const QString &fileName, const QString &filePath,
                                               const QString &loadingText, bool bCloudFile,
                                               const KZephCloudFileInfo &cloudFileInfo, bool bNewCreate,
                                               int docWidgetType, const QString &openCommand, bool bDownloadFile,
                                               const QVariantMap &downloadArgs, const QVariantMap &relayInfo)
{
    OpenFileInfo record;
    record.docId = docId;
    record.fileName = fileName;
    record.filePath = filePath;
    record.loadingText = loadingText;
    record.openCommand = openCommand;
    record.bCloudFile = bCloudFile;
    record.bNewCreate = bNewCreate;
    record.bDownloadFile = bDownloadFile;
    record.docWidgetType = docWidgetType;
    record.downloadArgs = downloadArgs;
    record.cloudFileInfo = cloudFileInfo;
    record.relayInfo = relayInfo;
    // Such a document is marked here because its filePath makes startCheck() return false, so no
    // answer would set the type.
    if (KNuboDlgHelper::isInAppCacheFolder(filePath) || KNuboDlgHelper::isInUserCacheFolder(filePath))
        record.relateType = RelateType::Cache;

    m_openFileInfo = record;
    // An answer or a delayed retry for the previous document no longer matches and is dropped.
    m_callId.clear();
}

OpenFileInfo KRelatedLocalFileChecker::getOpenFileInfo() const
{
    return m_openFileInfo;
}

bool KRelatedLocalFileChecker::startCheck()
{
    // Done before the tests below, so even a check that is not needed ends the one under way.
    m_callId.clear();
    m_retryTimer.stop();

    const OpenFileInfo &record = m_openFileInfo;
    if (!record.filePath.isEmpty() || !_isRoamingAllowed() || record.bNewCreate || record.bDownloadFile
        || record.cloudFileInfo.fileId.isEmpty() || !record.bCloudFile) {
        return false;
    }
    // Started once for each check and not for each question, so all retries share one window: 3000
    // ms with a delay of 500 ms allows about six repeats at most.
    m_retryTimer.start();
    // If the question cannot be sent, _finishCheck() runs inside this call, so the finished signal
    // can arrive before startCheck() has returned true.
    getRelateLocalPath();
    return true;
}

void KRelatedLocalFileChecker::getRelateLocalPath()
{
    m_callId = request::call("getRelateLocalPath",
                             {{"filePath", m_openFileInfo.filePath}, {"fileId", m_openFileInfo.cloudFileInfo.fileId}},
                             this, "onGetRelateLocalPath");
    if (m_callId.isEmpty())
        _finishCheck();
}

void KRelatedLocalFileChecker::onGetRelateLocalPath(bool ok, const QString &callId, const NuboIpcResult &result)
{
    if (callId != m_callId)
        return;

    // A call that failed ends the check at once; only a refusal by the other side can be retried.
    if (!ok) {
        _finishCheck();
    } else if (result.state != messages::kStateOk) {
        kLog.info("%1 state:%2 msg:%3", functionName(), result.state, reply::text(result, "msg"));
        _retryOrFinish(result);
    } else {
        _takeAnswer(result);
    }
}

void KRelatedLocalFileChecker::_retryOrFinish(const NuboIpcResult &result)
{
    // A refusal without a message is final, as is one that arrives after the window has closed.
    if (reply::text(result, "msg").isEmpty() || !m_retryTimer.isActive()) {
        _finishCheck();
        return;
    }
    QTimer::singleShot(kRetryDelayMs, this, [this, refusedCall = m_callId] {
        // By now the record may be another document's, which must not be checked, and so opened, twice.
        if (m_callId == refusedCall)
            getRelateLocalPath();
    });
}

void KRelatedLocalFileChecker::_takeAnswer(const NuboIpcResult &result)
{
    const QString fileType = reply::text(result, "fileType");
    const bool directOpen = reply::text(result, "bDirectOpen") == "true";

    OpenFileInfo &record = m_openFileInfo;
    record.relatedLocalPath = reply::text(result, "localPath");
    record.cachePath = reply::text(result, "cachePath");
    record.createdFlag = reply::text(result, "createdTime").toInt() == 1;
    // An empty type leaves the record's relate type as it was.
    if (!fileType.isEmpty())
        record.relateType = relateTypeNamed(fileType);

    if (isCheckFileReportEnabled()) {
        // A slot may delete this checker or set another document while the signal is being
        // emitted. Then `record`, a reference into this object, would dangle or describe the wrong
        // document, so both cases are tested before going on. The report goes out before
        // rewrite(), so it carries the answer as it came.
        const QPointer alive(this);
        const QString callId = m_callId;
        emit handleReportData(record.docId, record.relatedLocalPath, record.cachePath, fileType, record.createdFlag,
                              directOpen);
        if (!alive || m_callId != callId)
            return;
    }

    // Roaming is tested again because the user may have signed out or switched it off while the
    // question was under way.
    if (isLoadingDocumentCheckEnabled() && _isRoamingAllowed())
        rewrite(record, result, directOpen);
    _finishCheck();
}

void KRelatedLocalFileChecker::_finishCheck()
{
    // With the switch off the answer serves the report alone, and nobody is told that the check
    // ended.
    if (!isLoadingDocumentCheckEnabled())
        return;
    // What the answer said about related files must not steer the opening once roaming is off.
    if (!_isRoamingAllowed()) {
        m_openFileInfo.relatedLocalPath.clear();
        m_openFileInfo.cloudPath.clear();
        m_openFileInfo.relateType = RelateType::None;
    }
    emit relateLocalFileCheckFinished();
}

bool KRelatedLocalFileChecker::_isRoamingAllowed() const
{
    // An empty mode counts as automatic, so a signed-in user without a stored mode is checked.
    return m_userInfo.signedIn && (m_roamingMode.isEmpty() || m_roamingMode == kRoamingModeAuto);
}

void KRelatedLocalFileChecker::onLoginStatusChanged()
{
    m_userInfo = KNuboDlgHelper::getNuboUserInfo();
    m_roamingMode = m_userInfo.roamingMode;
}

void KRelatedLocalFileChecker::onNotifyBroadcast(const QString &message)
{
    // An empty value leaves the mode alone; a text other than "true" means manual. The next login
    // change overwrites this with the mode from the user info.
    const QString roaming = broadcastValue(message, "roamingSyncStatusChange");
    if (!roaming.isEmpty())
        m_roamingMode = roaming == "true" ? kRoamingModeAuto : kRoamingModeManual;
}
