#include "syncprocess/cloud/jsonstore.h"

#include "os/namedmutex.h"
#include "os/wholefile.h"
#include "widgets/logger.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QMutex>

namespace cloud {
namespace {

constexpr char kLogModule[] = "cloud";

void assign(QJsonObject &object, QStringList keys, const QJsonValue &value)
{
    const QString key = keys.takeFirst();
    if (!keys.isEmpty()) {
        QJsonObject inner = object.value(key).toObject();
        assign(inner, keys, value);
        object.insert(key, inner);
    } else if (value.isNull()) {
        object.remove(key);
    } else {
        object.insert(key, value);
    }
}

/// The last parse of each store's file. A description of many files takes far longer to parse than to read.
class ParseCache
{
public:
    /// No value when the content is not a JSON object. What exists and does not parse is logged, once.
    std::optional<QJsonObject> object(const QString &path, const std::optional<QByteArray> &file)
    {
        const QByteArray content = file.value_or(QByteArray());
        {
            const QMutexLocker lock(&m_mutex);
            const auto known = m_entries.constFind(path);
            if (known != m_entries.cend() && known->content == content)
                return known->object;
        }
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(content, &error);
        if (!document.isObject()) {
            if (file) {
                const QString reason =
                    error.error == QJsonParseError::NoError ? QString("not an object") : error.errorString();
                KxLoggerLite::writeWarning(
                    kLogModule, QString("%1 cannot be read: %2 at offset %3").arg(path, reason).arg(error.offset));
            }
            remember(path, content, std::nullopt);
            return std::nullopt;
        }
        remember(path, content, document.object());
        return document.object();
    }

    void remember(const QString &path, const QByteArray &content, const std::optional<QJsonObject> &object)
    {
        const QMutexLocker lock(&m_mutex);
        m_entries.insert(path, {content, object});
    }

private:
    struct Entry
    {
        QByteArray content;
        std::optional<QJsonObject> object;
    };

    QMutex m_mutex;
    QHash<QString, Entry> m_entries;
};

ParseCache &parseCache()
{
    static ParseCache cache;
    return cache;
}

/// What the snapshot of this thread has read so far, by path.
thread_local QHash<QString, QJsonObject> *snapshotObjects = nullptr;

} // namespace

QJsonObject merged(QJsonObject base, const QJsonObject &patch)
{
    for (auto entry = patch.begin(); entry != patch.end(); ++entry) {
        if (entry->isNull())
            base.remove(entry.key());
        else if (entry->isObject())
            base.insert(entry.key(), merged(base.value(entry.key()).toObject(), entry->toObject()));
        else
            base.insert(entry.key(), *entry);
    }
    return base;
}

std::optional<QByteArray> readFile(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // What does not fit in one array reads as empty, without an error: such a file is unreadable, not empty.
    QByteArray content = file.readAll();
    if (content.size() != file.size() || file.error() != QFileDevice::NoError)
        return std::nullopt;
    return content;
}

bool makeFolderOf(const QString &path)
{
    const QString folder = QFileInfo(path).path();
    if (QDir().mkpath(folder))
        return true;
    KxLoggerLite::writeError(kLogModule, QString("Could not make the folder %1").arg(folder));
    return false;
}

bool writeFile(const QString &path, const QByteArray &content, QString *error)
{
    if (!makeFolderOf(path)) {
        if (error)
            *error = QString("its folder %1 cannot be made").arg(QFileInfo(path).path());
        return false;
    }
    return os::writeWholeFile(path, content, error);
}

JsonStore::JsonStore(const QString &path)
    : m_path(path)
{
}

JsonStore::Snapshot::Snapshot()
    : m_outer(snapshotObjects ? nullptr : new QHash<QString, QJsonObject>)
{
    if (m_outer)
        snapshotObjects = m_outer.get();
}

JsonStore::Snapshot::~Snapshot()
{
    if (m_outer)
        snapshotObjects = nullptr;
}

QJsonObject JsonStore::read() const
{
    if (snapshotObjects) {
        if (const auto taken = snapshotObjects->constFind(m_path); taken != snapshotObjects->cend())
            return *taken;
    }
    const QJsonObject object = parseCache().object(m_path, readFile(m_path)).value_or(QJsonObject());
    if (snapshotObjects)
        snapshotObjects->insert(m_path, object);
    return object;
}

bool JsonStore::isReadable() const
{
    const std::optional<QByteArray> content = readFile(m_path);
    return !content || parseCache().object(m_path, content).has_value();
}

QJsonValue JsonStore::value(const QString &keys) const
{
    QJsonValue value = read();
    for (const QString &key : keys.split('/'))
        value = value.toObject().value(key);
    return value;
}

bool JsonStore::setValue(const QString &keys, const QJsonValue &value, QString *error) const
{
    return edit(
        [&](QJsonObject &root) {
            assign(root, keys.split('/'), value);
            return true;
        },
        error);
}

bool JsonStore::merge(const QJsonObject &patch, QString *error) const
{
    return edit(
        [&](QJsonObject &root) {
            root = merged(root, patch);
            return true;
        },
        error);
}

bool JsonStore::edit(const std::function<bool(QJsonObject &)> &change, QString *error) const
{
    const auto refuse = [&](const QString &reason) {
        if (error)
            *error = QString("%1 cannot be %2").arg(m_path, reason);
        return false;
    };
    if (error)
        error->clear();
    os::NamedMutex mutex("store " + m_path);
    if (!mutex.lock())
        return refuse("locked: " + mutex.errorString());
    const std::optional<QByteArray> content = readFile(m_path);
    const std::optional<QJsonObject> before = parseCache().object(m_path, content);
    if (!before && (content || QFile::exists(m_path)))
        return refuse(content ? QString("read as a JSON object") : QString("read"));
    QJsonObject root = before.value_or(QJsonObject());
    if (!change(root))
        return false;
    const QByteArray written = QJsonDocument(root).toJson();
    if (QString reason; !writeFile(m_path, written, &reason))
        return refuse("written: " + reason);
    parseCache().remember(m_path, written, root);
    if (snapshotObjects)
        snapshotObjects->remove(m_path);
    return true;
}

} // namespace cloud
