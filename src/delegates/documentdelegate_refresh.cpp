// Finding out where the document lives: in the host's cloud records, on the disk, or nowhere yet.

#include "delegates/documentdelegate.h"

#include "controls/documentrules.h"
#include "controls/filesizetask.h"
#include "controls/helper.h"
#include "core/featureswitches.h"
#include "core/filetaskmgr.h"
#include "core/requests.h"
#include "delegates/tagshandler.h"
#include "runtime/zullite.h"
#include "shell/application.h"
#include "shell/backupcenterhelper.h"
#include "shell/cloudfilesstatusmgr.h"
#include "shell/cloudsvrproxy.h"

#include <QFileInfo>

namespace knubodlg {

namespace {

// Without a proxy the mode counts as off.
bool isAutoRoamingMode()
{
    const KZephCloudSvrProxy *proxy = cloudProxy();
    return proxy && proxy->isAutoRoamingMode();
}

} // namespace

// Reads the document's state anew within one update. A document in co-editing is not read and
// gives false; only its dirty mark and tab icon are brought up to date. With resetFlags the marks
// for a loading or not yet activated page are cleared first, so that the reading already sees them
// off.
bool DocumentTabStatusDelegate::refresh(bool queryDocInfo, bool resetFlags)
{
    if (resetFlags)
        m_unactivated = m_gettingInfo = m_pageLoading = false;

    beginUpdate();
    const bool coEditing = m_docPage && m_docPage->isInCooperation();
    if (!coEditing) {
        if (m_docPage && queryDocInfo)
            m_docPage->queryDocInfo();
        readDocument();
    }
    onDirtyChange();
    onTabIconChanged();
    endUpdate();
    return !coEditing;
}

// Without a record, an open document is described from its page if it is new or has no path, and
// otherwise from the disk. With a record, the cloud's data decide.
void DocumentTabStatusDelegate::readDocument()
{
    const CloudItemData record = currentRecord();
    if (record.isEmpty() && m_docPage) {
        if (documentPath().isEmpty() || m_docPage->isNewCreate())
            applyPathlessDocument();
        else
            requestFileInfo(m_docPage->windowTitle(), documentPath(), true);
        return;
    }

    // The size of a roaming record is not relied on, so the file is measured even if the record
    // names one. This happens only after an upload that broke the size limit; the result arrives
    // in onItemFileSizeCalculateFinished().
    const bool sizeUnknown = record.value(itemkey::kFileSize).isEmpty() || record.isRoaming();
    if (sizeUnknown && record.error() == UploadError::FileSizeLimit)
        measureFile(documentPath());
    applyItemData(record);
    queryTagsAndStar();
}

CloudItemData DocumentTabStatusDelegate::hostRecord()
{
    const KZephApplication *application = KZephApplication::instance();
    const KZephCloudFilesStatusMgr *manager = application ? application->cloudFilesStatusMgr() : nullptr;
    return manager ? manager->getItemData(KZephCloudFilesStatusMgr::keyOf(documentPath())) : CloudItemData();
}

// The host's record comes first; the page's own copy fills in only if it has a file id.
CloudItemData DocumentTabStatusDelegate::currentRecord()
{
    CloudItemData record = hostRecord();
    if (record.isEmpty() && m_docPage) {
        if (const CloudItemData copy = m_docPage->getClouldFileInfo(); !copy.fileId().isEmpty())
            record = copy;
    }
    // With automatic roaming off, a roaming record for a path that is no cloud file is withheld,
    // so readDocument() treats the document as one without a record.
    if (record.isRoaming() && !isAutoRoamingMode() && !zullite::checkIsCloudFile(documentPath()))
        return {};
    return record;
}

// Needs a page, which readDocument() has checked. A new document is shown as not saved at once;
// one that merely has no path yet is shown as loading.
void DocumentTabStatusDelegate::applyPathlessDocument()
{
    m_gettingInfo = !m_docPage->isNewCreate();
    setValue(itemkey::kIsLoading, m_gettingInfo ? "1" : "0");
    m_localOnly = true;
    m_noCloudCopy = false;
    setTitle(m_docPage->windowTitle());
    setLocalLocation(m_gettingInfo ? tr("getting") : tr("Not saved"));
}

// The location is either a real path or a text such as "Not saved", and the source is worked out
// from whichever it is.
void DocumentTabStatusDelegate::setLocalLocation(const QString &location)
{
    setLocalFilePath(location);
    setFileSrc(helper::fileSrcFromPath(location, true, isRoaming()));
    setFilePath({});
}

void DocumentTabStatusDelegate::measureFile(const QString &path)
{
    const KCoreApplication *application = KCoreApplication::instance();
    zullite::KAsyncScheduler *scheduler = application ? application->asyncScheduler() : nullptr;
    if (!scheduler)
        return;

    auto *task = new helper::KZephFileSizeCalculateTask(path);
    // Connected before the task starts, so that its result cannot be missed.
    connect(task, &helper::KZephFileSizeCalculateTask::sigCalculateFinished, this,
            &DocumentTabStatusDelegate::onItemFileSizeCalculateFinished);
    scheduler->runTask(task);
}

void DocumentTabStatusDelegate::queryTagsAndStar()
{
    const QString fileId = itemData().fileId();
    if (fileId.isEmpty())
        return;

    // The answer may come after another document was bound, so the file id is compared again
    // before the tags are taken.
    m_tagsHandler->queryFileUserTag(fileId, [this, fileId](bool, const QVariantMap &tags) {
        if (itemData().fileId() != fileId)
            return;
        m_labelTagList = DocumentTagsHandler::titles(tags);
        setValue(itemkey::kLabelTags, m_labelTagList.join(';'));
    });
    queryStarState(fileId);
}

// Describes a document that has no cloud record, either at once or through a background task,
// depending on the root of its path.
void DocumentTabStatusDelegate::requestFileInfo(const QString &title, const QString &path, bool afterSave)
{
    if (!m_fileTaskMgr)
        return;

    // The display name may stem from before a rename or the first save.
    storeValue(itemkey::kFileName, {});

    QVariantMap parameters;
    if (const QString backup = m_docPage ? m_docPage->getBackupFileInfo().fullName : QString(); !backup.isEmpty())
        parameters.insert(FileInfoKey::kBackupFullName, backup);
    // For a path without a known root the information is read and applied right here, with no task
    // to wait for.
    if (!KNuboDlgFileTaskMgr::isKnownPathRoot(path)) {
        applyLocalFileInfo(KNuboDlgFileTaskMgr::runFileInfoTaskInDocDelegate(path, parameters), title);
        return;
    }

    parameters.insert({{itemkey::kTitle, title}, {"afterSave", afterSave}});
    // These values stand in until the task reports: a local document, named after its path or, for
    // a backup, after the document that the backup belongs to, with no time yet.
    m_localOnly = true;
    m_noCloudCopy = false;
    setLocalFilePath(path);
    KBackupCenterHelper::BKFileInfo_tag backup;
    setTitle(KBackupCenterHelper::decodeBackupFileName(path, backup) ? backup.documentName
                                                                     : QFileInfo(path).fileName());
    setRecentDataTime({});
    // Only the result with this id is accepted later, so a newer request makes an older one void.
    m_fileInfoTaskId = m_fileTaskMgr->addTask(path, parameters);
}

// Takes the result of the direct reading as well as that of the background task. The page may be
// closed by then, and the result alone must do.
void DocumentTabStatusDelegate::applyLocalFileInfo(const QVariantMap &result, const QString &title)
{
    bool isBackup = false;
    KBackupCenterHelper::BKFileInfo_tag backup;
    if (m_docPage) {
        isBackup = m_docPage->isBackupFile() || result.value(FileInfoKey::kIsBackup).toBool();
        backup = m_docPage->getBackupFileInfo();
        const QVariantMap options = m_docPage->getFileInfoMap();
        StringMap texts;
        for (auto option = options.begin(); option != options.end(); ++option)
            texts.insert(option.key(), option->toString());
        setItemData(texts, false);
    }

    m_localOnly = true;
    m_noCloudCopy = false;
    const QString path = result.value(FileInfoKey::kFilePath).toString();
    setLocalFilePath(path);
    // A title that equals the whole path is no real title: for "C:/docs/a.docx" the name becomes
    // "a.docx".
    const QString name = title.isEmpty() || title == path ? QFileInfo(path).fileName() : title;
    setTitle(isBackup ? backup.documentName : name);

    // Besides having to exist, the file must not lie at a provisional path, and a backup shown in
    // the PDF widget counts as not saved.
    const bool saved = !isProvisionalPath(path) && !(isBackup && widgetType() == KZephPluginWidget::Pdf)
                       && result.value(FileInfoKey::kExists).toBool();
    setLocalLocation(saved ? path : tr("Not saved"));
    if (saved && isLogin() && KNuboDlgHelper::isBackupToCloudDriveEnabled())
        queryBackupStatus();

    // For a backup, the time and the size of the last save are the backup's. The general file size
    // set at the end comes from kSize in either case.
    const QDateTime time = isBackup ? backup.time : result.value(FileInfoKey::kLastModified).toDateTime();
    const QVariant savedSize = result.value(isBackup ? FileInfoKey::kBackupFullNameSize : FileInfoKey::kSize);
    storeValue(itemkey::kRecentDataTime, time.toString(kPaneTimeFormat));
    storeValue(itemkey::kRecentSaveFileSize, QString::number(savedSize.toLongLong()));
    setFileSize(result.value(FileInfoKey::kSize).toLongLong());
}

} // namespace knubodlg
