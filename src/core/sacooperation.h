#pragma once

#include <QString>

namespace KNuboDlgQuon {
class KNubodlgQuonApiProxy;
}

/// What the share-and-cooperation flows ask about settings, accounts and folders. All but `getQuonApiProxy` may be
/// called on any thread.
namespace SACooperation {

// Milliseconds, read once per process.
int getWaitLoginTime();
int getReadDbTime();
int getRequestTime();
int getRequestTimeLocalFileOpen();
quint64 getDataExpiredTime();

// The "last" account is the one that was used last, which is known before the current one has signed in. An id is
// empty unless its account is signed in.
QString getCurrentUserId();
QString getLastUserId();
/// The current user's id, or else the last user's.
QString getUserId();
bool isCurrentUserLogin();
bool isLastUserLogin();
bool isCurrentOrLastUserLogin();
bool isCurrentUserCompany();
bool isCurrentOrLastUserCompany();

/// Whether `folder`, closed by a separator, stands anywhere in `path`, in any letter case and with either separator.
bool isPathInFolder(const QString &path, const QString &folder);
QString getCacheFileRoot(const QString &userId);
/// Whether the file lies in that user's cache, or in the drive or the sync root, whichever is in use.
bool checkIsCloudFile(const QString &userId, const QString &filePath);
/// Whether the file lies on the desktop while the user has desktop sync on.
bool checkIsDeskSyncFile(const QString &filePath);

/// The folder of the add-in's own file, with its closing separator.
QString getModuleDirPath();

/// The singleton's web-API kit client; null without the singleton.
KNuboDlgQuon::KNubodlgQuonApiProxy *getQuonApiProxy();

} // namespace SACooperation

// Read once per process.
bool isSupportShareAndCooperation();
bool isSupportShareAndCooperationV2();

/// Whether files in a cloud group of this type can be co-edited.
bool isSupportGroupType(const QString &groupType, bool includeTemporary);

/// Whether the component ("tyx", "ygo" or "zov") co-edits files with this suffix.
bool isSupportOfficeFile(const QString &component, const QString &suffix, bool ignoreSuffix);
