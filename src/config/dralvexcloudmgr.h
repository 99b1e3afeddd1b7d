#pragma once

#include "config/cloudswitch.h"

#include <QMap>
#include <QObject>
#include <QPointer>

class KCloudDralvexProxy;

/// Answers cloud switches from the cloud configuration store, and has each item that is asked about copied there from
/// the configuration centre. The copy is made after the question, so the first answer in a process is what an earlier
/// run stored.
class KDraLvexCloudMgr : public QObject
{
    Q_OBJECT

public:
    static KDraLvexCloudMgr *instance();

    bool boolValue(const KDraLvexConfigCenterInfo &info, bool defaultValue);

private slots:
    void onInitDralvexCloudProxy(const KDraLvexConfigCenterInfo &info);

private:
    KDraLvexCloudMgr();
    void ensureProxy(const KDraLvexConfigCenterInfo &info);

    QMap<QString, QPointer<KCloudDralvexProxy>> m_proxies; ///< by "<project>_<item>"
};
