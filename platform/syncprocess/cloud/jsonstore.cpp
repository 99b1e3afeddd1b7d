#include "syncprocess/cloud/jsonstore.h"

#include "os/namedmutex.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>

namespace cloud {
namespace {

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
    return file.readAll();
}

bool writeFile(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    return QDir().mkpath(QFileInfo(path).path()) && file.open(QIODevice::WriteOnly)
           && file.write(content) == content.size() && file.commit();
}

JsonStore::JsonStore(const QString &path)
    : m_path(path)
{
}

QJsonObject JsonStore::read() const
{
    return QJsonDocument::fromJson(readFile(m_path).value_or(QByteArray())).object();
}

QJsonValue JsonStore::value(const QString &keys) const
{
    QJsonValue value = read();
    for (const QString &key : keys.split('/'))
        value = value.toObject().value(key);
    return value;
}

bool JsonStore::setValue(const QString &keys, const QJsonValue &value) const
{
    return edit([&](QJsonObject &root) {
        assign(root, keys.split('/'), value);
        return true;
    });
}

bool JsonStore::merge(const QJsonObject &patch) const
{
    return edit([&](QJsonObject &root) {
        root = merged(root, patch);
        return true;
    });
}

bool JsonStore::edit(const std::function<bool(QJsonObject &)> &change) const
{
    os::NamedMutex mutex("store " + m_path);
    if (!mutex.lock())
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(readFile(m_path).value_or(QByteArray()));
    if (!document.isObject() && QFile::exists(m_path))
        return false;
    QJsonObject root = document.object();
    return change(root) && writeFile(m_path, QJsonDocument(root).toJson());
}

} // namespace cloud
