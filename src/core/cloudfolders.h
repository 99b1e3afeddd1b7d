#pragma once

#include <QString>

// What kind of place a local path is. Folders come from the current-user record as it is now; they match at the start
// of the path, at a folder boundary and in any letter case.
namespace KNuboDlgHelper {

/// `path` with native separators and without ".", ".." or doubled separators: the form in which paths compare.
QString pathForm(const QString &path);

/// `folder` in its path form, with a separator at its end.
QString folderForm(const QString &folder);

/// In a cache, sync folder or drive of the signed-in user.
bool isInCloudFolders(const QString &path);

bool isInLocalSyncFolder(const QString &path);
/// That sync folder, as the record spells it; empty when there is none.
QString getLocalSyncFolderOf(const QString &path);
/// On the desktop, when the desktop itself is a sync folder.
bool isInDesktopSyncFolder(const QString &path);

bool isInAppCacheFolder(const QString &path);
bool isInUserCacheFolder(const QString &path);
/// As `isInUserCacheFolder`, and true for the folder itself too.
bool startsWithUserCacheFolder(const QString &path);

/// Whether this is the temporary copy of a shared file: <temp>/nuboshare/<number>/<name>.
bool isNuboShareTempFile(const QString &path);

/// Drive mode is on, and the drive is up.
bool isDriveModeSupported();
/// In one of the signed-in user's drive folders, when the loading page is to handle those.
bool isDriveLocalFile(const QString &path);

} // namespace KNuboDlgHelper
