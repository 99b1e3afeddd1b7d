#pragma once

#include "widgets/dralvexdata.h"

#include <QObject>
#include <QVariantMap>

/// Copies one item of the configuration centre into the cloud configuration store, as soon as its project is loaded.
class KCloudDralvexProxy : public QObject
{
    Q_OBJECT

public:
    /// With `watchUpdates` it also copies every later change.
    explicit KCloudDralvexProxy(QObject *parent, bool watchUpdates = false);

    /// The item's keys are stored behind `prefix`. False for an id below 1 or an empty prefix.
    bool init(qint64 project, qint64 item, const QString &prefix);

private slots:
    void onAppQuit();
    void onWatchDvxDataInitEvent(qint64 project, bool succeeded);
    void onWatchDvxDataUpdateEvent(qint64 project, qint64 item);

private:
    void load();
    KDralvexValueMap readValues(qint64 item) const;
    static QVariantMap toVariantMap(const KDralvexValueMap &values);
    static QVariant valueToVariant(const KDralvexValuePtr &value);
    void writeToCloudConfig(const QVariantMap &values) const;

    qint64 m_project = 0;
    qint64 m_item = 0;
    QString m_prefix;
    const bool m_watchUpdates;
    QMetaObject::Connection m_initSubscription;
};
