/*
 * Sorts paths by comparing text: path and folder are brought to one form, and the path must begin
 * with the folder. The public tests differ mainly in which folders of the user record they offer
 * to liesIn() or isOrLiesIn(). The record is fetched again on each call, so the answers follow a
 * change of user. Because only text is compared, a path need not exist.
 */
#include "core/cloudfolders.h"

#include "config/funcswitch.h"
#include "core/currentuser.h"
#include "os/namedmutex.h"
#include "runtime/switches.h"
#include "runtime/zullite.h"

#include <QDir>
#include <QStandardPaths>

#include <algorithm>
#include <functional>

namespace KNuboDlgHelper {

namespace {

constexpr char kDriveMutex[] = "__#_SUPPORT_NUBODESK_TYXDRIVE_MUTEX_KEY_#__";
constexpr char kShareTempFolder[] = "nuboshare";

bool liesIn(const QString &path, const QString &folder)
{
    // The form of an empty folder would be a bare separator, with which every absolute path on
    // Unix begins; hence the test before it.
    return !folder.isEmpty() && pathForm(path).startsWith(folderForm(folder), Qt::CaseInsensitive);
}

bool isOrLiesIn(const QString &path, const QString &folder)
{
    // With a separator added to the path too, the folder itself matches: "/cache" becomes
    // "/cache/". An empty path would turn into a bare separator and is refused first.
    return !path.isEmpty() && liesIn(folderForm(path), folder);
}

} // namespace

QString pathForm(const QString &path)
{
    // Compared as text, "cache/1001/../../x" would lie in the cache.
    return QDir::cleanPath(zullite::toNativeSeparators(path));
}

QString folderForm(const QString &folder)
{
    const QString clean = pathForm(folder);
    // The closing separator sets the folder boundary: "/cache/10/" is no prefix of
    // "/cache/100/a.docx", while "/cache/10" would be.
    return clean.endsWith(QDir::separator()) ? clean : clean + QDir::separator();
}

bool isInCloudFolders(const QString &path)
{
    const NuboUserInfo user = getNuboUserInfo();
    const QStringList folders =
        QStringList{user.appCacheFolder, user.userCacheFolder} + user.localSyncFolders + user.driveFolders;
    // The folders count only while the user is signed in, even if the record still lists some.
    // bind_front fixes the path, and any_of supplies each folder in turn.
    return user.signedIn && std::ranges::any_of(folders, std::bind_front(liesIn, path));
}

bool isInLocalSyncFolder(const QString &path)
{
    return !getLocalSyncFolderOf(path).isEmpty();
}

QString getLocalSyncFolderOf(const QString &path)
{
    // Unlike the cache and drive tests, this one does not look at signedIn; the list of folders
    // alone decides, and its first match wins.
    const NuboUserInfo user = getNuboUserInfo();
    for (const QString &folder : user.localSyncFolders) {
        // An empty entry ends the list.
        if (folder.isEmpty() || liesIn(path, folder))
            return folder;
    }
    return {};
}

bool isInDesktopSyncFolder(const QString &path)
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    if (!isInLocalSyncFolder(path) || !liesIn(path, desktop))
        return false;
    // Lying in a sync folder below the desktop is not enough: with only "Desktop/Work"
    // synchronised, a file in it gets false. One entry must be the desktop itself, with or without
    // a separator at its end.
    return std::ranges::any_of(getNuboUserInfo().localSyncFolders, [&desktop](const QString &folder) {
        return folderForm(folder).compare(folderForm(desktop), Qt::CaseInsensitive) == 0;
    });
}

bool isInAppCacheFolder(const QString &path)
{
    const NuboUserInfo user = getNuboUserInfo();
    return user.signedIn && liesIn(path, user.appCacheFolder);
}

bool isInUserCacheFolder(const QString &path)
{
    const NuboUserInfo user = getNuboUserInfo();
    return user.signedIn && liesIn(path, user.userCacheFolder);
}

bool startsWithUserCacheFolder(const QString &path)
{
    const NuboUserInfo user = getNuboUserInfo();
    return user.signedIn && isOrLiesIn(path, user.userCacheFolder);
}

bool isNuboShareTempFile(const QString &path)
{
    const QString prefix = folderForm(QDir::temp().filePath(kShareTempFolder));
    if (!liesIn(path, prefix))
        return false;
    const QStringList parts = pathForm(path).mid(prefix.size()).split(QDir::separator(), Qt::SkipEmptyParts);
    // For "/tmp/nuboshare/42/a.docx" the parts are "42" and "a.docx", which passes. A first part
    // of "abc" or "0" converts to 0 and fails, and so does a file one folder deeper.
    return parts.size() == 2 && parts.first().toULongLong() != 0;
}

bool isDriveModeSupported()
{
    // The drive counts as up while its named mutex exists. This is asked anew on each call, so the
    // answer can change during a run.
    return nxl::product::isWin10TyxDriveModeOn() && os::NamedMutex::exists(kDriveMutex);
}

bool isDriveLocalFile(const QString &path)
{
    if (!isDriveModeSupported() || !funcSwitchOnce("supportDriveLocalFileOnLoadingPage", true))
        return false;
    const NuboUserInfo user = getNuboUserInfo();
    // A drive folder itself counts here, whereas isInCloudFolders() accepts only what lies inside
    // one.
    return user.signedIn && std::ranges::any_of(user.driveFolders, std::bind_front(isOrLiesIn, path));
}

} // namespace KNuboDlgHelper
