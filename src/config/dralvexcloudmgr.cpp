/*
 * Answers a switch from the store straight away and queues the creation of the proxy that
 * refreshes the store for later questions.
 */
#include "config/dralvexcloudmgr.h"

#include "config/clouddralvexproxy.h"
#include "runtime/kcc.h"

KDraLvexCloudMgr::KDraLvexCloudMgr()
{
    // A queued call has to copy its argument, which Qt can do only for a registered type.
    qRegisterMetaType<KDraLvexConfigCenterInfo>("KDraLvexConfigCenterInfo");
}

KDraLvexCloudMgr *KDraLvexCloudMgr::instance()
{
    static KDraLvexCloudMgr manager;
    return &manager;
}

bool KDraLvexCloudMgr::boolValue(const KDraLvexConfigCenterInfo &info, bool defaultValue)
{
    if (!info.isValid())
        return defaultValue;
    ensureProxy(info);
    const QVariant value = nxl::kcc::value(info.prefix + info.key, defaultValue);
    return value.isValid() ? value.toBool() : defaultValue;
}

void KDraLvexCloudMgr::ensureProxy(const KDraLvexConfigCenterInfo &info)
{
    // Queued, so the caller never waits for the copy and the proxy is created in the manager's own
    // thread.
    QMetaObject::invokeMethod(this, "onInitDralvexCloudProxy", Qt::QueuedConnection,
                              Q_ARG(KDraLvexConfigCenterInfo, info));
}

void KDraLvexCloudMgr::onInitDralvexCloudProxy(const KDraLvexConfigCenterInfo &info)
{
    const QString key = QString("%1_%2").arg(info.projectId).arg(info.itemId);
    // Every question queues a call, so repeats for the same pair, such as "60_12", end here.
    if (!info.isValid() || m_proxies.contains(key))
        return;
    auto *proxy = new KCloudDralvexProxy(this);
    proxy->init(info.projectId, info.itemId, info.prefix);
    m_proxies.insert(key, proxy);
}
