#include "syncprocess/cloud/operations.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QSysInfo>

namespace cloud {
namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("cloud", text);
}

Refusal spaceFull(const Account &account, const Group &group)
{
    if (!group.companyId().isEmpty())
        return {UploadError::EnterpriseSpaceFull, tr("The company's cloud space is full")};
    // The add-in recognises this text.
    if (group.ownerId() != account.id)
        return {UploadError::SpaceFull, "The cloud space of this team owner is full"};
    return {UploadError::SpaceFull, tr("The cloud space is full")};
}

} // namespace

QString freeName(const QString &directory, const QString &name)
{
    const QFileInfo parts(name);
    const QString suffix = parts.suffix().isEmpty() ? QString() : QString('.' + parts.suffix());
    QString candidate = name;
    for (int number = 2; QDir(directory).exists(candidate); ++number)
        candidate = QString("%1 (%2)%3").arg(parts.completeBaseName(), QString::number(number), suffix);
    return candidate;
}

std::optional<File> addUnderFreeName(const Folder &cloud, const Account &account, const QString &folder,
                                     const QString &name, const QByteArray &content)
{
    const QJsonObject place{{"groupId", account.groupId()}, {"folder", folder}};
    return cloud.addFile(freeName(cloud.contentPath(File{{{}, place}}), name), content, place);
}

QString backupFolder()
{
    return "Backups/" + QSysInfo::machineHostName();
}

bool isLocked(const Group &group)
{
    return group.type() == "secret" && group["locked"].toBool(true);
}

bool isSpaceOf(const Group &group, const Account &account)
{
    if (account.id.isEmpty() || group.id.isEmpty())
        return false;
    if (group.id == account.groupId() || group.ownerId() == account.id)
        return true;
    const bool isPersonal = group.type().endsWith("special") || group.type() == "secret";
    return !isPersonal && (group.companyId().isEmpty() || group.companyId() == account.companyId());
}

bool isVisibleTo(const Folder &cloud, const File &file, const Account &account)
{
    return isVisibleTo(cloud.group(file.groupId()), file, account);
}

bool isVisibleTo(const Group &group, const File &file, const Account &account)
{
    return (!account.id.isEmpty() && file.ownerId() == account.id) || isSpaceOf(group, account);
}

std::optional<Entry> versionOf(const File &file, qint64 version)
{
    if (version == file.version())
        return file;
    for (const QJsonValue earlier : file["history"].toArray()) {
        if (const Entry entry{file.id, earlier.toObject()}; entry.number("version") == version)
            return entry;
    }
    return std::nullopt;
}

bool hasRoomFor(const Folder &cloud, const Group &group, qint64 size)
{
    const std::optional<Account> owner = cloud.account(group.ownerId());
    if (!owner)
        return true;
    for (const Group &owned : cloud.groups()) {
        if (owned.ownerId() == owner->id)
            size += cloud.usedSpace(owned.id);
    }
    return size <= owner->totalSpace();
}

std::optional<Refusal> refusalToStore(const Folder &cloud, const Account &account, const std::optional<File> &file,
                                      qint64 size)
{
    if (cloud.isOffline())
        return Refusal();
    if (account["cloudRestricted"].toBool() || (file && !file->allows(account.id, "update")))
        return Refusal{UploadError::NoRights, tr("You may not change this file in the cloud")};
    if (const qint64 limit = account.privilege("filesize_limit"); limit > 0 && size > limit)
        return Refusal{UploadError::FileSizeLimit, tr("The file is larger than this account may upload")};
    const Group group = cloud.group(file ? file->groupId() : account.groupId());
    if (!hasRoomFor(cloud, group, size - (file ? file->size() : 0)))
        return spaceFull(account, group);
    return std::nullopt;
}

} // namespace cloud
