#include "syncprocess/cloud/jsonstore.h"

#include "os/folderwatch.h"
#include "os/namedmutex.h"
#include "os/wholefile.h"
#include "syncprocess/cloud/reparse.h"
#include "widgets/logger.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QMutex>

namespace cloud {
namespace {

constexpr char kLogModule[] = "cloud";
/// Changes of a file that are told by where they lie, for those who follow the file from change to change.
constexpr int kToldChanges = 64;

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

/// The last parse of each store's file. A description of many files takes far longer to parse than to read, and far
/// longer to read than to be told that it has not changed: what the system tells of the files is taken first, and a
/// file that nobody has touched since its last parse is not read again, and of one that changed in one place only that
/// place is parsed again. Where the system does not tell, every read goes to the disk.
class ParseCache
{
public:
    /// The file as it is now; no value when it is not a JSON object. While it is being written in place, and does not
    /// parse yet, the last parse stands for it until its writer has closed it.
    /// `generation` is that of the answer, as generation() tells it.
    std::optional<QJsonObject> current(const QString &path, quint64 *generation = nullptr)
    {
        {
            const QMutexLocker lock(&m_mutex);
            m_stale.unite(m_changes.takeChanges());
            const auto known = m_entries.constFind(path);
            if (known != m_entries.cend() && known->watched && !m_stale.contains(path)
                && !m_changes.isBeingWritten(path)) {
                if (generation)
                    *generation = known->generation;
                return known->object;
            }
            m_stale.remove(path);
        }
        // Before the read, so that any change after it is told of.
        const bool watched = m_changes.add(path);
        return object(path, readFile(path), watched, generation);
    }

    /// No value when the content is not a JSON object. What exists and does not parse is logged, once.
    std::optional<QJsonObject> object(const QString &path, const std::optional<QByteArray> &file, bool watched = false,
                                      quint64 *generation = nullptr)
    {
        const QByteArray content = file.value_or(QByteArray());
        quint64 taken = 0;
        const auto answer = [&](const std::optional<QJsonObject> &parsed) {
            if (generation)
                *generation = taken;
            return parsed;
        };
        QByteArray before;
        std::optional<QJsonObject> parsedBefore;
        std::optional<TextShape> shape;
        quint64 beforeGeneration = 0;
        {
            const QMutexLocker lock(&m_mutex);
            const auto known = m_entries.find(path);
            if (known != m_entries.end() && known->content == content) {
                known->watched = watched;
                if (generation)
                    *generation = known->generation;
                return known->object;
            }
            if (known != m_entries.end() && known->object) {
                before = known->content;
                parsedBefore = known->object;
                shape = known->shape;
                beforeGeneration = known->generation;
            }
        }
        if (parsedBefore && file) {
            // Walked once after a whole parse; each change leaves the shape of its text for the next.
            if (!shape)
                shape = TextShape::of(before);
            if (std::optional<Reparse> changed = reparsedChange(before, *parsedBefore, *shape, content)) {
                taken = remember(path, file, changed->object, watched,
                                 Step{beforeGeneration, std::move(changed->keys), std::move(changed->shape)});
                return answer(changed->object);
            }
        }
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(content, &error);
        if (!document.isObject()) {
            if (file) {
                if (std::optional<QJsonObject> kept; isKeptWhileWritten(path, kept, taken))
                    return answer(kept);
                const QString reason =
                    error.error == QJsonParseError::NoError ? QString("not an object") : error.errorString();
                KxLoggerLite::writeWarning(
                    kLogModule, QString("%1 cannot be read: %2 at offset %3").arg(path, reason).arg(error.offset));
            }
            taken = remember(path, file, std::nullopt, watched);
            return answer(std::nullopt);
        }
        taken = remember(path, file, document.object(), watched);
        return answer(document.object());
    }

    /// Whether the file exists and did not parse, the last time that it was read.
    bool isBroken(const QString &path)
    {
        const QMutexLocker lock(&m_mutex);
        const auto known = m_entries.constFind(path);
        return known != m_entries.cend() && known->exists && !known->object;
    }

    /// A change that lay in one object, from the content of generation `from`.
    struct Step
    {
        quint64 from = 0;
        QStringList keys; ///< that lead to the object
        TextShape shape;  ///< of the new content
    };

