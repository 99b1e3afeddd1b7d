// The entries of the flow, and what this device knows about a local file.

#include "cooperation/statusopenfile.h"

#include "config/log.h"
#include "cooperation/lookuptasks.h"
#include "core/currentuser.h"
#include "core/sacooperation.h"
#include "shell/page.h"

#include <QFileInfo>
#include <QThreadPool>

namespace SACooperation {
namespace {

/// Marks the look-up that only freshens the id of a file which is already known to be co-edited.
constexpr char kNewFileIdTag[] = "getNewFileId";

bool isCheckedOpenMode(int openDocMode)
{
    return openDocMode == 3 || openDocMode == 4;
}

bool canBeCoEdited(int pageType, const QString &fileName)
{
    return isSupportOfficeFile(KZephPage::pageTypeToAppName(pageType), QFileInfo(fileName).suffix(), false);
}

const char *presence(const QObject *page)
{
    return page ? "not null" : "is null";
}

void startGuard(QTimer &guard, int intervalMs)
{
    if (!guard.isActive())
        guard.start(qMax(0, intervalMs));
}

/// False when the guard has fired: the flow has then moved on without this answer.
bool stopGuard(QTimer &guard)
{
    const bool inTime = guard.isActive();
    guard.stop();
    return inTime;
}

} // namespace

KCooperationStatusOpenFile::KCooperationStatusOpenFile(QObject *parent)
    : QObject(parent)
{
    using Self = KCooperationStatusOpenFile;
    if (const kacctoutsdk::KAccountSdkProxy *sdk = KNuboDlgHelper::accountSdk())
        connect(sdk, &kacctoutsdk::KAccountSdkProxy::currentAccountChanged, this, &Self::slot_currentAccountChanged);
    connect(this, &Self::sig_cooperationStatusOpenLocalFile, this, &Self::slot_openfileFinished);
    connect(this, &Self::sig_setCooperationStatus, this, &Self::slot_setCooperationStatus);

    const auto setUpGuard = [this](QTimer &guard, void (Self::*onTimeout)()) {
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, this, onTimeout);
    };
    setUpGuard(m_waitLoginTimer, &Self::slot_waitLoginTimeout);
    setUpGuard(m_readCooperationDbTimer, &Self::slot_readCooperationDbTimeout);
    setUpGuard(m_readCacheDbTimer, &Self::slot_readCacheDbTimeout);
    setUpGuard(m_openLocalFileTimer, &Self::slot_openLocalFileTimeout);
}

bool KCooperationStatusOpenFile::openFile(const QMap<QString, QString> &params, QObject *page)
{
    const int openDocMode = params["openDocMode"].toInt();
    m_filePath = params["filePath"];
    m_fileName = QFileInfo(m_filePath).fileName();
    m_docId = params["docId"].toInt();
    m_pageType = params["pageType"].toInt();
    m_from = params["from"];
    m_page = page;
    logShareInfo("filePath:%1,docId:%2,pageType:%3,openDocMode:%4, tyxPage:%5", m_filePath, m_docId, m_pageType,
                 openDocMode, presence(page));
    if (!page || !isCheckedOpenMode(openDocMode) || !canBeCoEdited(m_pageType, m_filePath))
        return false;

    if (!isCurrentOrLastUserLogin()) {
        logShareInfo("login false");
        return false;
    }
    logShareInfo("login true");
    m_isCompany = isCurrentOrLastUserCompany();
    logShareInfo("is company:%1", m_isCompany);
    _checkIsSyncFolderFile();
    return true;
}

bool KCooperationStatusOpenFile::openCloudFile(const QMap<QString, QString> &params, QObject *page)
{
    m_cloudMode = true;
    m_groupType.clear();
    m_docId = params["docId"].toInt();
    m_groupId = params["groupId"];
    m_fileId = params["fileId"];
    m_fileName = params["fileName"];
    m_from = params["from"];
    m_pageType = params["pageType"].toInt();
    m_startTime = params["startTime"];
    m_cmd = params["cmd"];
    m_cmdParams = params["cmdParams"];
    m_source = params["source"];
    m_page = page;
    m_openFrom = params["openFrom"].toUInt();
    logShareInfo("docId:%1, groupId:%2, fileId:%3, fileName:%4, tyxPage:%5", m_docId, m_groupId, m_fileId, m_fileName,
                 presence(page));
    if (m_fileId.isEmpty() || !page || !canBeCoEdited(m_pageType, m_fileName))
        return false;

    _getCooperationStatus(getRequestTime());
    QMetaObject::invokeMethod(this, &KCooperationStatusOpenFile::preloadCloudDocs, Qt::QueuedConnection);
    _loadPrecratedPageUrl();
    return true;
}

void KCooperationStatusOpenFile::_checkIsSyncFolderFile()
{
    logShareInfo("");
    auto *task = new KCheckIsSyncFolderFileTask(m_filePath, m_isCompany);
    connect(task, &KCheckIsSyncFolderFileTask::sig_finished, this,
            &KCooperationStatusOpenFile::slot_checkIsSyncFolderFile);
    QThreadPool::globalInstance()->start(task);
}

