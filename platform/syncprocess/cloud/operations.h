#pragma once

// What several topics of the sync process decide about the cloud in the same way.

#include "shell/clouditemdata.h"
#include "syncprocess/cloud/folder.h"

namespace cloud {

/// `name`, or else the first of "name (2).ext", "name (3).ext", ... that nothing in the directory has.
QString freeName(const QString &directory, const QString &name);

/// Adds a file to that folder of the account's own space, under a free name.
std::optional<File> addUnderFreeName(const Folder &cloud, const Account &account, const QString &folder,
                                     const QString &name, const QByteArray &content);

/// The folder of an account's own space that takes this device's backups.
QString backupFolder();

/// Whether the group is a secret folder that has not been unlocked.
bool isLocked(const Group &group);

/// Whether the account works in the group: its own space or secret folder, a team's space, or its company's.
bool isSpaceOf(const Group &group, const Account &account);
/// Whether the account sees the file: it lies in one of the account's spaces, or the account owns it.
bool isVisibleTo(const Folder &cloud, const File &file, const Account &account);
/// The same, with the file's group looked up already.
bool isVisibleTo(const Group &group, const File &file, const Account &account);

/// The entry of a version, the newest included: "version", "size", "modifyTime" and "modifier".
std::optional<Entry> versionOf(const File &file, qint64 version);

/// Why the cloud does not take some bytes. A code of None with no message stands for a cloud that cannot be reached.
struct Refusal
{
    UploadError error = UploadError::None;
    QString message;
};

/// Whether `size` more bytes fit the space of the group's owner.
bool hasRoomFor(const Folder &cloud, const Group &group, qint64 size);

/// No value when the account may store `size` bytes: as a new version of `file`, or without one in its own space.
std::optional<Refusal> refusalToStore(const Folder &cloud, const Account &account, const std::optional<File> &file,
                                      qint64 size);

} // namespace cloud