    /// Also for a write of this process: the file holds `content` from now on, whatever the records about it still
    /// say. Answers the generation of `content`.
    quint64 remember(const QString &path, const std::optional<QByteArray> &content,
                     const std::optional<QJsonObject> &object, bool watched = false,
                     std::optional<Step> step = std::nullopt)
    {
        const QMutexLocker lock(&m_mutex);
        const auto known = m_entries.constFind(path);
        const bool same = known != m_entries.cend() && known->exists == content.has_value()
                          && known->content == content.value_or(QByteArray());
        const quint64 generation = same ? known->generation : ++m_generations;
        Entry entry{content.value_or(QByteArray()), object, watched, content.has_value(), generation, {}, {}};
        if (known != m_entries.cend())
            entry.told = known->told;
        if (same) {
            entry.shape = known->shape;
        } else if (step && known != m_entries.cend() && known->generation == step->from) {
            // Another thread may have read the file meanwhile: a step tells only from the content before it.
            entry.shape = step->shape;
            entry.told.append({step->from, generation, step->keys});
        } else {
            entry.told.clear();
        }
        while (entry.told.size() > kToldChanges)
            entry.told.removeFirst();
        m_entries.insert(path, entry);
        return generation;
    }

    /// As JsonStore::changesBetween() tells.
    std::optional<QList<QStringList>> changesBetween(const QString &path, quint64 from, quint64 to)
    {
        const QMutexLocker lock(&m_mutex);
        const auto known = m_entries.constFind(path);
        if (known == m_entries.cend() || from > to)
            return std::nullopt;
        QList<QStringList> changes;
        quint64 reached = from;
        // Each leads on from the one before it.
        for (const Told &told : known->told) {
            if (reached == to)
                break;
            if (told.from == reached) {
                changes.append(told.keys);
                reached = told.generation;
            }
        }
        return reached == to ? std::optional(changes) : std::nullopt;
    }

private:
    /// A change that lay in one object, told by the generation that it led to.
    struct Told
    {
        quint64 from = 0;
        quint64 generation = 0;
        QStringList keys;
    };

    struct Entry
    {
        QByteArray content;
        std::optional<QJsonObject> object;
        bool watched = false; ///< told of since `content` was read
        bool exists = false;
        quint64 generation = 0;
        std::optional<TextShape> shape; ///< of `content`, once it has been walked
        QList<Told> told;               ///< the last changes that led to `content`, each from the one before
    };

    /// Whether what was read before stands while the file is still being written: the last parse, or, for a file
    /// that is being made, none.
    bool isKeptWhileWritten(const QString &path, std::optional<QJsonObject> &kept, quint64 &generation)
    {
        const QMutexLocker lock(&m_mutex);
        const auto known = m_entries.constFind(path);
        if (known == m_entries.cend() || (known->exists && !known->object) || !m_changes.isBeingWritten(path))
            return false;
        // Read again once it is closed.
        m_stale.insert(path);
        kept = known->object;
        generation = known->generation;
        return true;
    }

    QMutex m_mutex;
    os::FileChanges m_changes;
    QSet<QString> m_stale; ///< changed since their entry was read
    quint64 m_generations = 0;
    QHash<QString, Entry> m_entries;
};

ParseCache &parseCache()
{
    static ParseCache cache;
    return cache;
}

} // namespace

struct JsonStore::Snapshot::Taken
{
    QJsonObject object;
    quint64 generation = 0;
};

namespace {

/// What the snapshot of this thread has read so far, by path. In the static block of thread-local storage, also where
/// a tool loads this library late: a late library's own blocks are met by the leak checker's scan at the end, which
/// reads some of them wrongly and crashes the process it checks.
__attribute__((tls_model("initial-exec"))) thread_local QHash<QString, JsonStore::Snapshot::Taken> *snapshotObjects =
    nullptr;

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
    : m_outer(snapshotObjects ? nullptr : new QHash<QString, Taken>)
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
    return take().object;
}

JsonStore::Snapshot::Taken JsonStore::take() const
{
    if (snapshotObjects) {
        if (const auto taken = snapshotObjects->constFind(m_path); taken != snapshotObjects->cend())
            return *taken;
    }
    Snapshot::Taken taken;
    taken.object = parseCache().current(m_path, &taken.generation).value_or(QJsonObject());
    if (snapshotObjects)
        snapshotObjects->insert(m_path, taken);
    return taken;
}

bool JsonStore::isReadable() const
{
    parseCache().current(m_path);
    return !parseCache().isBroken(m_path);
}

quint64 JsonStore::generation() const
{
    return take().generation;
}

std::optional<QList<QStringList>> JsonStore::changesBetween(quint64 from, quint64 to) const
{
    return parseCache().changesBetween(m_path, from, to);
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
