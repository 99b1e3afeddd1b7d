#pragma once

#include "support/files.h"
#include "widgets/dralvex.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

namespace test {

/// Changes one entry of the configuration centre's file, and leaves it to the client to notice.
inline void writeConfigEntry(const QString &key, const QJsonValue &value)
{
    const QString path = homePath("config/dralvex.json");
    QJsonObject entries = QFile::exists(path) ? QJsonDocument::fromJson(readFile(path)).object() : QJsonObject();
    entries.insert(key, value);
    writeFile(path, QJsonDocument(entries).toJson());
}

/// Delivers an item at once. `id` is "29716" for a single item and "60/59369" for a project's.
inline void setConfigItem(const QString &id, const QJsonObject &values)
{
    writeConfigEntry(id, values);
    KDralvex::getInstance()->reload();
}

/// Makes the configuration centre one that is still loading, or lets it finish.
inline void setConfigLoading(bool loading)
{
    writeConfigEntry("loading", loading);
    KDralvex::getInstance()->reload();
}

} // namespace test