void KCooperationStatusOpenFile::slot_checkIsSyncFolderFile(bool pathMatch)
{
    logShareInfo("checkIsSyncFolderFile pathMatch:%1, filePath:%2", pathMatch, m_filePath);
    if (!pathMatch) {
        const bool onDesktop = !m_isCompany && checkIsDeskSyncFile(m_filePath);
        logShareInfo("checkIsDesktopCloudSyncFile pathMatch:%1, filePath:%2", onDesktop, m_filePath);
        if (!onDesktop && !checkIsCloudFile(getUserId(), m_filePath))
            return _emitOpenlFile();
    }
    _getCooperationStatusFromDb();
}

void KCooperationStatusOpenFile::_getCooperationStatusFromDb()
{
    logShareInfo("");
    auto *task = new KGetCooperationStatusTask(m_filePath);
    connect(task, &KGetCooperationStatusTask::sig_finished, this,
            &KCooperationStatusOpenFile::slot_getCooperationStatusFromDb);
    QThreadPool::globalInstance()->start(task);
    startGuard(m_readCooperationDbTimer, getReadDbTime());
}

void KCooperationStatusOpenFile::slot_getCooperationStatusFromDb(QString fileId, bool find, bool cooperationStatus)
{
    logShareInfo("checkIsDesktopCloudSyncFile find:%1, cooperationStatus:%2, fileId:%3, filePath:%4", find,
                 cooperationStatus, fileId, m_filePath);
    if (!stopGuard(m_readCooperationDbTimer))
        return;
    if (find && fileId.isEmpty())
        return _emitOpenlFile();

    const QPointer<QObject> alive(this);
    if (!find) {
        _getFileId({});
    } else {
        m_fileId = fileId;
        if (cooperationStatus && !insistsOnFile())
            _getFileId(kNewFileIdTag);
        else
            _emitOpenlFile();
    }
    if (alive)
        emit sig_setCooperationStatus(true, false, 0, false, cooperationStatus ? "open" : "");
}

void KCooperationStatusOpenFile::_getFileId(const QString &tag)
{
    logShareInfo("");
    if (isCurrentUserLogin())
        _getFileIdFromDb(tag);
    else if (isLastUserLogin())
        startGuard(m_waitLoginTimer, getWaitLoginTime());
    else
        _emitOpenlFile();
}

void KCooperationStatusOpenFile::slot_currentAccountChanged()
{
    const bool signedIn = isCurrentUserLogin();
    logShareInfo("log status:%1,userid:%2", signedIn, getCurrentUserId());
    if (signedIn && stopGuard(m_waitLoginTimer))
        _getFileIdFromDb({});
}

void KCooperationStatusOpenFile::_getFileIdFromDb(const QString &tag)
{
    logShareInfo("");
    auto *task = new KGetFileIdTask(m_filePath, tag);
    connect(task, &KGetFileIdTask::sig_finished, this, &KCooperationStatusOpenFile::slot_getFileIdFromDb);
    QThreadPool::globalInstance()->start(task);
    startGuard(m_readCacheDbTimer, getReadDbTime());
}

void KCooperationStatusOpenFile::slot_getFileIdFromDb(QString fileId, QString tag)
{
    logShareInfo("");
    if (!stopGuard(m_readCacheDbTimer))
        return;
    if (!fileId.isEmpty())
        m_fileId = fileId;

    if (tag == kNewFileIdTag) {
        if (!finishOnline(true))
            _emitOpenlFile();
    } else if (!fileId.isEmpty()) {
        _getCooperationStatus(getRequestTimeLocalFileOpen());
    } else {
        _emitOpenlFile();
    }
}

void KCooperationStatusOpenFile::slot_waitLoginTimeout()
{
    logShareInfo("");
    _emitOpenlFile();
}

void KCooperationStatusOpenFile::slot_readCooperationDbTimeout()
{
    logShareInfo("");
    _getFileId({});
}

void KCooperationStatusOpenFile::slot_readCacheDbTimeout()
{
    logShareInfo("");
    _emitOpenlFile();
}

void KCooperationStatusOpenFile::slot_openLocalFileTimeout()
{
    logShareInfo("");
    _emitOpenlFile();
}

void KCooperationStatusOpenFile::_emitOpenlFile(bool groupFlag, bool cooperation, const QString &userAcl)
{
    logShareInfo("");
    if (!m_cloudMode) {
        emit sig_cooperationStatusOpenLocalFile(m_docId);
        return;
    }
    QMap<QString, QString> result{{"fileId", m_fileId},
                                  {"groupId", m_groupId},
                                  {"groupType", m_groupType},
                                  {"cooperationFlag", QVariant(cooperation).toString()}};
    if (!userAcl.isEmpty())
        result.insert("userAcl", userAcl);
    emit sig_cooperationStatusOpenCloudFile(m_docId, groupFlag, result);
}

void KCooperationStatusOpenFile::slot_openfileFinished(int)
{
    deleteLater();
}

} // namespace SACooperation
