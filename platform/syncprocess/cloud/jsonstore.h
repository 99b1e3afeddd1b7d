#pragma once

#include <QJsonObject>
#include <QString>

#include <functional>
#include <optional>

namespace cloud {

/// `patch` laid over `base`: objects merge, null removes, anything else replaces.
QJsonObject merged(QJsonObject base, const QJsonObject &patch);

/// No value when the file cannot be read.
std::optional<QByteArray> readFile(const QString &path);

/// Replaces the file in one step, making its folders.
[[nodiscard]] bool writeFile(const QString &path, const QByteArray &content);

/// A JSON object in a file that several threads and processes share. Nothing is kept in memory.
class JsonStore
{
public:
    explicit JsonStore(const QString &path);

    QString path() const { return m_path; }
    QJsonObject read() const;

    /// The value at a path of keys, such as "session/userId".
    QJsonValue value(const QString &keys) const;
    /// Null removes the value.
    bool setValue(const QString &keys, const QJsonValue &value) const;
    bool merge(const QJsonObject &patch) const;

    /// Reads, changes and writes as one step, unless `change` answers false. It must not write to this store.
    /// A file that does not parse is left as it is, for its author to mend.
    bool edit(const std::function<bool(QJsonObject &)> &change) const;

private:
    QString m_path;
};

} // namespace cloud
