#pragma once

#include <QString>

#include <functional>

namespace os {

/// The one folder that holds settings, configuration and user data: $KNUBO_HOME, or "knubo" in the user's data folder.
QString dataFolder();

/// The data folder of a process whose environment `variable` reads (empty where a variable is not set), started in
/// `workingFolder`, against which a relative $KNUBO_HOME counts: the rule of dataFolder() for any process.
QString dataFolderFor(const std::function<QString(const char *)> &variable,
                      const std::function<QString()> &workingFolder);

/// The folder of the programs, libraries and add-ons: $KNUBO_INSTALL_DIR, or the running program's folder.
QString installFolder();

/// The file that holds the settings of `application`, whose name counts in any letter case.
QString settingsFile(const QString &application);

/// The configuration file `name`.
QString configFile(const QString &name);

/// What tells that a file has been written: the time of its last change, to the nanosecond, and its size.
struct FileStamp
{
    qint64 modified = 0;
    qint64 size = -1; ///< -1 for a file that is not there
    bool operator==(const FileStamp &) const = default;
};
FileStamp fileStamp(const QString &path);

/// The folder of locks and sockets. Like those of settings and configuration, only this user can enter it.
QString runtimeFolder();

/// A file in that folder for the lock or marker `name`. Any text is a valid name.
QString runtimeFile(const QString &name);

/// `folder` with its links resolved, so that one folder under two names is one; one that is not there as it is named.
QString resolvedFolder(const QString &folder);

/// A name of safe characters for a system-wide object, shared only by processes with the same data folder.
QString scopedName(const QString &name);

/// The address of the local socket `name`, shared only by processes with the same data folder.
QString socketPath(const QString &name);

} // namespace os
