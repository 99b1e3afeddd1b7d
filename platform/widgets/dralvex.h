#pragma once

#include "widgets/dralvexdata.h"

#include <QJsonObject>
#include <QMetaMethod>
#include <QMutex>
#include <QObject>
#include <QPointer>

#include <functional>

namespace khc {
/// The language caches of the configuration centre.
enum class ProjectType { General = 0, Commerce = 1, Assistant = 2 };
} // namespace khc

/// The client of the feature-configuration centre. It serves config/dralvex.json of the data folder and follows
/// changes of that file:
///
///     { "29716": { "useNewDetalPane": true }, "60/59369": [{ "enable_tabpanel2024": true }] }
///
/// A key is an item id, or a project and an item id. With "loading": true the centre has not delivered yet.
/// Data may be read on any thread. Watches belong to the user-interface thread, and name their slot as SLOT() does.
class KDralvex : public QObject
{
    Q_OBJECT

public:
    /// Null while there is no application.
    static KDralvex *getInstance();

    bool hasInitFinished() const;
    bool hasInitFinished(qint64 project) const;

    /// Null when there is no such item.
    KDralvexDataPtr getData(qint64 item) const;
    KDralvexDataPtr getData(qint64 project, qint64 item) const;

    /// Calls the slot once, when loading finishes. The second form passes it the project (qint64).
    void addInitFinishedWatch(QObject *receiver, const char *slot);
    void addInitFinishedWatch(qint64 project, QObject *receiver, const char *slot);

    /// Calls back with the project and true whenever it has been loaded, until `context` is destroyed or the
    /// connection is broken.
    QMetaObject::Connection subscribeProjectInit(int project, QObject *context,
                                                 std::function<void(int, bool)> callback);

    /// Calls the slot with (qint64 project, qint64 item) whenever the item changes; a single item's project is 0.
    void addWatch(qint64 item, QObject *receiver, const char *slot);
    void addWatch(qint64 project, qint64 item, QObject *receiver, const char *slot);
    void removeWatch(qint64 item, QObject *receiver, const char *slot);
    void removeWatch(qint64 project, qint64 item, QObject *receiver, const char *slot);

    /// Keeps a per-language text in the cloud configuration store, under "dralvex/i18n/<type>".
    void setI18nCacheToConfigCenter(const QString &text, khc::ProjectType type);

    /// Reads the file again and tells the watchers. A file that does not parse changes nothing.
    void reload();

signals:
    void initFinished();

private:
    struct Watch
    {
        qint64 project = 0;
        qint64 item = 0;
        QPointer<QObject> receiver;
        QMetaMethod slot;

        bool operator==(const Watch &) const = default;
    };

    KDralvex();
    void followFile();
    QJsonObject items() const;
    static void notify(const Watch &watch);

    mutable QMutex m_itemsMutex;
    QJsonObject m_items;
    QList<Watch> m_watches;
    QList<Watch> m_initWatches;
};
