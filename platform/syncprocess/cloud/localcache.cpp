#include "syncprocess/cloud/localcache.h"

#include "os/folders.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace cloud {
namespace {

constexpr char kState[] = "state";
constexpr char kChecksum[] = "checksum";

QString cacheRoot()
{
    return os::dataFolder() + "/cache";
}

/// Read piece by piece: a copy of more than 2 GiB does not fit in one array, and would hash as an empty one.
QString checksumOf(const QString &path)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (QFile file(path); file.open(QIODevice::ReadOnly))
        hash.addData(&file);
    return hash.result().toHex();
}

bool isEarlier(const File &file, qint64 version)
{
    return version != 0 && version != file.version();
}

void overlay(CloudItemData &item, const QJsonValue &values)
{
    const QJsonObject object = values.toObject();
    for (auto entry = object.begin(); entry != object.end(); ++entry)
        item.insert(entry.key(), entry->toVariant().toString());
}

void describeFile(CloudItemData &item, const Folder &cloud, const File &file)
{
    using namespace itemkey;
    const Group group = cloud.group(file.groupId());
    item[kFileId] = file.id;
    item[kGroupId] = group.id;
    item[kGroupCorpId] = group.companyId();
    item[kGroupCreatorName] = cloud.account(group.ownerId()).value_or(Account()).name();
    item[kVirtualPath] = cloud.displayPath(file);
    item[kModifier] = file.modifier();
    item.setNumber(kFileVersion, file.version());
    item.setNumber(kFileVersionTime, file.modifyTime());
    item.setNumber(kLastModify, file.modifyTime());
    item.setNumber(kFileSize, file.size());
}

} // namespace

LocalCache::LocalCache(const QString &userId)
    : m_userId(userId)
    , m_folder(cacheRoot() + '/' + userId)
    , m_copies(m_folder + "/copies.json")
{
}

QString LocalCache::appFolder()
{
    return cacheRoot() + "/app";
}

QString LocalCache::pathFor(const File &file, qint64 version) const
{
    const QString versionPart = isEarlier(file, version) ? "-v" + QString::number(version) : QString();
    return m_folder + '/' + file.id + versionPart + '/' + file.name();
}

QString LocalCache::fetch(const File &file, qint64 version) const
{
    const QString path = pathFor(file, version);
    if (const auto copy = copyAt(path); copy && hasLocalChanges(*copy))
        return path;
    const std::optional<QByteArray> content = readFile(m_cloud.contentPath(file, version));
    return content && writeFile(path, *content) && link(path, file, version) ? path : QString();
}

bool LocalCache::link(const QString &path, const File &file, qint64 version) const
{
    // The checksum is that of the cloud's bytes: the copy may have been saved again while it was uploading.
    return store(path, {{"fileId", file.id},
                        {"version", version != 0 ? version : file.version()},
                        {"history", isEarlier(file, version)},
                        {kChecksum, checksumOf(m_cloud.contentPath(file, version))},
                        {kState, QJsonObject()}});
}

bool LocalCache::relink(const QString &oldPath, const QString &newPath) const
{
    return m_copies.edit([&](QJsonObject &copies) {
        const QJsonValue record = copies.take(oldPath);
        copies.insert(newPath, record);
        return record.isObject();
    });
}

bool LocalCache::forget(const QString &path) const
{
    return m_copies.merge({{path, QJsonValue::Null}});
}

bool LocalCache::store(const QString &path, const QJsonObject &patch) const
{
    return m_copies.edit([&](QJsonObject &copies) {
        QJsonObject record = copies.value(path).toObject();
        record.remove(kState);
        copies.insert(path, merged(record, patch));
        return true;
    });
}

/// A page renames its copy before it tells us, and may never get to: by then this process may be gone, or the account
/// signed out. A copy that has gone from its file's folder, beside one new file there, is that file.
void LocalCache::followRenames() const
{
    const QJsonObject records = m_copies.read();
    for (auto record = records.begin(); record != records.end(); ++record) {
        const QFileInfo old(record.key());
        if (old.exists() || QFileInfo(old.path()).path() != m_folder)
            continue;
        QStringList unknown;
        for (const QFileInfo &file : old.dir().entryInfoList(QDir::Files)) {
            if (file.suffix() == old.suffix() && !records.contains(file.filePath()))
                unknown << file.filePath();
        }
        if (unknown.size() == 1)
            relink(record.key(), unknown.first());
    }
}

std::optional<LocalCopy> LocalCache::copyAt(const QString &path) const
{
    followRenames();
    const QJsonValue record = m_copies.read().value(path);
    if (!record.isObject())
        return std::nullopt;
    return LocalCopy{{path, record.toObject()}};
}

QList<LocalCopy> LocalCache::copies() const
{
    followRenames();
    QList<LocalCopy> list;
    const QJsonObject records = m_copies.read();
    for (auto record = records.begin(); record != records.end(); ++record)
        list.append(LocalCopy{{record.key(), record->toObject()}});
    return list;
}

bool LocalCache::hasLocalChanges(const LocalCopy &copy) const
{
    return QFile::exists(copy.path()) && checksumOf(copy.path()) != copy.text(kChecksum);
}

bool LocalCache::setState(const QString &path, const CloudItemData &state) const
{
    QJsonObject values;
    for (auto entry = state.begin(); entry != state.end(); ++entry)
        values.insert(entry.key(), entry.value());
    return store(path, {{kState, values}});
}

CloudItemData LocalCache::itemData(const LocalCopy &copy) const
{
    using namespace itemkey;
    CloudItemData item;
    item[kFilePath] = copy.path();
    // The owner of a copy is the account that fetched it, whoever made the file.
    item[kOwnerUserId] = m_userId;
    item[kOwnerCompanyId] = m_cloud.account(m_userId).value_or(Account()).companyId();
    item.setNumber(kFileState, FileState::Idle);
    if (const std::optional<File> file = m_cloud.file(copy.fileId())) {
        describeFile(item, m_cloud, *file);
        if (copy.version() < file->version()) {
            item.setNumber(kIsOldVersion, 1);
            item.setNumber(kOldFileVersion, copy.version());
            item.setNumber(kNewVersionFileModify, file->modifyTime());
        }
        if (file->staysInCache(m_userId))
            item.setNumber(kNoLand, 1);
        if (copy.isHistory())
            item.setNumber(kHistoryId, copy.version());
        overlay(item, (*file)["itemData"]);
    }
    overlay(item, copy[kState]);
    return item;
}

} // namespace cloud
