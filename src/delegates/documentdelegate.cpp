// Construction, binding, and the document's names.

#include "delegates/documentdelegate.h"

#include "controls/helper.h"
#include "core/filetaskmgr.h"
#include "delegates/backuphandler.h"
#include "delegates/recenthistoryhandler.h"
#include "delegates/renamehandler.h"
#include "delegates/repairhandler.h"
#include "delegates/tagshandler.h"
#include "delegates/virtualclouddiskhandler.h"
#include "services/enterpriseinfoconfig.h"
#include "services/veskermgr.h"
#include "shell/application.h"
#include "shell/cloudfilesstatusmgr.h"
#include "shell/tab.h"

#include <QFileInfo>

namespace knubodlg {

using Self = DocumentTabStatusDelegate;

// The handlers receive this object while it is still being built, and members declared after them,
// such as the flags, are not initialised yet. Their constructors may keep the pointer but must not
// call back through it.
DocumentTabStatusDelegate::DocumentTabStatusDelegate(const QPointer<KNuboDlgFileTaskMgr> &fileTaskMgr)
    : m_renameHandler(std::make_unique<DocumentRenameHandler>(this))
    , m_virtualCloudDiskHandler(std::make_unique<VirtualCloudDiskHandler>(this))
    , m_repairHandler(std::make_unique<NuboProcessRepairHandler>())
    , m_tagsHandler(std::make_unique<DocumentTagsHandler>())
    , m_recentHistoryHandler(std::make_unique<DocumentRecentHistoryHandler>(this))
    , m_backupHandler(std::make_unique<DocumentBackupHandler>(this))
    , m_fileTaskMgr(fileTaskMgr)
{
    const KZephApplication *application = KZephApplication::instance();
    // Without an application or its manager the delegate still works, but hears of no record
    // changes.
    if (const KZephCloudFilesStatusMgr *manager = application ? application->cloudFilesStatusMgr() : nullptr) {
        connect(manager, &KZephCloudFilesStatusMgr::itemDataChanged, this, &Self::onItemDataChanged);
        connect(manager, &KZephCloudFilesStatusMgr::itemBackupStatusChanged, this, &Self::onItemBackupStatusChanged);
    }
    if (m_fileTaskMgr)
        connect(m_fileTaskMgr, &KNuboDlgFileTaskMgr::sig_fileInfoFinished, this, &Self::onFileInfoTaskFinished);

    connect(m_renameHandler.get(), &DocumentRenameHandler::sigRefreshData, this, &Self::onRefreshData);
    connect(m_renameHandler.get(), &DocumentRenameHandler::sigRenameError, this, &Self::sigRenameError);
    connect(m_renameHandler.get(), &DocumentRenameHandler::sigRenameState, this, &Self::sigRenameState);

    // The first use also starts fetching the configuration, which the failure texts read.
    connect(KEnterpriseInfoConfig::instance(), &KEnterpriseInfoConfig::needUpdate, this,
            &Self::onEnterpriseConfigUpdated);
}

// Defined here because the header only forward declares the handlers, and unique_ptr needs their
// complete types to delete them.
DocumentTabStatusDelegate::~DocumentTabStatusDelegate() = default;

// Clears values of the document bound so far; the handlers and the connections made in the
// constructor stay.
void DocumentTabStatusDelegate::reset()
{
    m_labelTagList.clear();
    m_unactivated = m_gettingInfo = m_pageLoading = false;
    m_fileInfoTaskId = 0;
    CommonTabStatusDelegate::reset();
}

void DocumentTabStatusDelegate::bindTab(KZephTab *tab)
{
    CommonTabStatusDelegate::bindTab(tab);
    // Drops all connections from the old page to this object at once. Binding the same page again
    // therefore does not double its signals, and a signal added below needs no line of its own
    // here.
    if (m_docPage)
        m_docPage->disconnect(this);

    // The cast gives null for a page of another class as well as for none, and the document's
    // setup is then skipped.
    m_docPage = qobject_cast<KZephTyxSubPage *>(subPage());
    if (!m_docPage)
        return;

    connect(m_docPage, &KZephTyxSubPage::openFilesFinished, this, &Self::onFileOpenFinished);
    connect(m_docPage, &KZephTyxSubPage::docInfoUpdated, this, &Self::onDocInfoUpdated);
    connect(m_docPage, &KZephSubPage::windowTitleChanged, this, &Self::onSubpageTitleChange);
    connect(m_docPage, &KZephTyxSubPage::dirtyChanged, this, &Self::onDirtyChange);

    m_pageLoading = m_docPage->isLoading();
    m_unactivated = m_docPage->getID() == 0;
    const UploadError error = CloudItemData(m_docPage->getClouldFileInfo()).error();
    // The configuration is requested while binding, as soon as the record shows one of these two
    // errors.
    if (error == UploadError::FileSizeLimit || error == UploadError::SpaceFull)
        KNubodlgVeskErMgr::instance()->requestConfigIfNeeded();
    setValue(itemkey::kIsLoading, m_pageLoading ? "1" : "0");
}

DocumentSnapshot DocumentTabStatusDelegate::snapshot()
{
    // Filled by position, so the order must match the fields of DocumentSnapshot. Handlers can
    // hold the result across a dialog or a reply and compare it through isBoundTo afterwards.
    return {m_docPage, itemData(), fileSrc(), filePath(), localFilePath(), m_localOnly, m_noCloudCopy};
}

QString DocumentTabStatusDelegate::filePath()
{
    return m_localOnly ? localFilePath() : itemFilePath();
}

QString DocumentTabStatusDelegate::documentPath()
{
    return m_docPage ? m_docPage->getDocPath() : QString();
}

QString DocumentTabStatusDelegate::fileName(const QString &fallback)
{
    const QString name = displayName();
    return name.isEmpty() ? fallback : name;
}

QString DocumentTabStatusDelegate::suffix()
{
    return QFileInfo(displayName()).suffix();
}

QString DocumentTabStatusDelegate::baseName()
{
    // Only the last suffix is cut: "plan.v2.docx" gives "plan.v2", while suffix() gives "docx" for
    // the same name.
    return QFileInfo(title()).completeBaseName();
}

LocationInfo DocumentTabStatusDelegate::locationInfo()
{
    // An empty path gives an empty folder, which the fallbacks below test for.
    const auto folderOf = [](const QString &path) { return path.isEmpty() ? QString() : QFileInfo(path).path(); };
    if (fileSrc() == FileSrcType::Local || fileSrc() == FileSrcType::RoamingLocal)
        return {QFileInfo(localFilePath()).isDir() ? localFilePath() : folderOf(localFilePath()), false};

    QString folder;
    QString name;
    // The folder is sought in the display path first, then in the item's file path. If both yield
    // nothing, the local folder is returned and marked as not being in the cloud.
    helper::splitDisplayPath(itemData().virtualPath(), documentPath(), folder, name);
    if (folder.isEmpty())
        folder = folderOf(itemFilePath());
    return folder.isEmpty() ? LocationInfo{folderOf(localFilePath()), false} : LocationInfo{folder, true};
}

} // namespace knubodlg
