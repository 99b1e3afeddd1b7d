// The calls by which the add-in renames a document's file.

#include "shell/tyxsubpage.h"

#include "shell/application.h"
#include "shell/centralarea.h"
#include "shell/cloudfilesstatusmgr.h"
#include "shell/cloudsvrproxy.h"
#include "shell/mainwindow.h"
#include "shell/subpages.h"

#include <QDir>
#include <QTimer>

namespace {

using StringMap = KZephTyxSubPage::StringMap;
using CallReply = KZephTyxSubPage::CallReply;

/// Sent as signed decimal numbers.
enum class RenameResultCode : quint32 {
    Ok = 0,
    InvalidArgument = 0x80070057,
    Exists = 0xFFF20001,
    CopyFailed = 0xFFF20011,
    InvalidName = 0xFFF20013,
};

// The checks come before the disk is touched, so any result but Ok leaves the file, the document's
// path and the cloud records as they were.
RenameResultCode renameFile(KZephTyxSubPage &document, const QString &path, const QString &newName)
{
    // The empty path is refused on its own, since it would equal the path of a document that has
    // no file. cleanPath lets "/a/./b.txt" match "/a/b.txt".
    if (path.isEmpty() || QDir::cleanPath(path) != QDir::cleanPath(document.getDocPath()))
        return RenameResultCode::InvalidArgument;
    // Only a bare name is taken: a separator would move the file to another folder, and "." and
    // ".." name folders themselves.
    if (newName.isEmpty() || newName == "." || newName == ".." || newName.contains('/') || newName.contains('\\'))
        return RenameResultCode::InvalidName;
    const QFileInfo file(path);
    // Must come before the test for an existing file, which would find the document's own file and
    // answer Exists.
    if (newName == file.fileName())
        return RenameResultCode::Ok;
    const QString newPath = file.dir().filePath(newName);
    if (QFileInfo::exists(newPath))
        return RenameResultCode::Exists;
    if (!QFile::rename(path, newPath))
        return RenameResultCode::CopyFailed;

    // Only a document whose cloud information already has a file name gets the new one; a purely
    // local document is not given any.
    if (StringMap info = document.getClouldFileInfo(); info.contains("fileName")) {
        info["fileName"] = newName;
        document.setCloudFileInfo(info);
    }
    document.setDocPath(newPath);

    const KZephApplication *application = KZephApplication::instance();
    KZephCloudFilesStatusMgr *statusMgr = application->cloudFilesStatusMgr();
    // The proxy is tested first, so without one the local backup record is not moved either. The
    // sync process hears of the move only if moveBackup() reports that it did something.
    if (application->cloudSvrProxy() && statusMgr && statusMgr->moveBackup(path, newPath))
        application->cloudSvrProxy()->request("moveBackupRecord", {{"filePath", path}, {"newFilePath", newPath}});
    return RenameResultCode::Ok;
}

void renameDocument(KZephTyxSubPage &document, const StringMap &args, const CallReply &)
{
    StringMap notice = args;
    // The cast to signed gives the form the add-in gets: Exists, 0xFFF20001, is sent as -917503.
    // The call's own arguments go back with it, after a failure too.
    notice["ret"] = QString::number(qint32(renameFile(document, args["filePath"], args["newFileName"])));
    document.postNotice("rename", notice);
}

/// The spreadsheet component cannot have two workbooks of one name open, wherever they lie.
bool isOpenWorkbookName(const KZephTyxSubPage &asking, const QString &name)
{
    // Goes through the subpages of every main window, not just the asking document's. Only names
    // count, without regard to case: "Book1.xlsx" in one folder clashes with "BOOK1.XLSX" in
    // another.
    for (const KZephMainWindow *window : KZephApplication::instance()->mainWindows()) {
        for (const KZephSubPage *subPage : window->centralArea()->subPages()->subPageList()) {
            const auto *other = qobject_cast<const KZephTyxSubPage *>(subPage);
            if (other && other != &asking && other->widgetType() == KZephPluginWidget::Spreadsheet
                && QFileInfo(other->getDocPath()).fileName().compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
    }
    return false;
}

// Looks only at open documents; whether a file of that name lies on the disk is found out by the
// rename itself. The answer goes out as a notice, not through the reply argument.
void checkYgoDuplicateName(KZephTyxSubPage &document, const StringMap &args, const CallReply &)
{
    document.postNotice("checkYgoDuplicateNameRet",
                        {{"newName", args["newName"]},
                         {"filePath", document.getDocPath()},
                         {"ret", isOpenWorkbookName(document, args["newName"]) ? "true" : "false"}});
}

void updateFileStateMgr(KZephTyxSubPage &document, const StringMap &args, const CallReply &)
{
    document.postNotice("updateFileStateMgrRet", args);
    // After the notice, since that is what makes a pane wait for the record.
    if (KZephCloudFilesStatusMgr *statusMgr = KZephApplication::instance()->cloudFilesStatusMgr()) {
        // The arguments are copied into the timer's function, as the caller's map may be gone by
        // then. With the manager as context, the move is dropped if the manager is deleted first.
        QTimer::singleShot(0, statusMgr,
                           [statusMgr, args] { statusMgr->moveItemData(args["filePath"], args["newFilePath"]); });
    }
}

// Initialising this constant is what registers the calls. The chain stops at the first
// registration that returns false.
const bool registered = KZephTyxSubPage::registerCall("rename", renameDocument)
                        && KZephTyxSubPage::registerCall("checkYgoDuplicateName", checkYgoDuplicateName)
                        && KZephTyxSubPage::registerCall("updateFileStateMgr", updateFileStateMgr);

} // namespace
