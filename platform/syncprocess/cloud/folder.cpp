#include "syncprocess/cloud/folder.h"

#include "os/folders.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

#include <algorithm>

namespace cloud {
namespace {

constexpr char kAccounts[] = "accounts";
constexpr char kGroups[] = "groups";
constexpr char kFiles[] = "files";
constexpr char kLastFileId[] = "lastFileId";
constexpr int kFileIdBase = 500000;
constexpr char kDisplaySeparator = '\\';

template <typename T>
std::optional<T> entryOf(const QJsonObject &root, const char *table, const QString &id)
{
    const QJsonValue attributes = root[table][id];
    if (!attributes.isObject())
        return std::nullopt;
    return T{{id, attributes.toObject()}};
}

template <typename T>
QList<T> entriesOf(const QJsonObject &root, const char *table)
{
    QList<T> entries;
    const QJsonObject byId = root[table].toObject();
    for (auto entry = byId.begin(); entry != byId.end(); ++entry)
        entries.append(T{{entry.key(), entry->toObject()}});
    return entries;
}

void store(QJsonObject &root, const File &file)
{
    QJsonObject files = root.value(kFiles).toObject();
    files.insert(file.id, file.attributes);
    root.insert(kFiles, files);
}

QStringList folderNames(const File &file)
{
    return file.folder().split('/', Qt::SkipEmptyParts);
}

bool hasValidPlace(const File &file)
{
    return std::ranges::all_of(folderNames(file) << file.groupId() << file.name(), isValidName);
}

QJsonObject versionAttributes(qint64 version, const QByteArray &content, const QString &modifier)
{
    return {{"version", version},
            {"size", content.size()},
            {"modifyTime", QDateTime::currentSecsSinceEpoch()},
            {"modifier", modifier}};
}

} // namespace

bool isValidName(const QString &name)
{
    return !name.isEmpty() && name != "." && name != ".." && !name.contains('/') && !name.contains(kDisplaySeparator)
           && !name.contains(QChar::Null);
}

Folder::Folder()
    : m_path(os::dataFolder() + "/cloud")
    , m_description(m_path + "/cloud.json")
{
}

bool Folder::isOffline() const
{
    return m_description.value("offline").toBool();
}

QJsonValue Folder::described(const char *table, const QString &method, const QString &fileId) const
{
    const QJsonValue own = file(fileId).value_or(File())[table][method];
    return own.isUndefined() ? m_description.value(table)[method] : own;
}

std::optional<Account> Folder::signedInAccount() const
{
    return account(m_description.value("session/userId").toString());
}

std::optional<Account> Folder::account(const QString &id) const
{
    return entryOf<Account>(m_description.read(), kAccounts, id);
}

QList<Account> Folder::accounts() const
{
    return entriesOf<Account>(m_description.read(), kAccounts);
}

Group Folder::group(const QString &id) const
{
    return entryOf<Group>(m_description.read(), kGroups, id).value_or(Group{{id, {}}});
}

QList<Group> Folder::groups() const
{
    return entriesOf<Group>(m_description.read(), kGroups);
}

qint64 Folder::usedSpace(const QString &groupId) const
{
    qint64 used = 0;
    for (const File &file : files()) {
        if (file.groupId() == groupId)
            used += file.size();
    }
    return used;
}

std::optional<File> Folder::file(const QString &id) const
{
    return entryOf<File>(m_description.read(), kFiles, id);
}

std::optional<File> Folder::fileNamed(const QString &name) const
{
    for (const File &file : files()) {
        if (file.name() == name)
            return file;
    }
    return std::nullopt;
}

QList<File> Folder::files() const
{
    return entriesOf<File>(m_description.read(), kFiles);
}

QString Folder::contentPath(const File &file, qint64 version) const
{
    if (version != 0 && version != file.version())
        return QString("%1/versions/%2/%3").arg(m_path, file.id, QString::number(version));
    return QDir::cleanPath(QString("%1/files/%2/%3/%4").arg(m_path, file.groupId(), file.folder(), file.name()));
}

QString Folder::displayFolder(const File &file) const
{
    return (QStringList(group(file.groupId()).name()) + folderNames(file)).join(kDisplaySeparator);
}

QString Folder::displayPath(const File &file) const
{
    return displayFolder(file) + kDisplaySeparator + file.name();
}

QString Folder::displayPath(const File &file, const Group &group)
{
    return (QStringList(group.name()) + folderNames(file) << file.name()).join(kDisplaySeparator);
}

QString Folder::fileAt(const QStringList &keys)
{
    return keys.size() == 2 && keys.first() == QLatin1String(kFiles) ? keys.last() : QString();
}

QString Folder::idPath(const File &file) const
{
    // A folder is only a name here, so its id follows from where it lies.
    QStringList ids(file.groupId());
    for (const QString &name : folderNames(file))
        ids.append(QString::number(qHash(ids.last() + '/' + name)));
    return ids.join(kDisplaySeparator);
}

std::optional<File> Folder::addFile(const QString &name, const QByteArray &content, const QJsonObject &attributes) const
{
    const Account creator = signedInAccount().value_or(accounts().value(0));
    File file{{{}, versionAttributes(1, content, creator.name())}};
    file.attributes = merged(file.attributes, {{"groupId", creator.groupId()}, {"ownerId", creator.id}});
    file.attributes = merged(file.attributes, attributes);
    file.attributes.insert("name", name);

    const bool added = hasValidPlace(file) && m_description.edit([&](QJsonObject &root) {
        const int id = root.value(kLastFileId).toInt(kFileIdBase) + 1;
        file.id = QString::number(id);
        root.insert(kLastFileId, id);
        store(root, file);
        return !QFile::exists(contentPath(file)) && writeFile(contentPath(file), content);
    });
    return added ? std::optional(file) : std::nullopt;
}

bool Folder::editFile(const QString &id, const std::function<bool(File &)> &change) const
{
    return m_description.edit([&](QJsonObject &root) {
        std::optional<File> file = entryOf<File>(root, kFiles, id);
        if (!file || !change(*file))
            return false;
        store(root, *file);
        return true;
    });
}

bool Folder::updateFile(const QString &id, const QJsonObject &patch) const
{
    return editFile(id, [&](File &file) {
        file.attributes = merged(file.attributes, patch);
        return true;
    });
}

bool Folder::moveFile(const QString &id, const QString &groupId, const QString &folder, const QString &name) const
{
    QString from;
    QString to;
    const bool moved = editFile(id, [&](File &file) {
        from = contentPath(file);
        file.attributes = merged(file.attributes, {{"groupId", groupId}, {"folder", folder}, {"name", name}});
        to = contentPath(file);
        return hasValidPlace(file) && (from == to || (makeFolderOf(to) && QFile::rename(from, to)));
    });
    // The description may not have taken the new place, and the content has to be where it says.
    if (!moved && from != to && QFile::exists(to) && !QFile::exists(from))
        QFile::rename(to, from);
    return moved;
}

bool Folder::addVersion(const QString &id, const QByteArray &content, const QString &modifier) const
{
    return editFile(id, [&](File &file) {
        const File before = file;
        QJsonArray history = before["history"].toArray();
        history.append(QJsonObject{{"version", before.version()},
                                   {"size", before.size()},
                                   {"modifyTime", before.modifyTime()},
                                   {"modifier", before.modifier()}});
        file.attributes = merged(file.attributes, versionAttributes(before.version() + 1, content, modifier));
        file.attributes.insert("history", history);

        const std::optional<QByteArray> previous = readFile(contentPath(before));
        return previous && writeFile(contentPath(file, before.version()), *previous)
               && writeFile(contentPath(file), content);
    });
}

} // namespace cloud
