#pragma once

#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace cloud {

/// `patch` laid over `base`: objects merge, null removes, anything else replaces.
QJsonObject merged(QJsonObject base, const QJsonObject &patch);

/// No value when the file cannot be read.
std::optional<QByteArray> readFile(const QString &path);

/// Makes the folder that `path` lies in, with those above it. A failure is logged.
[[nodiscard]] bool makeFolderOf(const QString &path);

/// Replaces the file in one step, making its folders. A failure is logged, and its reason given in `error`.
[[nodiscard]] bool writeFile(const QString &path, const QByteArray &content, QString *error = nullptr);

/// A JSON object in a file that several threads and processes share. The file is read at every call; only its
/// last parse is kept, for as long as the content stays the same.
class JsonStore
{
public:
    explicit JsonStore(const QString &path);

    /// While one lives, reads on its thread take each file as they first found it: for a pass that reads much and
    /// must see one state. The stores' own writes still show.
    class Snapshot
    {
    public:
        Snapshot();
        ~Snapshot();
        Q_DISABLE_COPY_MOVE(Snapshot)

        struct Taken;

    private:
        std::unique_ptr<QHash<QString, Taken>> m_outer; ///< only the outermost one of a thread
    };

    QString path() const { return m_path; }
    /// False while the file exists and is not a JSON object. Reads then see an empty object, and writes fail.
    bool isReadable() const;
    /// Empty when the file is missing or cannot be read, which is logged.
    QJsonObject read() const;
    /// Another number whenever read() answers another content, the same while it answers the same: for what is worked
    /// out from the whole file, to be worked out again only when it changes. In a snapshot, that of what it took.
    quint64 generation() const;
    /// Where the content of generation `to` differs from that of `from`, a later one: for each change between them,
    /// the keys that lead to the one object that it changed, such as {"files", "900002"}. No value unless this
    /// process has read each of those changes and each lay in one object: then only the whole content can tell.
    std::optional<QList<QStringList>> changesBetween(quint64 from, quint64 to) const;

    /// The value at a path of keys, such as "session/userId".
    QJsonValue value(const QString &keys) const;
    /// Null removes the value. A failure says why in `error`, as edit() does.
    bool setValue(const QString &keys, const QJsonValue &value, QString *error = nullptr) const;
    bool merge(const QJsonObject &patch, QString *error = nullptr) const;

    /// Reads, changes and writes as one step, unless `change` answers false. It must not write to this store.
    /// A file that does not parse is left as it is, for its author to mend. When the file cannot be locked, read or
    /// written, `error` gets a sentence that names the file and the system's reason, such as a full disk; it stays
    /// empty when `change` declined.
    bool edit(const std::function<bool(QJsonObject &)> &change, QString *error = nullptr) const;

private:
    Snapshot::Taken take() const;

    QString m_path;
};

} // namespace cloud
